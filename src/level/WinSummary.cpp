#include "level/WinSummary.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/KillEnemy.h"
#include "level/LevelMaster2.h"
#include "level/LevelType.h"
#include "level/SecretLevelMaster.h"
#include "level/ShowSolution.h"
#include "level/SpaceLevelMaster.h"
#include "level/YouWin.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/sound/AudioSource.h"
#include "state/Controller.h"

namespace game {

namespace {

void Say(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The finds of this play, in the words of the screen.
std::string FoundText() {
  std::string found;
  auto add = [&](bool got, const char* what) {
    if (!got) return;
    found += (found.empty() ? "" : "   ");
    found += what;
  };
  switch (KillEnemy::LevelType) {
    case kRegularLevel:
      add(LevelMaster2::GotWeird, "WEIRD THING FOUND!");
      add(LevelMaster2::GotGem, "GEM FOUND!");
      break;
    case kSecretLevel:
      add(SecretLevelMaster::gotHorseShoe, "HORSESHOE FOUND!");
      add(SecretLevelMaster::GotGem, "GEM FOUND!");
      break;
    case kSpaceLevel: add(SpaceLevelMaster::GotGem, "GEM FOUND!"); break;
    default: break;
  }
  return found;
}

// 0 to 1 over a pop, past 1 a little on the way (a star dropping into place).
float Pop(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double c = 1.70158, u = t - 1;
  return static_cast<float>(1 + (c + 1) * u * u * u + c * u * u);
}

void ScaleTo(engine::Object* o, float s) {
  if (o) o->setLocalScale({s, s});
}

}  // namespace

engine::SpriteRef WinSummary::star(StarTier t) const {
  const size_t i = static_cast<size_t>(t);
  return i < Stars.size() ? Stars[i] : engine::SpriteRef{};
}

void WinSummary::start() {
  f_.graded = KillEnemy::LevelType == kRegularLevel;
  // A solution on show pays nothing: its gold goes with the replay.
  const bool onShow = ShowSolution::OnShow && ShowSolution::OnShow();
  f_.paid = onShow ? 0 : Controller::GoldAmmount - YouWin::GoldAtLevelStart();
  if (f_.graded) {
    f_.earned = LevelMaster2::TierFor(YouWin::ShotsLeftAtWin());
    f_.best = BestTier(LevelMaster2::Level);
    f_.bestBefore = YouWin::BestBeforeWin();
  }
  Tiers.setActive(f_.graded);
  Say(ThisLabel, std::string("THIS WIN\n") + TierName(f_.earned));
  Say(Found, FoundText());
  shownAt_ = engine().time().unscaledTime;
  reveal(engine::Settings::reducedMotion ? kDoneAt : 0);
}

void WinSummary::frame() {
  const double t = engine().time().unscaledTime - shownAt_;
  if (t <= kDoneAt + 2) reveal(engine::Settings::reducedMotion ? kDoneAt : t);
}

void WinSummary::reveal(double t) {
  // The star of this win.
  const bool starIn = t >= kStarAt;
  if (ThisStar) ThisStar->overrideSprite = star(starIn ? f_.earned : StarTier::None);
  ScaleTo(ThisStar.object().get(), starIn ? Pop((t - kStarAt) / kPopSeconds) : 1.0f);
  if (starIn && !starHeard_ && f_.graded && f_.earned != StarTier::None) {
    starHeard_ = true;
    sound(StarSound);
  }
  // The gold, counted up.
  const double counted = std::clamp((t - kStarAt) / kGoldSeconds, 0.0, 1.0);
  const int shown = static_cast<int>(std::lround(f_.paid * counted));
  // Appended, not "+" + ...: GCC 12 warns about that form at -O3 (a false -Wrestrict).
  std::string gold;
  if (f_.paid > 0) gold.append("+").append(std::to_string(shown)).append(" GOLD");
  Say(Gold, gold);
  // The best, and a better one's moment.
  const bool bestIn = newBest() && t >= kBestAt;
  const StarTier best = bestIn || !newBest() ? f_.best : f_.bestBefore;
  if (BestStar) BestStar->overrideSprite = star(best);
  Say(BestLabel, std::string("BEST\n") + TierName(best));
  ScaleTo(BestStar.object().get(), bestIn ? Pop((t - kBestAt) / kPopSeconds) : 1.0f);
  NewBest.setActive(bestIn);
  if (bestIn) {
    // A gentle beat while the screen stays, once it has popped in (none with reduced motion).
    const double since = t - kBestAt;
    const float beat = engine::Settings::reducedMotion || since < kPopSeconds
                           ? 0.0f
                           : 0.06f * static_cast<float>(std::sin((since - kPopSeconds) * 6.0));
    ScaleTo(NewBest.get(), Pop(since / kPopSeconds) + beat);
    if (!bestHeard_) {
      bestHeard_ = true;
      sound(BestSound);
    }
  }
}

void WinSummary::sound(const engine::SoundRef& clip) {
  if (auto* source = object().component<engine::AudioSource>(); source && clip) source->playClip(clip);
}

void WinSummary::Describe(engine::ClassBuilder<WinSummary>& c) {
  c.setting("Stars", &WinSummary::Stars)
      .setting("Tiers", &WinSummary::Tiers)
      .setting("ThisStar", &WinSummary::ThisStar)
      .setting("ThisLabel", &WinSummary::ThisLabel)
      .setting("BestStar", &WinSummary::BestStar)
      .setting("BestLabel", &WinSummary::BestLabel)
      .setting("Gold", &WinSummary::Gold)
      .setting("Found", &WinSummary::Found)
      .setting("NewBest", &WinSummary::NewBest)
      .setting("StarSound", &WinSummary::StarSound)
      .setting("BestSound", &WinSummary::BestSound);
}

TRICKSHOT_COMPONENT(WinSummary);

}  // namespace game
