// Progress brought from another device: a save file taken in place of this
// one's, in a running game (the settings panel) and by --import-save.
#include <gtest/gtest.h>

#include <memory>

#include "state/Autosave.h"
#include "state/SaveTransfer.h"
#include "StateFixture.h"

namespace game::statetest {
namespace {

class SaveTransferTest : public StateTest {
 protected:
  fs::path Other() const { return dir_ / "elsewhere.kys"; }
  fs::path KeptAs(int n) const { return dir_ / ("player.kys.before-import-" + std::to_string(n)); }

  // The game binary with --import-save FILE, then a dump of the record it plays with.
  GameRun ImportWithTheBinary(const fs::path& file) {
    const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
    const std::string command = std::string("printf 'frames 2\\ndump\\n' | '") + TRICKSHOT_BINARY + "' --headless --data-dir '" +
                                dir_.string() + "' --import-save '" + file.string() + "' >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream o(out), e(err);
    std::string text{std::istreambuf_iterator<char>(o), std::istreambuf_iterator<char>()};
    run.errors.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    if (auto brace = text.find('{'); brace != std::string::npos) {
      run.errors += text.substr(0, brace);  // the line before the dump
      run.dumps.push_back(engine::Json::parse(text.substr(brace)));
    }
    return run;
  }
};

PlayerData WithStar(int level, int gold) {
  PlayerData d;
  d.PlatStar.assign(100, false);
  d.PlatStar[static_cast<std::size_t>(level)] = true;
  d.GoldAmmount = gold;
  return d;
}

std::vector<uint8_t> Bytes(const PlayerData& d) { return EncodePlayerData(d, kPlayerDataLibraryName); }

// In a running game: the record becomes the file's, and the progress it
// replaced is kept, numbered, one file per import.
TEST_F(SaveTransferTest, ARunningGameTakesTheImportedProgressAndKeepsTheOld) {
  WriteFile(WithStar(3, 40));
  auto e = std::make_unique<engine::Engine>();
  Autosave::Install(*e);
  ASSERT_TRUE(e->loadSceneJson(MenuScene(), "menu"));
  e->runFrame();
  ASSERT_TRUE(Controller::Has(Controller::PlatStar, 3));
  Controller::GoldAmmount += 5;  // earned in this run, not yet written

  PutBytes(Other(), Bytes(WithStar(1, 700)));
  SaveTransfer::Result result = SaveTransfer::Import(Other().string());
  EXPECT_TRUE(result.imported) << result.line;
  EXPECT_EQ(result.line, "Progress imported; the old one is kept as player.kys.before-import-1");
  EXPECT_TRUE(Controller::Has(Controller::PlatStar, 1));
  EXPECT_FALSE(Controller::Has(Controller::PlatStar, 3));
  EXPECT_EQ(Controller::GoldAmmount, 700);
  EXPECT_EQ(FileBytes(SaveFile()), FileBytes(Other()));
  // What the run had earned went into the kept copy first.
  EXPECT_EQ(FileRecord(KeptAs(1))->GoldAmmount, 45);

  PutBytes(Other(), Bytes(WithStar(2, 9)));
  EXPECT_TRUE(SaveTransfer::Import(Other().string()).imported);
  EXPECT_EQ(FileRecord(KeptAs(2))->GoldAmmount, 700);
  EXPECT_EQ(Controller::GoldAmmount, 9);
  Autosave::Uninstall();
}

// A file that is no save file changes nothing: not the record, not the file.
TEST_F(SaveTransferTest, AFileThatDoesNotReadIsRefusedAndNothingChanges) {
  std::vector<uint8_t> good = Bytes(WithStar(1, 700));
  const struct {
    const char* what;
    std::optional<std::vector<uint8_t>> bytes;  // nothing: no file at all
  } cases[] = {
      {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}},
      {"a save cut in half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"an empty file", std::vector<uint8_t>{}},
      {"no file", std::nullopt},
  };
  WriteFile(WithStar(3, 40));
  const auto before = FileBytes(SaveFile());
  auto e = std::make_unique<engine::Engine>();
  Autosave::Install(*e);
  ASSERT_TRUE(e->loadSceneJson(MenuScene(), "menu"));
  e->runFrame();
  for (const auto& c : cases) {
    fs::remove(Other());
    if (c.bytes) PutBytes(Other(), *c.bytes);
    const SaveTransfer::Result result = SaveTransfer::Import(Other().string());
    EXPECT_FALSE(result.imported) << c.what;
    EXPECT_EQ(result.line.rfind("Import refused: ", 0), 0u) << c.what << ": " << result.line;
    EXPECT_NE(result.line.find("your progress is unchanged"), std::string::npos) << c.what;
    EXPECT_EQ(Controller::GoldAmmount, 40) << c.what;
    EXPECT_TRUE(Controller::Has(Controller::PlatStar, 3)) << c.what;
    EXPECT_EQ(FileBytes(SaveFile()), before) << c.what;
    EXPECT_FALSE(fs::exists(KeptAs(1))) << c.what;
  }
  Autosave::Uninstall();
}

// The desktop's way in: --import-save FILE before the game starts.
TEST_F(SaveTransferTest, TheCommandLineImportsBeforeTheGameReadsTheSave) {
  WriteFile(WithStar(3, 40));
  PutBytes(Other(), {'n', 'o'});
  GameRun refused = ImportWithTheBinary(Other());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.errors.find("trickshot: Import refused: "), std::string::npos) << refused.errors;
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, 40);

  PutBytes(Other(), Bytes(WithStar(1, 700)));
  GameRun imported = ImportWithTheBinary(Other());
  ASSERT_EQ(imported.exitCode, 0) << imported.errors;
  EXPECT_NE(imported.errors.find("trickshot: Progress imported; the old one is kept as player.kys.before-import-1"),
            std::string::npos)
      << imported.errors;
  ASSERT_EQ(imported.dumps.size(), 1u);
  EXPECT_EQ(imported.dumps[0]["state"]["Controller.GoldAmmount"], 700);
  EXPECT_EQ(FileRecord(KeptAs(1))->GoldAmmount, 40);
}

}  // namespace
}  // namespace game::statetest
