/*
 * The end-of-frame hook compares the active scene with the own level's and enters or leaves the
 * guard when the two disagree; shutdown leaves it too.
 */
#include "editor/RecordGuard.h"

#include "editor/OwnLevel.h"
#include "platform/Engine.h"
#include "state/Autosave.h"
#include "state/Controller.h"
#include "state/StarTier.h"

namespace editor {

namespace {

constexpr int kOwnLevelNumber = 0;  // the master's, see SceneFromLevel

}  // namespace

void RecordGuard::Install(engine::Engine& engine) {
  engine.endOfFrameHooks.push_back([&engine] {
    const bool own = engine.activeSceneIndex() == kOwnLevelScene;
    if (own && !Guarding()) Enter();
    if (!own && Guarding()) Leave();
  });
  engine.shutdownHooks.push_back([] {
    if (Guarding()) Leave();
  });
}

void RecordGuard::Enter() {
  // A repeated call keeps the first snapshot, since a later one could hold awards from the play
  // itself.
  if (!Guarding()) entered_ = game::Controller::Snapshot();
  game::Autosave::Hold(true);
  using C = game::Controller;
  for (auto* stars : {&C::PlatStar, &C::GoldStar, &C::SilverStar, &C::BronzeStar}) C::Set(*stars, kOwnLevelNumber, false);
}

void RecordGuard::Leave() {
  // Restored while the autosave is still held, so it cannot write the play's awards.
  game::Controller::Restore(*entered_);
  entered_.reset();
  game::Autosave::Hold(false);
}

game::StarTier RecordGuard::PlayedTier() { return game::BestTier(kOwnLevelNumber); }

}  // namespace editor
