// The opening look at a level: the camera first shows the whole level (every
// object the level places, the enemy among them), holds, then glides down to
// its own view at the gun. The level's title shows meanwhile. Any press skips
// it, and does nothing else (no shot, no aim). Drawing only: the camera's own view, which input and the rules use,
// never moves for it, so the level plays the same with or without it.
// A level that fits the camera's view has no glide, only the title.
// With reduced motion the overview cuts to the gun instead of gliding.
// A retry of a level whose overview was seen in this run starts at the gun;
// ShowAgain (the pause screen's button) plays it again on request.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Registry.h"
#include "platform/ui/PointerListener.h"

namespace engine {
class Camera;
}

namespace game {

struct WholeLevelView {
  float centreY = 0, size = 0;  // world units: the centre's height and half the height
  bool glides = false;          // taller than the camera's own view
};

class LevelOverview : public engine::Component, public engine::PointerListener {
 public:
  engine::ObjectRef TitleCard;  // shown during the overview; its Text gets the title
  std::string Title;            // empty: "Level N" or "Secret Level N" from the level's master
  float HoldSeconds = 1.0f;     // real seconds on the whole level
  float GlideSeconds = 1.5f;    // real seconds down to the gun
  float Margin = 0.8f;          // world units kept around the level's objects
  float TopBand = 0;            // canvas units at the top kept clear of them (the panels there)

  void start() override;
  void frame() override;
  bool anyPress() override { return finish(); }
  // The whole level again (the pause screen's button), for the overview of the running level.
  static void ShowAgain();

  // This run's memory: the build indexes of the levels whose overview was
  // seen (to its end or skipped), and whether the next level start is a retry.
  static inline std::vector<int> Seen;
  static inline bool Retrying = false;

  bool showing() const { return showing_; }

  // The view of the whole level, for the camera on this object: its own view
  // when it holds every visible object the level places, with Margin to spare;
  // else from the bottom of its own view up to Margin past the highest of them,
  // and TopBand canvas units more for the interface at the top of the screen.
  WholeLevelView wholeView() const;

  static void Describe(engine::ClassBuilder<LevelOverview>& c) {
    c.setting("TitleCard", &LevelOverview::TitleCard)
        .setting("Title", &LevelOverview::Title)
        .setting("HoldSeconds", &LevelOverview::HoldSeconds)
        .setting("GlideSeconds", &LevelOverview::GlideSeconds)
        .setting("Margin", &LevelOverview::Margin)
        .setting("TopBand", &LevelOverview::TopBand);
    c.classOperation("ShowAgain", &LevelOverview::ShowAgain);
    c.classField("Seen", &LevelOverview::Seen).classField("Retrying", &LevelOverview::Retrying);
  }

 private:
  std::string levelTitle() const;
  void begin();
  bool finish();  // false when it was over already

  static bool WasSeen(int buildIndex);
  static inline engine::Ref<LevelOverview> current_;

  engine::Camera* camera_ = nullptr;
  bool showing_ = false;
  double since_ = 0;
  WholeLevelView whole_;
};

}  // namespace game
