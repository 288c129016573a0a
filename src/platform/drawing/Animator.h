// Integer parameters that pick a state (sprite, colour) for the sprite
// renderer or UI image on the same object:
//   "parameter": "LevelType", "states": [{"value": 2, "sprite": "EnemyAlien"}]
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/Registry.h"

namespace engine {

struct AnimatorState {
  int value = 0;
  SpriteRef sprite;
  bool hasColor = false;
  Color color;
};
bool ParseSetting(const Json& v, AnimatorState& out, SettingContext& ctx);

class Animator : public Component {
 public:
  std::string parameter;  // the parameter that picks the state
  std::vector<AnimatorState> states;

  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;

  void start() override;
  static void Describe(ClassBuilder<Animator>& c);

 private:
  void apply();
  std::map<std::string, int> values_;
};

}  // namespace engine
