#include "verify/ShotSearch.h"

#include <algorithm>

namespace verify {

namespace {

// The first shot tries every firing delay; later ones fire at once, so the
// search reaches deeper within its budget.
const std::vector<int> kFirstWaits{0, 40, 80, 120};
const std::vector<int> kLaterWaits{0};
constexpr size_t kBeamWidth = 3;
constexpr int kMaxDepth = 12;

}  // namespace

ShotSearch::ShotSearch(LevelPlayer& player, Goal goal, int maxTrials, std::vector<double> aims, bool timing,
                       int refine)
    : player_(player),
      goal_(goal),
      maxTrials_(maxTrials),
      aims_(std::move(aims)),
      timing_(timing),
      refine_(refine),
      trialsBefore_(player.trialsPlayed()) {}

std::optional<Candidate> ShotSearch::run(const Test& reached, const Rank& preferable, const Test& enough,
                                         const std::function<void(const Outcome&)>& seen) {
  std::optional<Candidate> best;
  std::vector<Candidate> beam{{{}, {}}};
  // One depth past the first that reaches the goal: one shot more may earn a better result.
  int reachedAt = 0;
  for (int depth = 1; depth <= kMaxDepth && !beam.empty() && (!best || depth == reachedAt + 1); ++depth) {
    std::vector<Candidate> next;
    // Plays `base` and one shot more; true when `enough` ends the search with it.
    auto tryShot = [&](const Candidate& base, double aim, int wait, double& score) {
      Candidate c{base.shots, {}};
      c.shots.push_back({aim, wait});
      c.outcome = player_.play(c.shots, goal_);
      score = c.outcome.score;
      seen(c.outcome);
      if (reached(c.outcome)) {
        if (!best) reachedAt = depth;
        if (!best || preferable(c.outcome, best->outcome)) best = c;
        return enough(best->outcome);
      }
      // Shots that play out the same (a delay that changes nothing) keep one place in the beam.
      bool same = std::any_of(next.begin(), next.end(),
                              [&](const Candidate& n) { return n.outcome.score == c.outcome.score; });
      if (!c.outcome.exhausted && !c.outcome.loaded && !same) next.push_back(std::move(c));
      return false;
    };
    for (int wait : depth == 1 && timing_ ? kFirstWaits : kLaterWaits) {
      for (const auto& base : beam) {
        std::vector<double> scores(aims_.size(), -1e18);
        for (size_t a = 0; a < aims_.size() && trials() < maxTrials_; ++a)
          if (tryShot(base, aims_[a], wait, scores[a])) return best;
        // The near misses: halfway from each of the best aims to its neighbours.
        std::vector<size_t> order(aims_.size());
        for (size_t a = 0; a < order.size(); ++a) order[a] = a;
        std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return scores[x] > scores[y]; });
        std::vector<double> halfway;
        for (size_t k = 0; k < std::min<size_t>(refine_, order.size()); ++k)
          for (size_t n : {order[k] - 1, order[k] + 1})
            if (n < aims_.size()) {
              double aim = (aims_[order[k]] + aims_[n]) / 2;
              if (std::find(halfway.begin(), halfway.end(), aim) == halfway.end()) halfway.push_back(aim);
            }
        double unused;
        for (size_t h = 0; h < halfway.size() && trials() < maxTrials_; ++h)
          if (tryShot(base, halfway[h], wait, unused)) return best;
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

}  // namespace verify
