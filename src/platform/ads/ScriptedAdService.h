// The advertising service of headless runs, driven by the runner's script:
// a placement is ready when the script says so, and a shown advert ends when
// the script finishes it with a result. Nothing depends on the clock, so runs
// stay deterministic.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/QueuedAdService.h"

namespace engine {

class ScriptedAdService : public QueuedAdService {
 public:
  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placement) const override;
  // Callbacks caused by the game arrive with the next frame's update.
  void show(const std::string& placement) override;
  void update(double realSeconds) override;

  // Driven by the script between frames; their callbacks arrive at once.
  void makeReady(const std::string& placement);
  // Ends the advert on show; false with a reason when it is not the one showing.
  bool finish(const std::string& placement, int result, std::string& why);
  void fail(const std::string& message);

  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  const std::optional<std::string>& showing() const { return showing_; }
  // Every placement shown, in order.
  const std::vector<std::string>& shown() const { return shown_; }

 private:
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  std::set<std::string> ready_;
  std::optional<std::string> showing_;
  std::vector<std::string> shown_;
};

}  // namespace engine
