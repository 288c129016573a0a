// What both advertising services share: the listeners, and the callbacks
// that wait for the main loop. A listener may leave or join while callbacks
// are delivered; one that has left gets nothing more.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/AdService.h"

namespace engine {

class QueuedAdService : public AdService {
 public:
  enum Result { kFailed = 0, kSkipped = 1, kFinished = 2 };

  void addListener(AdListener* listener) override;
  void removeListener(AdListener* listener) override;
  size_t listenerCount() const { return listeners_.size(); }

 protected:
  void postReady(const std::string& placement) { queue_.push_back({Callback::Ready, placement, 0}); }
  void postError(const std::string& message) { queue_.push_back({Callback::Error, message, 0}); }
  void postStarted(const std::string& placement) { queue_.push_back({Callback::Started, placement, 0}); }
  void postFinished(const std::string& placement, int result) {
    queue_.push_back({Callback::Finished, placement, result});
  }
  // Delivers the callbacks queued so far, in order; ones they cause wait for the next call.
  void deliver();

 private:
  struct Callback {
    enum Kind { Ready, Error, Started, Finished } kind;
    std::string text;  // placement, or the error message
    int result;
  };
  std::vector<AdListener*> listeners_;
  std::deque<Callback> queue_;
};

}  // namespace engine
