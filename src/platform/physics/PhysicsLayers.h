// The physics layers and which pairs of them collide (content/physics.json),
// turned into Box2D collision filters: a layer is one category bit.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>

namespace engine {

class Content;

class PhysicsLayers {
 public:
  static constexpr int kMaxLayers = 16;  // Box2D category bits

  PhysicsLayers() { masks_.fill(0xFFFF); }

  // Returns false (and logs) when the content has more layers than fit.
  bool configure(const Content& content);
  bool collide(int a, int b) const { return (masks_[clamp(a)] >> clamp(b)) & 1u; }
  b2Filter filter(int layer) const {
    b2Filter f;
    f.categoryBits = static_cast<uint16_t>(1u << clamp(layer));
    f.maskBits = masks_[clamp(layer)];
    f.groupIndex = 0;
    return f;
  }
  // Box2D's own rule for two filters (used where Box2D does not pair fixtures itself).
  static bool Pass(const b2Filter& a, const b2Filter& b) {
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
  }

 private:
  // A layer index outside the table behaves as the default layer.
  static int clamp(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : 0; }
  std::array<uint16_t, kMaxLayers> masks_;
};

}  // namespace engine
