// Connects the game to the advertising service: registers for its callbacks
// and initialises it when it starts, shows the interstitial once nine levels
// have been counted, and grants 300 gold for a rewarded video watched to the
// end.
#pragma once

#include <string>
#include <vector>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class InitializeAd : public engine::Component, public engine::AdListener {
 public:
  static inline int LevelsComp = 0;  // levels counted since the last interstitial
  static inline std::string Rewarded = "rewardedVideo";

  static constexpr int kFinished = 2;       // result code: watched to the end
  static constexpr int kRewardGold = 300;

  ~InitializeAd() override;
  void start() override;
  void frame() override;

  // Shows the rewarded video if the service has it ready; else nothing.
  static void ShowRewarded();
  void GiveReward();

  void adFinished(const std::string& placement, int result) override;

  static void Describe(engine::ClassBuilder<InitializeAd>& c);

 private:
  std::string id = "4216807";  // the game's identifier at the advertising service
  bool Test = true;
  std::string video = "video";

  engine::Engine* engine_ = nullptr;
  engine::AdService* service_ = nullptr;  // the service it registered with
  // Started components, latest last; the class-wide show goes through them.
  static inline std::vector<InitializeAd*> live_;
};

}  // namespace game
