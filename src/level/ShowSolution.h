// The pause menu's "Show me" button: the level's proven solution played as a
// replay (the level restarts and the shots play themselves), then the level
// again from its start. Free after a game over in this level, else kPrice
// gold, as the label says; not usable without the gold, and hidden for a
// level without a solution. The app plays it (see runner/SolutionReplay.h);
// watching grades nothing.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"
#include "platform/ui/Text.h"

namespace game {

class ShowSolution : public engine::Component {
 public:
  static constexpr int kPrice = 50;

  engine::Ref<engine::Text> Label;

  void start() override;
  void frame() override;
  void Show();

  // The level (build index) of the last game over: there the solution is free.
  static inline int FreeIn = -1;
  static void GameOverIn(int buildIndex) { FreeIn = buildIndex; }
  // Set by the app: whether a level has a solution, playing it (with the
  // gold just paid for it, which the app gives back if it never shows it),
  // and whether one is on show now.
  static inline std::function<bool(int buildIndex)> HasSolution;
  static inline std::function<void(int buildIndex, int paid)> Play;
  static inline std::function<bool()> OnShow;
  // Set by the app while a solution for the player's gun is looked for.
  static inline bool Solving = false;

  static void Describe(engine::ClassBuilder<ShowSolution>& c);

 private:
  bool free() const;
};

}  // namespace game
