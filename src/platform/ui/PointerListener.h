// A component that hears the pointer on the play field: a press that meets no
// button or panel of the interface, its drags and its lift, in world units
// under the level camera. It also hears of every press at all (any pointer
// down or key down), before the press works a button; a listener that takes
// the press (true) spends it: it works no button and reaches no field.
// Input tells every active component that implements it; the hooks do
// nothing by default.
#pragma once

#include "platform/Math.h"

namespace engine {

class PointerListener {
 public:
  virtual ~PointerListener() = default;
  virtual bool anyPress() { return false; }
  virtual void fieldDown(Vec2 /*world*/) {}
  virtual void fieldDrag(Vec2 /*world*/) {}
  virtual void fieldUp() {}
};

}  // namespace engine
