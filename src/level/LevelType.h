// The level type that the level masters announce and the enemy grades by.
#pragma once

namespace game {

enum LevelKind : int { kRegularLevel = 0, kSecretLevel = 1, kSpaceLevel = 2 };

// Writes the level type into both holders: the enemy's (grading) and the
// firing component's (camera shake).
void AnnounceLevelType(int levelType);

}  // namespace game
