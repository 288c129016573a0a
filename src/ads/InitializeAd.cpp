/*
 * Ties a scene component to the engine's advertising service for as long as the component lives.
 * Starting it registers it as a listener and puts it in a class-wide list, which the static show
 * call searches for a usable service. The service then reports the end of an advert through
 * adFinished, which pays out the gold.
 */
#include "ads/InitializeAd.h"

#include "platform/Engine.h"
#include "state/Controller.h"

namespace game {

InitializeAd::~InitializeAd() {
  std::erase(live_, this);
  // Leave the service's listeners when the scene goes, so no callback reaches
  // a component that no longer exists.
  if (engine_ && service_ && engine_->ads() == service_) service_->removeListener(this);
}

void InitializeAd::start() {
  engine_ = &engine();
  service_ = engine_->ads();
  // Listed even without a service; ShowRewarded passes over such entries.
  live_.push_back(this);
  if (!service_) return;
  service_->addListener(this);
  service_->initialize(id, Test);
}

void InitializeAd::frame() {
  // Waits, frame after frame, until the interstitial is ready.
  if (LevelsComp > 8 && service_ && service_->isReady(video)) {
    service_->show(video);
    // Levels counted while waiting are not carried over: a count of 11 also returns to 0.
    LevelsComp = 0;
  }
}

void InitializeAd::ShowRewarded() {
  for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
    engine::AdService* service = (*it)->service_;
    if (!service) continue;
    if (service->isReady(Rewarded)) service->show(Rewarded);
    // The latest component with a service decides alone, even when its advert is not ready.
    return;
  }
}

void InitializeAd::GiveReward() { Controller::Add(Controller::GoldAmmount, kRewardGold); }

void InitializeAd::adFinished(const std::string& placement, int result) {
  if (result == kFinished && placement == Rewarded) GiveReward();
}

void InitializeAd::Describe(engine::ClassBuilder<InitializeAd>& c) {
  c.classField("LevelsComp", &InitializeAd::LevelsComp)
      .classField("Rewarded", &InitializeAd::Rewarded)
      .setting("id", &InitializeAd::id)
      .setting("Test", &InitializeAd::Test)
      .classOperation("ShowRewarded", &InitializeAd::ShowRewarded);
}

TRICKSHOT_COMPONENT(InitializeAd);

}  // namespace game
