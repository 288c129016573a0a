/*
 * Builds the table of which layers collide, where every pair does until the content lists it as
 * ignored.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/Content.h"
#include "platform/Log.h"

namespace engine {

bool PhysicsLayers::configure(const Content& content) {
  masks_.fill(0xFFFF);
  bool ok = true;
  if (content.layers().size() > static_cast<size_t>(kMaxLayers)) {
    Log::Write("physics.json: at most " + std::to_string(kMaxLayers) + " layers; layers past " +
               std::to_string(kMaxLayers) + " act as Default");
    ok = false;
  }
  for (const auto& [a, b] : content.ignoredLayerPairs()) {
    auto ia = content.layerIndex(a), ib = content.layerIndex(b);
    if (!ia || !ib || *ia >= kMaxLayers || *ib >= kMaxLayers) continue;
    // Both rows change, keeping the table symmetric: ignoring layers 1 and 3 clears bit 3 of row 1
    // and bit 1 of row 3.
    masks_[*ia] &= static_cast<uint16_t>(~(1u << *ib));
    masks_[*ib] &= static_cast<uint16_t>(~(1u << *ia));
  }
  return ok;
}

}  // namespace engine
