/*
 * Adverts move only on explicit calls: once initialised, makeReady() allows one show(), which
 * marks the placement as showing until finish() ends it. makeReady(), finish() and fail() deliver
 * at once, along with anything queued earlier, while show() leaves its callback for the next
 * delivery.
 */
#include "platform/ads/ScriptedAdService.h"

namespace engine {

void ScriptedAdService::initialize(const std::string& gameId, bool testMode) {
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
}

bool ScriptedAdService::isReady(const std::string& placement) const {
  return initialized_ && !showing_ && ready_.contains(placement);
}

void ScriptedAdService::show(const std::string& placement) {
  if (!isReady(placement)) {
    postError("advert \"" + placement + "\" is not ready");
    return;
  }
  ready_.erase(placement);  // a shown advert must be made ready again
  showing_ = placement;
  shown_.push_back(placement);
  postStarted(placement);
}

void ScriptedAdService::update(double) { deliver(); }

void ScriptedAdService::makeReady(const std::string& placement) {
  ready_.insert(placement);
  postReady(placement);
  deliver();
}

bool ScriptedAdService::finish(const std::string& placement, int result, std::string& why) {
  // An empty optional never equals a name, so finishing while nothing shows fails here too.
  if (showing_ != placement) {
    why = "advert \"" + placement + "\" is not showing" + (showing_ ? " (\"" + *showing_ + "\" is)" : "");
    return false;
  }
  // Cleared before delivery, so a listener can already show another ready placement from its
  // callback.
  showing_.reset();
  postFinished(placement, result);
  deliver();
  return true;
}

void ScriptedAdService::fail(const std::string& message) {
  postError(message);
  deliver();
}

}  // namespace engine
