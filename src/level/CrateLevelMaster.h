// What the regular and the secret level master share: the level number, the
// level's gem, and the count of wooden crates that releases the level's hidden
// reward. Each master class has its own copy of this class-wide state.
#pragma once

#include <limits>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

template <class Master>
class CrateLevelMaster : public engine::Component {
 public:
  static inline int CrateNumber = 0;
  static inline int Gem = 0;
  static inline int Level = 0;
  static inline bool GotGem = false;
  int GemID = 0;
  int Crates = 0;
  int LevelNumber = 0;

 protected:
  // Level start: the settings into class-wide state, and this play's crate
  // counter, reward and flags cleared.
  void StartPlay(int& destroyed, engine::ObjectRef& reward, const engine::ObjectRef& placed, bool& released) {
    destroyed = 0;
    Level = LevelNumber;
    CrateNumber = Crates;
    Gem = GemID;
    reward = placed;
    released = false;
    GotGem = false;
  }

  // Equal, not at least: a crate past the count does not release it again. A
  // reward left over from an earlier scene is an empty handle: nothing.
  static bool CountReached(int destroyed, const engine::ObjectRef& reward) {
    return destroyed == CrateNumber && reward;
  }

  static void DescribeCrateLevel(engine::ClassBuilder<Master>& c) {
    c.setting("GemID", &Master::GemID).range(0, 99)
        .setting("Crates", &Master::Crates).range(0, std::numeric_limits<int>::max())
        .setting("LevelNumber", &Master::LevelNumber).range(0, 99);
    c.classField("CrateNumber", &Master::CrateNumber)
        .classField("Gem", &Master::Gem)
        .classField("Level", &Master::Level)
        .classField("GotGem", &Master::GotGem);
  }
};

}  // namespace game
