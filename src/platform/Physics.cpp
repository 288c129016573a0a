#include "platform/Physics.h"

#include "platform/Engine.h"

namespace engine {

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;
void Physics::configureLayers() {}
void Physics::step(float) {}
void Physics::objectActiveChanged(Object&) {}
void Physics::objectDestroyed(Object&) {}
void Physics::clear() {}

}  // namespace engine
