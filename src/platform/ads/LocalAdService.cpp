/*
 * Plays adverts as a timed card, driven by a clock that moves only in update(). show() puts up the
 * card, update() counts it down, and running out or skip() leads to end(), which removes the card
 * and starts the placement's next delay. Callbacks are queued on the way and reach listeners when
 * update() calls deliver() as its last step.
 */
#include "platform/ads/LocalAdService.h"

#include <algorithm>

namespace engine {

void LocalAdService::initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  testMode_ = testMode;
  // Every scene that starts the game's advert component initialises again;
  // only the first time starts the loading delay.
  if (initialized_) return;
  initialized_ = true;
  firstReadyAt_ = clock_ + settings_.readyDelay;
}

double LocalAdService::readyAt(const std::string& placement) const {
  auto it = readyAgainAt_.find(placement);
  return std::max(firstReadyAt_, it == readyAgainAt_.end() ? 0.0 : it->second);
}

bool LocalAdService::isReady(const std::string& placement) const {
  // Asking is what registers a placement: update() announces readiness only for names that came
  // through here, those passed to show() included.
  known_.insert(placement);
  return initialized_ && !card_ && clock_ >= readyAt(placement);
}

void LocalAdService::show(const std::string& placement) {
  if (!isReady(placement)) {
    postError("advert \"" + placement + "\" is not ready");
    return;
  }
  card_ = Card{placement, settings_.length, settings_.skipAfter <= 0, testMode_};
  shownFor_ = 0;
  // Forgetting the announcement lets update() post ready again once the delay after this show has
  // passed.
  announced_.erase(placement);
  postStarted(placement);
}

bool LocalAdService::skip() {
  if (!card_ || !card_->skipAllowed) return false;
  end(kSkipped);
  return true;
}

void LocalAdService::end(int result) {
  // Copied first, because the reset destroys the card that holds the name.
  const std::string placement = card_->placement;
  card_.reset();
  readyAgainAt_[placement] = clock_ + settings_.readyDelay;
  postFinished(placement, result);
}

void LocalAdService::update(double realSeconds) {
  clock_ += std::max(0.0, realSeconds);
  if (card_) {
    shownFor_ += std::max(0.0, realSeconds);
    card_->secondsLeft = std::max(0.0, settings_.length - shownFor_);
    card_->skipAllowed = shownFor_ >= settings_.skipAfter;
    if (shownFor_ >= settings_.length) end(kFinished);
  }
  for (const std::string& p : known_)
    if (!announced_.contains(p) && isReady(p)) {
      announced_.insert(p);
      postReady(p);
    }
  deliver();
}

}  // namespace engine
