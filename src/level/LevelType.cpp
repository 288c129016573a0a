/*
 * Copies one level type into KillEnemy and Shooting, so both agree.
 */
#include "level/LevelType.h"

#include "level/KillEnemy.h"
#include "shooting/Shooting.h"

namespace game {

void AnnounceLevelType(int levelType) {
  KillEnemy::LevelType = levelType;
  Shooting::LevelType = levelType;
}

}  // namespace game
