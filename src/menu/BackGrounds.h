// The menu background: an animator whose integer "ActiveBG" picks the look
// (1 regular pages, 2 store and skins, 3 guns and space, 4 secret; 0 none yet).
#pragma once

#include "platform/Component.h"
#include "platform/drawing/Animator.h"
#include "platform/Registry.h"

namespace game {

class BackGrounds : public engine::Component {
 public:
  static inline int ActBG = 0;
  // The background animator of the running menu; empty until a BackGrounds
  // starts, and again once its scene is gone.
  static inline engine::Ref<engine::Animator> animator;

  engine::Ref<engine::Animator> animator2;

  ~BackGrounds() override;
  void start() override;
  // Applies ActBG to the class-wide animator; does nothing without one.
  static void SetBG();

  static void Describe(engine::ClassBuilder<BackGrounds>& c);
};

}  // namespace game
