/*
 * Delegates to Controller, which settles pending writes before it reads.
 */
#include "state/Load.h"

#include "state/Controller.h"

namespace game {

void Load::start() { Controller::LoadPlayer(); }

TRICKSHOT_COMPONENT(Load);

}  // namespace game
