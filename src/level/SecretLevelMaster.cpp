#include "level/SecretLevelMaster.h"

namespace game {

TRICKSHOT_COMPONENT(SecretLevelMaster);

}  // namespace game
