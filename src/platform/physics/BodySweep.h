// How far a body can be slid in a straight line before its solid fixtures
// meet a solid fixture they collide with: the place where it would come to
// rest against that fixture, as the solver leaves resting bodies (touching
// by Box2D's linear slop), or the end of the way when nothing is in it.
// Everything else is held still for the sweep; the body's turn is kept.
#pragma once

#include <box2d/box2d.h>

namespace engine {

b2Vec2 FarthestFreePlace(const b2World& world, const b2Body& body, b2Vec2 to);

}  // namespace engine
