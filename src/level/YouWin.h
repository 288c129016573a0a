// The win screen of the current level. The enemy's defeat grades the level at
// once; the screen itself waits until the explosions have played out.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

class YouWin : public engine::Component {
 public:
  static inline engine::ObjectRef YouWinUI;
  engine::ObjectRef YouWinUI2;  // the screen, inactive at level start

  // Real seconds from the defeat to the screen.
  static constexpr double kSettleSeconds = 1.0;

  void start() override;
  void frame() override;

  // The defeat: the screen shows kSettleSeconds later.
  static void YouWinFunct();
  // Whether this level has been won (the screen may still be waiting).
  static bool Won() { return won_; }
  // What the win recorded: shots left at the defeat, gold held when the level started.
  static int ShotsLeftAtWin() { return shotsAtWin_; }
  static int GoldAtLevelStart() { return goldAtStart_; }

  static void Describe(engine::ClassBuilder<YouWin>& c);

 private:
  static inline engine::Ref<YouWin> current_;
  static inline bool won_ = false;
  static inline int shotsAtWin_ = 0;
  static inline int goldAtStart_ = 0;
  std::optional<double> showAt_;  // unscaled time
  bool goldTaken_ = false;
};

}  // namespace game
