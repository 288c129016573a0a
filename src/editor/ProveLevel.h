// The editor's Prove panel: runs the verifier on the level being edited,
// with a progress bar and a cancel, and says what it found: winnable or not,
// the fewest shots and their star, how many first-shot aims win (and what
// that makes the level), and whether the weird thing can be won. A proof is
// kept beside the level; only a proved level can be shared.
#pragma once

#include <string>

#include "editor/LevelProver.h"
#include "editor/MyLevels.h"
#include "platform/Component.h"
#include "platform/Registry.h"

namespace editor {

class ProveLevel : public engine::Component {
 public:
  static constexpr float kBarWidth = 512;  // canvas units, the fill at 100%

  void frame() override;
  void Prove();
  void Cancel();
  void Share();
  void Close();

  static void Describe(engine::ClassBuilder<ProveLevel>& c);

  // The words of a proof, as the panel and the menu show them.
  static std::string Words(const Proof& proof);

 private:
  void finished();
  void show(const std::string& result, bool running, bool shareable);
  void setBar(float share);
  engine::Object* part(const std::string& path) const;

  LevelProver prover_;
};

}  // namespace editor
