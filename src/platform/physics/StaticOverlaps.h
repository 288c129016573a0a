// Trigger overlaps between bodies Box2D never pairs: static and kinematic
// ones (a static explosion area switched on over a static crate, a cart moved
// by code into a static end marker). Only fixtures whose body moved or changed
// are tested again, so resting scenery costs nothing.
//
// A trigger that moves a little every step (the camera's target follows the
// projectile) keeps what it found near it, with how far it may move before
// each answer could change: while no other body that Box2D does not move
// itself has changed, most steps then test none of its neighbours again.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/OverlapSlack.h"

namespace engine {

class ContactEvents;

class StaticOverlaps {
 public:
  explicit StaticOverlaps(ContactEvents& events) : events_(events) {}

  // Tests `f` (on a static or kinematic body) against the fixtures it may touch.
  void refresh(const b2World& world, b2Fixture* f);
  // `f` is about to be destroyed, or its body turns dynamic.
  void drop(b2Fixture* f);
  // A body that Box2D does not move itself (or any body, for a change of its
  // fixtures, type or enabled state) moved or changed: called before the
  // refreshes that follow.
  void bodyChanged(const b2Body* body);
  void clear();

 private:
  // Whether the pair may overlap at all: the tests besides the shapes'.
  static bool Eligible(b2Fixture* f, b2Fixture* g);
  static bool Overlap(b2Fixture* f, b2Fixture* g);

  // A fixture found near a moving one, with the last answer for the pair.
  struct Near {
    b2Fixture* fixture;
    b2Transform at{};    // its body's place then
    b2Vec2 from{};       // the moving fixture's body's place then
    b2Rot turned{};      // and its turn
    OverlapAnswer answer;  // and how far that body may move from `from` and keep it
  };
  // What lay near a moving fixture when last looked for.
  struct Scan {
    bool looked = false;     // false: refreshed once only, nothing kept yet
    bool usable = false;     // every shape of one piece (the others' order is the broad phase's own)
    b2AABB area{};           // its box then, grown by kScanReach
    uint64_t changes = 0;    // changes_ then
    uint64_t own = 0;        // of those, its own body's
    uint64_t drops = 0;      // drops_ then
    std::vector<Near> near;  // in the broad phase's order
  };
  static constexpr float kScanReach = 1.0f;
  // Whether the scan still holds everything `f` may overlap now.
  bool holds(const Scan& s, b2Fixture* f) const;
  void scan(const b2World& world, b2Fixture* f, Scan& s);
  // found_ from the scan; false when the broad phase must be asked again for
  // the order of more than one new pair.
  bool findFromScan(const b2World& world, b2Fixture* f);
  void findFresh(const b2World& world, b2Fixture* f);
  void pairUp(b2Fixture* f);
  void unpair(b2Fixture* f, b2Fixture* g);  // from g's list; f's is the caller's
  uint64_t ownChanges(const b2Body* body) const;

  ContactEvents& events_;
  // The fixtures each fixture overlaps, in the order the pairs were found,
  // for a stable event order.
  std::unordered_map<b2Fixture*, std::vector<b2Fixture*>> partners_;
  std::unordered_map<b2Fixture*, Scan> scans_;
  std::unordered_map<const b2Body*, uint64_t> bodyChanges_;
  uint64_t changes_ = 0;  // calls of bodyChanged and drop
  uint64_t drops_ = 0;    // calls of drop: a kept fixture may be gone
  std::vector<b2Fixture*> candidates_;
  std::vector<b2Fixture*> ended_;
  std::vector<b2Fixture*> found_;
  std::vector<Near> before_;  // of one scan: the answers it found last time
};

}  // namespace engine
