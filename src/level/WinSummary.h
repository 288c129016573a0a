// What the win screen tells when it shows: the tier this win earned and the
// level's best, the gold this play paid, and the weird thing, horseshoe or gem
// found. The figures are fixed when the screen appears (the grading ran at
// the defeat) and revealed over a second and a half of real time: the star
// of this win pops in with StarSound, the gold line counts up to what this
// play paid, and a tier better than the level's best before this win gets a
// moment of its own (the best star pops to it, NewBest shows with BestSound).
// With reduced motion the screen shows its end state at once.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Handle.h"
#include "platform/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StarTier.h"

namespace game {

class WinSummary : public engine::Component {
 public:
  std::vector<engine::SpriteRef> Stars;  // platinum, gold, silver, bronze, no star
  engine::ObjectRef Tiers;               // the row of stars; hidden where a level has no tiers
  engine::Ref<engine::Image> ThisStar;
  engine::Ref<engine::Text> ThisLabel;
  engine::Ref<engine::Image> BestStar;
  engine::Ref<engine::Text> BestLabel;
  engine::Ref<engine::Text> Gold;
  engine::Ref<engine::Text> Found;
  engine::ObjectRef NewBest;             // hidden until a better tier's moment
  engine::SoundRef StarSound, BestSound;  // played by the screen's AudioSource

  // Real seconds after the screen shows.
  static constexpr double kStarAt = 0.3;
  static constexpr double kPopSeconds = 0.35;
  static constexpr double kGoldSeconds = 0.8;  // counting, from kStarAt
  static constexpr double kBestAt = 1.1;
  static constexpr double kDoneAt = kBestAt + kPopSeconds;

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<WinSummary>& c);

 private:
  struct Figures {
    bool graded = false;  // a regular level, graded by stars
    StarTier earned = StarTier::None, bestBefore = StarTier::None, best = StarTier::None;
    int paid = 0;
  };
  bool newBest() const { return f_.graded && f_.best != f_.bestBefore; }
  engine::SpriteRef star(StarTier t) const;
  void reveal(double t);  // the screen as it stands t real seconds after it showed
  void sound(const engine::SoundRef& clip);

  Figures f_;
  double shownAt_ = 0;
  bool starHeard_ = false, bestHeard_ = false;
};

}  // namespace game
