/*
 * Waits one second in a routine, then destroys the owning object.
 */
#include "objects/AutoDestruct.h"

#include "platform/Object.h"

namespace game {

engine::Routine AutoDestruct::SelfDestroy() {
  co_await engine::WaitSeconds{1.0};
  object().destroy();
}

TRICKSHOT_COMPONENT(AutoDestruct);

}  // namespace game
