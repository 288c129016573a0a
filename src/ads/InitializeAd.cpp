#include "ads/InitializeAd.h"

namespace game {

TRICKSHOT_COMPONENT(InitializeAd);

}  // namespace game
