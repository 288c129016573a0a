/*
 * Hands each call on to the PhysicsWorld it owns, which does the simulation, so users of Physics
 * don't need that type's definition.
 */
#include "platform/Physics.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<PhysicsWorld>(engine)) {}
// Defined here because unique_ptr can only delete a PhysicsWorld where its full definition is
// known.
Physics::~Physics() = default;

void Physics::configureLayers() { world_->configureLayers(engine_.content()); }
void Physics::step(float seconds) { world_->step(seconds); }
void Physics::objectActiveChanged(Object& o) { world_->objectActiveChanged(o); }
void Physics::objectDestroyed(Object& o) { world_->objectDestroyed(o); }
void Physics::clear() { world_->clear(); }

Vec2 Physics::gravity() const { return world_->gravity(); }
void Physics::setGravity(Vec2 g) { world_->setGravity(g); }
bool Physics::layersCollide(int a, int b) const { return world_->layers().collide(a, b); }
int Physics::bodyCount() const { return world_->bodyCount(); }

}  // namespace engine
