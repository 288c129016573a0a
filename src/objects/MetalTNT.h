// A metal-cased TNT: bullets only throw sparks off it; it goes off on the
// switch hit that brings the class-wide count to 0. The state is class-wide,
// so a level holds one metal TNT: the one that started last.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class MetalTNT : public engine::Component {
 public:
  engine::ObjectRef TNT2;
  engine::TemplateRef TNTParticle;
  engine::TemplateRef MetalParticle;
  engine::ObjectRef TNTRadius;
  engine::ObjectRef Position;  // spark anchor
  int HP = 0;                  // switch hits needed

  static inline engine::ObjectRef TNT;
  static inline engine::TemplateRef Particle;
  static inline engine::ObjectRef Radius;
  static inline int TNTHP = 0;

  // Sets the metal TNT off once no switch hit is needed any more.
  static void Explode();

  void start() override;
  void contactBegin(const engine::Contact& contact) override;

  static void Describe(engine::ClassBuilder<MetalTNT>& c) {
    c.setting("TNT2", &MetalTNT::TNT2)
        .setting("TNTParticle", &MetalTNT::TNTParticle)
        .setting("MetalParticle", &MetalTNT::MetalParticle)
        .setting("TNTRadius", &MetalTNT::TNTRadius)
        .setting("Position", &MetalTNT::Position)
        .setting("HP", &MetalTNT::HP);
    c.classField("TNTHP", &MetalTNT::TNTHP)
        .classField("TNT", &MetalTNT::TNT)
        .classField("Particle", &MetalTNT::Particle)
        .classField("Radius", &MetalTNT::Radius);
    c.classOperation("Explode", &MetalTNT::Explode);
  }
};

}  // namespace game
