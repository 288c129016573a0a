// Writing a reward into the progress record: a flag and its counter go up
// together, and only the first time; a gem has no counter.
#pragma once

#include <vector>

#include "state/Controller.h"

namespace game {

// Sets flags[index] and adds 1 to `count` when the flag was not yet set.
// Returns whether it was newly set.
inline bool AwardOnce(std::vector<bool>& flags, int& count, int index) {
  if (Controller::Has(flags, index)) return false;
  Controller::Set(flags, index);
  if (!Controller::Has(flags, index)) return false;  // a negative index is refused
  Controller::Add(count, 1);
  return true;
}

// A gem found in this play goes into the record.
inline void RecordGem(bool found, int gem) {
  if (found) Controller::Set(Controller::Gems, gem);
}

}  // namespace game
