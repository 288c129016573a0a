/*
 * Frames the whole level for the camera, then leads what is shown back to the camera's own view.
 * begin() fixes the wide view and the starting moment, frame() derives the picture from the real
 * time passed since then, and finish() ends the show, whether time ran out or a press came.
 * start() has to run first, since it fills camera_ and the class-wide current_ that ShowAgain()
 * works through. Seen and Retrying are class-wide too, so they carry over from one scene to the
 * next.
 */
#include "level/LevelOverview.h"

#include <algorithm>
#include <utility>

#include "level/LevelMaster2.h"
#include "level/LevelObjects.h"
#include "level/SecretLevelMaster.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// The highest point of the visible objects under `o`, in world units.
void Top(const engine::Engine& e, const engine::Object& o, float& top) {
  // An inactive object hides its whole subtree, so its children are not visited either.
  if (!o.activeSelf()) return;
  // The object's position counts, not the upper edge of its picture; Margin has to cover what
  // sticks out above.
  if (auto* r = o.component<engine::SpriteRenderer>(); r && r->visible) top = std::max(top, o.position().y);
  for (engine::ObjectId id : o.children())
    if (const engine::Object* child = e.get(id)) Top(e, *child, top);
}

}  // namespace

WholeLevelView LevelOverview::wholeView() const {
  const auto* camera = object().component<engine::Camera>();
  if (!camera) return {};
  const engine::Vec2 cameraAt = object().position().xy();
  const float cameraSize = camera->size;
  // With no visible sprite this floor stays, the test for glides fails and the camera keeps its
  // own view.
  float highest = -1e9f;
  for (const engine::Object* root : LevelOwnRoots(engine())) Top(engine(), *root, highest);
  const float bottom = cameraAt.y - cameraSize;
  // The small tolerance keeps rounding from starting a glide when the level just fits.
  WholeLevelView v{cameraAt.y, cameraSize, highest + Margin > cameraAt.y + cameraSize + 1e-3f};
  if (!v.glides) return v;
  // The highest object Margin below the band the interface keeps at the top.
  const float band = std::clamp(TopBand, 0.0f, engine::kCanvasHeight / 2);
  // The part of the view below the band must hold everything from bottom to highest + Margin. If
  // that is 12 units and the band a quarter of the canvas, the size is 12 / 0.75 / 2 = 8: a view
  // 16 high whose top 4 units lie behind the panels. The clamp to half the canvas keeps the
  // divisor above zero.
  v.size = (highest + Margin - bottom) * engine::kCanvasHeight / (engine::kCanvasHeight - band) / 2;
  // Placing the centre one size above bottom keeps the lower edge where the camera's own view has
  // it.
  v.centreY = bottom + v.size;
  return v;
}

std::string LevelOverview::levelTitle() const {
  if (!Title.empty()) return Title;
  if (auto* m = engine().findFirst<LevelMaster2>()) return "Level " + std::to_string(m->LevelNumber);
  if (auto* m = engine().findFirst<SecretLevelMaster>()) return "Secret Level " + std::to_string(m->LevelNumber);
  return "";
}

void LevelOverview::start() {
  camera_ = object().component<engine::Camera>();
  // Set before the early return below, so that ShowAgain() also works in a retry that skipped the
  // overview.
  current_ = engine::Ref<LevelOverview>(object().ref(), this);
  // Reading the flag clears it, so it counts for one level start only.
  const bool retry = std::exchange(Retrying, false);
  if (!camera_ || (retry && WasSeen(engine().activeSceneIndex()))) return;
  begin();
}

bool LevelOverview::WasSeen(int buildIndex) { return std::find(Seen.begin(), Seen.end(), buildIndex) != Seen.end(); }

void LevelOverview::ShowAgain() {
  LevelOverview* self = current_.get();
  if (self && self->camera_ && !self->showing_) self->begin();
}

// showing_ must be true before the closing call of frame(), which puts the wide view up at once
// instead of one frame late.
void LevelOverview::begin() {
  whole_ = wholeView();
  since_ = engine().time().unscaledTime;
  showing_ = true;
  if (engine::Object* card = TitleCard.get()) {
    card->setActive(true);
    const std::string title = levelTitle();
    if (auto* text = card->component<engine::Text>()) text->text = title;
    for (engine::ObjectId id : card->children())  // its shadow
      if (engine::Object* child = engine().get(id); child && child->component<engine::Text>())
        child->component<engine::Text>()->text = title;
  }
  frame();
}

void LevelOverview::frame() {
  if (!showing_ || !camera_) return;
  const float t = static_cast<float>(engine().time().unscaledTime - since_);
  const float total = (whole_.glides ? HoldSeconds + GlideSeconds : HoldSeconds);
  if (t >= total) {
    finish();
    return;
  }
  if (!whole_.glides) return;
  // 0 on the whole level, 1 at the camera's own view; a cut with reduced motion.
  const float g = engine::Settings::reducedMotion ? 0.0f : engine::SmoothStep((t - HoldSeconds) / GlideSeconds);
  const engine::Vec2 own = object().position().xy();
  // Only height and size are blended; x stays the camera's own. Halfway (g = 0.5) from size 8 to 5
  // gives 6.5. With reduced motion g stays 0 for the glide's seconds too, and finish() makes the
  // cut.
  camera_->shownCentre = {own.x, whole_.centreY + (own.y - whole_.centreY) * g};
  camera_->shownSize = whole_.size + (camera_->size - whole_.size) * g;
}

// True only for the call that ends the show, so anyPress() reports just that one press as used.
bool LevelOverview::finish() {
  if (!showing_) return false;
  showing_ = false;
  if (!WasSeen(engine().activeSceneIndex())) Seen.push_back(engine().activeSceneIndex());
  if (camera_) camera_->shownSize = 0;
  if (engine::Object* card = TitleCard.get()) card->setActive(false);
  return true;
}

TRICKSHOT_COMPONENT(LevelOverview);

}  // namespace game
