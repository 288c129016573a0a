#include "objects/AlienPost.h"

namespace game {

TRICKSHOT_COMPONENT(AlienPost);

}  // namespace game
