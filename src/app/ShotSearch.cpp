#include "app/ShotSearch.h"

#include <algorithm>

namespace app {

namespace {

// The first shot tries every firing delay; later ones fire at once, so the
// search reaches deeper within its budget.
const std::vector<int> kFirstWaits{0, 40, 80, 120};
const std::vector<int> kLaterWaits{0};
constexpr size_t kBeamWidth = 3;
constexpr int kMaxDepth = 12;

}  // namespace

ShotSearch::ShotSearch(LevelPlayer& player, Goal goal, int maxTrials, std::vector<double> aims, bool timing)
    : player_(player),
      goal_(goal),
      maxTrials_(maxTrials),
      aims_(std::move(aims)),
      timing_(timing),
      trialsBefore_(player.trialsPlayed()) {}

std::optional<Candidate> ShotSearch::run(const Test& reached, const Rank& preferable, const Test& enough,
                                         const std::function<void(const Outcome&)>& seen) {
  std::optional<Candidate> best;
  std::vector<Candidate> beam{{{}, {}}};
  // One depth past the first that reaches the goal: one shot more may earn a better result.
  int reachedAt = 0;
  for (int depth = 1; depth <= kMaxDepth && !beam.empty() && (!best || depth == reachedAt + 1); ++depth) {
    std::vector<Candidate> next;
    for (int wait : depth == 1 && timing_ ? kFirstWaits : kLaterWaits) {
      for (const auto& base : beam) {
        for (size_t a = 0; a < aims_.size() && trials() < maxTrials_; ++a) {
          Candidate c{base.shots, {}};
          c.shots.push_back({aims_[a], wait});
          c.outcome = player_.play(c.shots, goal_);
          seen(c.outcome);
          if (reached(c.outcome)) {
            if (!best) reachedAt = depth;
            if (!best || preferable(c.outcome, best->outcome)) best = c;
            if (enough(best->outcome)) return best;
            continue;
          }
          // Shots that play out the same (a delay that changes nothing) keep one place in the beam.
          bool same = std::any_of(next.begin(), next.end(),
                                  [&](const Candidate& n) { return n.outcome.score == c.outcome.score; });
          if (!c.outcome.exhausted && !c.outcome.loaded && !same) next.push_back(std::move(c));
        }
      }
      if (best) break;  // reached at this depth: the other delays change no more than another shot
    }
    std::stable_sort(next.begin(), next.end(),
                     [](const Candidate& x, const Candidate& y) { return x.outcome.score > y.outcome.score; });
    if (next.size() > kBeamWidth) next.resize(kBeamWidth);
    beam = std::move(next);
  }
  return best;
}

}  // namespace app
