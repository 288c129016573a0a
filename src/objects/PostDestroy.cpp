#include "objects/PostDestroy.h"

namespace game {

TRICKSHOT_COMPONENT(PostDestroy);

}  // namespace game
