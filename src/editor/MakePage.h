// The menu's MAKE page: "New level", the player's own levels (name, proved
// or not, star and difficulty; a tap opens one in the editor), and "Open a
// code", which reads a share code from the clipboard and shows the level on a
// card: its name, its proof (worked out here, as the verifier finds it), Play,
// and Keep, which copies it into my levels to edit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/LevelProver.h"
#include "editor/MyLevels.h"
#include "platform/Component.h"
#include "platform/Registry.h"

namespace editor {

class MakePage : public engine::Component {
 public:
  static constexpr int kRows = 5;

  void start() override;
  void NewLevel();
  void Edit(int row);
  void NextPage();
  void PreviousPage();
  void OpenCode();
  void CloseNotice();
  // A row's delete asks first; Confirm deletes, Keep leaves it.
  void AskDelete(int row);
  void ConfirmDelete();
  void KeepLevel();
  void PlayShared();
  void KeepShared();
  void CloseCard();
  void frame() override;

  // A code to open as the page starts (the web page's #level=CODE).
  static inline std::string PendingCode;
  // Opens a share code on the card; false with the reason.
  bool openCode(const std::string& code, std::string& why);

  static void Describe(engine::ClassBuilder<MakePage>& c);

 private:
  void showRows();
  void setText(const std::string& path, const std::string& text);
  void notice(const std::string& text);

  void showCard(const std::string& proof);

  std::vector<MyLevel> levels_;
  std::optional<Level> shared_;
  std::string sharedFile_;  // where the prover reads it
  LevelProver prover_;
  int page_ = 0;
  std::string deleting_;  // the file a confirm asks about
};

}  // namespace editor
