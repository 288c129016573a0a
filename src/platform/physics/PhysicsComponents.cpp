// Settings and registration of the physics components; their behaviour lives
// with the Box2D world in PhysicsWorld.cpp.
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace engine {

void RigidBody::Describe(ClassBuilder<RigidBody>& c) {
  c.setting("kinematic", &RigidBody::kinematic)
      .setting("mass", &RigidBody::mass)
      .within(0, 1e6)
      .setting("gravityScale", &RigidBody::gravityScale)
      .setting("continuous", &RigidBody::continuous)
      .setting("freezeRotation", &RigidBody::freezeRotation)
      .setting("linearDamping", &RigidBody::linearDamping)
      .setting("angularDamping", &RigidBody::angularDamping);
}

TRICKSHOT_COMPONENT(RigidBody);
TRICKSHOT_COMPONENT(BoxCollider);
TRICKSHOT_COMPONENT(CircleCollider);
TRICKSHOT_COMPONENT(PolygonCollider);

}  // namespace engine
