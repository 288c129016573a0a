// A beam search over shot sequences, shot by shot, each candidate replayed
// from the level start. Its budget is a number of trials, never a time, so it
// finds the same sequences on any machine.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "verify/LevelPlayer.h"

namespace verify {

struct Candidate {
  std::vector<Shot> shots;
  Outcome outcome;
};

class ShotSearch {
 public:
  using Test = std::function<bool(const Outcome&)>;
  using Rank = std::function<bool(const Outcome& a, const Outcome& b)>;

  // `aims` are the aim positions every shot chooses from; with `timing` the
  // first shot also tries waiting before it fires (something in the level moves);
  // each shot also tries the aims halfway to the neighbours of its `refine`
  // best-scoring aims, so a goal that falls between two aims is not missed.
  ShotSearch(LevelPlayer& player, Goal goal, int maxTrials, std::vector<double> aims, bool timing, int refine = 0);

  // Searches one depth past the first where `reached` holds, keeping the
  // candidate that `preferable` ranks first, unless `enough` ends it at once.
  std::optional<Candidate> run(const Test& reached, const Rank& preferable, const Test& enough,
                               const std::function<void(const Outcome&)>& seen);

  // Sequences this search played from the level start (not those recalled).
  int trials() const { return player_.trialsPlayed() - trialsBefore_; }

 private:
  LevelPlayer& player_;
  Goal goal_;
  int maxTrials_;
  std::vector<double> aims_;
  bool timing_;
  int refine_;
  int trialsBefore_;
};

}  // namespace verify
