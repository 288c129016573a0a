/*
 * Applies the component macro to KeyShortcut, whose members are all header-defined.
 */
#include "platform/ui/KeyShortcut.h"

namespace engine {

TRICKSHOT_COMPONENT(KeyShortcut);

}  // namespace engine
