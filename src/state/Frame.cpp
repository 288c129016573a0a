/*
 * Writes the frame rate target into the engine's time settings on creation.
 */
#include "state/Frame.h"

#include "platform/Engine.h"

namespace game {

void Frame::created() { engine().time().targetFrameRate = 60; }

TRICKSHOT_COMPONENT(Frame);

}  // namespace game
