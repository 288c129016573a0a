// The advertising service: placements that become ready, are shown and
// report back through a listener. Callbacks arrive on the main loop.
#pragma once

#include <string>

namespace engine {

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void adReady(const std::string& /*placement*/) {}
  virtual void adError(const std::string& /*message*/) {}
  virtual void adStarted(const std::string& /*placement*/) {}
  // result: 0 failed, 1 skipped, 2 finished (watched to the end)
  virtual void adFinished(const std::string& /*placement*/, int /*result*/) {}
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void addListener(AdListener* listener) = 0;
  virtual void removeListener(AdListener* listener) = 0;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  virtual void show(const std::string& placement) = 0;
  // Called once a frame by the engine, so callbacks arrive on the main loop.
  virtual void update(double /*realSeconds*/) {}
};

}  // namespace engine
