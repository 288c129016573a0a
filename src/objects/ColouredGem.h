// The red, blue and green gems: fixed entries of the progress record's gems,
// written the moment a bullet hits them (or an explosion, while the gem is
// not yet collected), whatever becomes of the level. Fire bullets pass.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class ColouredGem : public engine::Component {
 public:
  void triggerEnter(engine::Collider& other) override;

 protected:
  struct Kind {
    int entry;            // index into Controller's Gems
    bool swallowsBullet;  // the red gem eats what hits it; the others sit in crates
  };
  virtual Kind kind() const = 0;
  virtual engine::ObjectRef shownGem() const = 0;
  // The crate around the gem and its break effect (none for the red gem).
  virtual engine::ObjectRef crate() const { return {}; }
  virtual engine::ObjectRef breakEffect() const { return {}; }
};

class RedGem : public ColouredGem {
 public:
  engine::ObjectRef RedGemObject;
  static void Describe(engine::ClassBuilder<RedGem>& c) { c.setting("RedGemObject", &RedGem::RedGemObject); }

 protected:
  Kind kind() const override;
  engine::ObjectRef shownGem() const override { return RedGemObject; }
};

// Blue and green: a gem in a crate.
class CratedGem : public ColouredGem {
 public:
  engine::ObjectRef CrateObject;
  engine::ObjectRef Particle;

 protected:
  template <class T> static void DescribeCrate(engine::ClassBuilder<T>& c) {
    c.setting("CrateObject", &T::CrateObject).setting("Particle", &T::Particle);
  }
  engine::ObjectRef crate() const override { return CrateObject; }
  engine::ObjectRef breakEffect() const override { return Particle; }
};

class BlueGem : public CratedGem {
 public:
  engine::ObjectRef BlueGemObject;
  static void Describe(engine::ClassBuilder<BlueGem>& c) {
    c.setting("BlueGemObject", &BlueGem::BlueGemObject);
    DescribeCrate(c);
  }

 protected:
  Kind kind() const override;
  engine::ObjectRef shownGem() const override { return BlueGemObject; }
};

class GreenGem : public CratedGem {
 public:
  engine::ObjectRef GreenGemObject;
  static void Describe(engine::ClassBuilder<GreenGem>& c) {
    c.setting("GreenGemObject", &GreenGem::GreenGemObject);
    DescribeCrate(c);
  }

 protected:
  Kind kind() const override;
  engine::ObjectRef shownGem() const override { return GreenGemObject; }
};

}  // namespace game
