#include "menu/BackGrounds.h"

namespace game {

// A menu scene going away takes its animator along; forget it, so no handle
// outlives the engine that owns it.
BackGrounds::~BackGrounds() {
  if (animator.object() == animator2.object()) animator = {};
}

void BackGrounds::start() {
  animator = animator2;
  SetBG();
}

void BackGrounds::SetBG() {
  if (animator) animator->setInteger("ActiveBG", ActBG);
}

void BackGrounds::Describe(engine::ClassBuilder<BackGrounds>& c) {
  c.classField("ActBG", &BackGrounds::ActBG).classField("animator", &BackGrounds::animator);
  c.setting("animator2", &BackGrounds::animator2).required();
  c.classOperation("SetBG", &BackGrounds::SetBG);
}

TRICKSHOT_COMPONENT(BackGrounds);

}  // namespace game
