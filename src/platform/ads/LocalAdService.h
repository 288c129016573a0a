// The advertising service of the shipped game, entirely local: every
// placement becomes ready a short while after initialising (and again after
// each show); showing one puts up a count-down card that covers the screen
// until it runs out (finished, result 2) or is skipped (result 1). Callbacks
// arrive on the main loop, from update().
//
// The service only keeps the card's state; the window front end draws card()
// over everything and sends the skip control's click to skip().
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/ads/QueuedAdService.h"

namespace engine {

class LocalAdService : public QueuedAdService {
 public:
  struct Settings {
    double readyDelay = 1.5;  // seconds until a placement is ready, after initialising and after each show
    double length = 5.0;      // seconds the card counts down
    double skipAfter = 2.0;   // seconds before the card may be skipped
  };
  // The card on screen while an advert plays.
  struct Card {
    std::string placement;
    double secondsLeft = 0;  // shown as the count-down
    bool skipAllowed = false;
    bool testMode = false;   // the card says it is a test advert
  };

  LocalAdService() = default;
  explicit LocalAdService(Settings settings) : settings_(settings) {}

  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement) override;
  void update(double realSeconds) override;

  // The card while an advert covers the screen; input belongs to it then.
  const std::optional<Card>& card() const { return card_; }
  // The card's skip control; false (and nothing happens) while skipping is not allowed.
  bool skip();

  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }

 private:
  double readyAt(const std::string& placement) const;
  void end(int result);

  Settings settings_;
  double clock_ = 0;  // real seconds seen by update()
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  double firstReadyAt_ = 0;
  std::map<std::string, double> readyAgainAt_;  // per placement, after its last show
  mutable std::set<std::string> known_;         // placements asked about, told when they become ready
  std::set<std::string> announced_;
  std::optional<Card> card_;
  double shownFor_ = 0;
};

}  // namespace engine
