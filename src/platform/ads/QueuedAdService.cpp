/*
 * Keeps a list of listeners without nulls or duplicates and hands them the queued callbacks in the
 * order they were posted.
 */
#include "platform/ads/QueuedAdService.h"

#include <algorithm>

namespace engine {

void QueuedAdService::addListener(AdListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void QueuedAdService::removeListener(AdListener* listener) { std::erase(listeners_, listener); }

void QueuedAdService::deliver() {
  // The count is taken once, so callbacks posted by listeners wait; the empty check covers a
  // listener that calls back into deliver() and drains the queue.
  for (size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
    Callback c = std::move(queue_.front());
    queue_.pop_front();
    // Looping over a copy stays valid when a listener adds or removes one; a newcomer first hears
    // the next callback.
    const std::vector<AdListener*> snapshot = listeners_;
    for (AdListener* l : snapshot) {
      if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;  // left meanwhile
      switch (c.kind) {
        case Callback::Ready: l->adReady(c.text); break;
        case Callback::Error: l->adError(c.text); break;
        case Callback::Started: l->adStarted(c.text); break;
        case Callback::Finished: l->adFinished(c.text, c.result); break;
      }
    }
  }
}

}  // namespace engine
