/*
 * Checks the storage calls against the real file system: the choice of data folder, atomic writes,
 * size-limited reads and the test for a regular file. Tests that touch files run on a fixture that
 * gives them a fresh temporary folder and removes it afterwards. The data folder test changes
 * process-wide settings instead, so a guard object puts those back. Put and Contents reach the
 * disk through plain streams, so a fault shared by the write and read calls can't cancel itself
 * out.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Storage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Counts up from first and wraps past 255, so Filled(1500, 7) reaches 255 at index 248 and goes on
// with 0. Different start values keep old and new contents apart.
std::vector<uint8_t> Filled(std::size_t n, uint8_t first) {
  std::vector<uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
  return v;
}

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because directory iteration has no fixed order, and the tests compare whole lists.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "trickshot-storage-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so the string must be writable and
    // dir_ can be set only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // A folder left without write permission would keep its entries from being deleted, so the
    // owner's rights come back before remove_all.
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
      if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// Sets or clears environment variables for one test and puts them back after.
class EnvGuard {
 public:
  // A null value unsets the variable, while "" sets it to an empty string; the cases below need
  // both.
  void Set(const char* name, const char* value) {
    // Only the first Set of a name saves the old value. A second one would otherwise record the
    // test's own value as the one to restore.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    // The override is not an environment variable, so restoring saved_ alone would let it leak
    // into the next case.
    SetDataFolderOverride("");
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Storage, DataFolderTakesTheFirstSourceThatIsSet) {
  struct Case {
    const char* override;
    const char* dataDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Ordered by priority: override, data dir, XDG, home. Empty strings count as unset, and a
  // relative XDG path is passed over in favour of HOME. The first two sources are used as given,
  // the other two get a subfolder.
  const Case cases[] = {
      {"/o", "/d", "/x", "/h", "/o"},
      {nullptr, "/d", "/x", "/h", "/d"},
      {nullptr, "", "/x", "/h", "/x/trickshot"},
      {nullptr, nullptr, "/x", "/h", "/x/trickshot"},
      {nullptr, nullptr, "", "/h", "/h/.local/share/trickshot"},
      {nullptr, nullptr, "relative/xdg", "/h", "/h/.local/share/trickshot"},
      {nullptr, nullptr, nullptr, "/h", "/h/.local/share/trickshot"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so its destructor undoes the case before the next starts. Without
    // that, "/o" from the first row would win in the second.
    EnvGuard env;
    env.Set("TRICKSHOT_DATA_DIR", c.dataDir);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    if (c.override) SetDataFolderOverride(c.override);
    EXPECT_EQ(DataFolder(), c.expected) << "override " << (c.override ? c.override : "-") << ", data dir "
                                        << (c.dataDir ? c.dataDir : "-") << ", xdg " << (c.xdg ? c.xdg : "-");
  }
  EnvGuard env;
  env.Set("TRICKSHOT_DATA_DIR", "/d");
  SetDataFolderOverride("/o");
  SetDataFolderOverride("");
  EXPECT_EQ(DataFolder(), "/d") << "an empty override clears it";
}

TEST_F(StorageTest, WriteCreatesTheFolderAndReadGivesTheBytesBack) {
  const fs::path file = dir_ / "a" / "b" / "player.kys";
  const auto bytes = Filled(1500, 7);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file.string(), bytes, error)) << error;
  EXPECT_TRUE(FileExists(file.string()));
  EXPECT_EQ(Entries(file.parent_path()), std::vector<std::string>{"player.kys"}) << "no temporary file left";

  // The limit equals the file's size, so this also shows that the limit itself is still allowed.
  const auto back = ReadWholeFile(file.string(), 1500, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, bytes);

  // Writing no bytes must replace the 1500 already there with an empty file, and a limit of 0 must
  // still let that be read.
  ASSERT_TRUE(WriteFileAtomically(file.string(), {}, error)) << error;
  const auto empty = ReadWholeFile(file.string(), 0, error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->empty());
}

TEST_F(StorageTest, ShorterSecondWriteLeavesNoTrailingBytes) {
  const fs::path file = dir_ / "player.kys";
  std::string error;
  // With 1481 bytes replaced by 40, overwriting in place without truncating would leave 1441 old
  // bytes behind.
  ASSERT_TRUE(WriteFileAtomically(file.string(), Filled(1481, 1), error)) << error;
  const auto shorter = Filled(40, 200);
  ASSERT_TRUE(WriteFileAtomically(file.string(), shorter, error)) << error;
  EXPECT_EQ(Contents(file), shorter);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"player.kys"});
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  const auto old = Filled(64, 9);
  const auto next = Filled(4096, 50);

  struct Case {
    const char* name;
    // Prepares the failure; returns the path to write and the file that must survive.
    std::function<std::pair<fs::path, fs::path>(const fs::path&)> setUp;
    std::function<void()> tearDown;
  };
  // Shared by the setUp and tearDown of the size limit case. The lambdas capture them by
  // reference, so they must be declared outside the table and outlive it.
  std::optional<rlimit> savedLimit;
  void (*savedSignal)(int) = SIG_DFL;

  const std::vector<Case> cases = {
      {"read-only folder",
       [&](const fs::path& d) {
         // The old file goes in first, since the folder takes no new entries once its write bits
         // are gone.
         Put(d / "player.kys", old);
         chmod(d.c_str(), 0555);
         return std::pair{d / "player.kys", d / "player.kys"};
       },
       nullptr},
      {"folder path runs through a regular file",
       [&](const fs::path& d) {
         // "save" is a regular file, so the folder "inner" can't be created beneath it.
         Put(d / "save", old);
         return std::pair{d / "save" / "inner" / "player.kys", d / "save"};
       },
       nullptr},
      {"target is a folder",
       [&](const fs::path& d) {
         // The target holds an entry of its own, so a file can't be renamed over it.
         fs::create_directories(d / "player.kys" / "x");
         Put(d / "old.kys", old);
         return std::pair{d / "player.kys", d / "old.kys"};
       },
       nullptr},
      {"file size limit hit mid-write",
       [&](const fs::path& d) {
         Put(d / "player.kys", old);
         rlimit lim{};
         getrlimit(RLIMIT_FSIZE, &lim);
         savedLimit = lim;
         // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
         // the storage code can report.
         savedSignal = std::signal(SIGXFSZ, SIG_IGN);
         // Lies between the 64 old bytes and the 4096 new ones, so the write starts and then
         // breaks off. The hard limit stays as it was, which lets tearDown raise the soft one
         // again.
         lim.rlim_cur = 1024;
         setrlimit(RLIMIT_FSIZE, &lim);
         return std::pair{d / "player.kys", d / "player.kys"};
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &*savedLimit);
         std::signal(SIGXFSZ, savedSignal);
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path d = dir_ / c.name;
    fs::create_directories(d);
    const auto [target, survivor] = c.setUp(d);
    // Write access to a folder with mode 0555 means that the permission bits don't bind this user,
    // so the write would succeed and the case would prove nothing.
    if (std::string(c.name) == "read-only folder" && access(d.c_str(), W_OK) == 0) {
      // Privileged users write through permission bits; the other cases still run.
      RecordProperty("skipped", c.name);
      chmod(d.c_str(), 0755);
      continue;
    }
    // Taken after setUp, so a difference later can only come from the write.
    const auto before = Entries(d);
    std::string error;
    const bool ok = WriteFileAtomically(target.string(), next, error);
    // Limit and permissions are put back before the checks, so that a failing check can't leave
    // them behind for the next case.
    if (c.tearDown) c.tearDown();
    chmod(d.c_str(), 0755);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(survivor), old);
    EXPECT_EQ(Entries(d), before) << "the temporary file was removed; error: " << error;
  }
}

TEST_F(StorageTest, ReadRefusesWhatItCannotOrShouldNotRead) {
  // One byte over the limit of 100 below; the same file must load whole at a limit of 101.
  Put(dir_ / "big", Filled(101, 0));
  fs::create_directories(dir_ / "folder");
  struct Case {
    const char* name;
    fs::path path;
    std::size_t limit;
    const char* reason;
  };
  const Case cases[] = {
      {"missing file", dir_ / "missing", 1000, "cannot open"},
      {"larger than the limit", dir_ / "big", 100, "101 bytes"},
      {"a folder", dir_ / "folder", 1000, "not a regular file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadWholeFile(c.path.string(), c.limit, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.path.filename().string()), std::string::npos) << c.name << " names the file: " << error;
  }
  std::string error;
  const auto exact = ReadWholeFile((dir_ / "big").string(), 101, error);
  ASSERT_TRUE(exact) << error;
  EXPECT_EQ(*exact, Filled(101, 0));
}

TEST_F(StorageTest, FileExistsOnlyForRegularFiles) {
  Put(dir_ / "file", {1});
  fs::create_directories(dir_ / "folder");
  // The link counts as a file because its target is one.
  fs::create_symlink(dir_ / "file", dir_ / "link");
  EXPECT_TRUE(FileExists((dir_ / "file").string()));
  EXPECT_TRUE(FileExists((dir_ / "link").string()));
  EXPECT_FALSE(FileExists((dir_ / "folder").string()));
  EXPECT_FALSE(FileExists((dir_ / "missing").string()));
}

}  // namespace
}  // namespace engine
