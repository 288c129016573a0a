// Handles to objects and components go empty with their object, and every
// operation through an empty handle does nothing.
#include <gtest/gtest.h>

#include "Probes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace probe {
namespace {

using engine::Engine;
using engine::Object;
using engine::ObjectRef;
using engine::Ref;
using engine::Vec3;

// Works for a default-made handle as well as for one whose object has gone: reads must give
// neutral values (zero vector, empty strings, null), then the writers are called only to show that
// they return. The checks are EXPECT, so nothing stops the function at a handle that is still
// live; such an object would go on to be moved, turned and destroyed here. Pass it only handles
// that should be empty.
void ExpectInert(const ObjectRef& r) {
  EXPECT_FALSE(r);
  EXPECT_EQ(r.get(), nullptr);
  EXPECT_EQ(r.position(), Vec3());
  EXPECT_EQ(r.rotation(), 0.0f);
  EXPECT_FALSE(r.active());
  EXPECT_FALSE(r.activeSelf());
  EXPECT_EQ(r.name(), "");
  EXPECT_EQ(r.tag(), "");
  EXPECT_EQ(r.component<ProbeHooks>(), nullptr);
  // Writes through it do nothing and do not crash.
  r.setPosition({1, 2, 3});
  r.setRotation(45);
  r.setActive(true);
  r.destroy();
}

TEST(Handle, DefaultHandlesAreEmptyAndInert) {
  ExpectInert(ObjectRef());
  Ref<ProbeHooks> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.get(), nullptr);
  // The operator is called by name so that it only hands back the pointer; writing none->member
  // would go on to dereference null.
  EXPECT_EQ(none.operator->(), nullptr);
  EXPECT_FALSE(none.object());
}

TEST(Handle, ObjectAndComponentHandlesGoEmptyWhenTheObjectIsDestroyed) {
  Engine e;
  Object& o = e.createObject("Crate");
  o.setPosition({4, 5, 0});
  auto& hooks = o.add<ProbeHooks>();
  ObjectRef ref = o.ref();
  Ref<ProbeHooks> comp = o.get<ProbeHooks>();
  Ref<ProbeHooks> fromComponent = hooks.ref<ProbeHooks>();
  ObjectRef viaComponent = hooks.objectRef();
  EXPECT_EQ(ref.name(), "Crate");
  EXPECT_EQ(ref.position(), Vec3(4, 5, 0));
  EXPECT_EQ(comp.get(), &hooks);
  EXPECT_EQ(fromComponent.get(), &hooks);
  EXPECT_TRUE(ref == viaComponent);

  ref.destroy();
  EXPECT_TRUE(ref);  // until the end of the frame
  e.runFrame();
  // ref came from the object and viaComponent from its component, yet both must go empty in the
  // same frame.
  ExpectInert(ref);
  ExpectInert(viaComponent);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(fromComponent);
  EXPECT_EQ(comp.get(), nullptr);
}

TEST(Handle, ANewObjectInAFreedSlotDoesNotReviveOldHandles) {
  Engine e;
  std::vector<ObjectRef> old;
  // The fifty objects are alive together, so they take up fifty separate slots, and destroying
  // them in one frame frees the lot before the fresh ones are made.
  for (int i = 0; i < 50; ++i) old.push_back(e.createObject("Old" + std::to_string(i)).ref());
  for (auto& r : old) r.destroy();
  e.runFrame();
  std::vector<ObjectRef> fresh;
  for (int i = 0; i < 50; ++i) fresh.push_back(e.createObject("New" + std::to_string(i)).ref());
  for (auto& r : old) ExpectInert(r);
  for (auto& r : fresh) EXPECT_TRUE(r);
  // Many reuses of the same slot still keep every old handle empty.
  for (int round = 0; round < 100; ++round) {
    ObjectRef r = e.createObject("Churn").ref();
    r.destroy();
    // The frame has to run inside the loop, because destroy() takes effect at its end; that way
    // the object is gone before the next round creates another.
    e.runFrame();
    EXPECT_FALSE(r);
  }
  for (auto& r : old) EXPECT_FALSE(r);
}

TEST(Handle, HandlesIntoAReplacedSceneGoEmptyWhileTheNewSceneIsFound) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "Gun"}, {"components", {{{"type", "ProbeHooks"}}}}}})));
  ObjectRef gun = e.find("Gun")->ref();
  auto hooks = e.find("Gun")->get<ProbeHooks>();
  // The second scene is the same as the first, names included, so a handle that looked its object
  // up again by name would wrongly come back to life.
  ASSERT_TRUE(Load(e, Scene({{{"name", "Gun"}, {"components", {{{"type", "ProbeHooks"}}}}}})));
  EXPECT_FALSE(gun);
  EXPECT_FALSE(hooks);
  // Fatal on purpose, since the next line dereferences the result.
  ASSERT_NE(e.find("Gun"), nullptr);
  EXPECT_FALSE(gun == e.find("Gun")->ref());
}

TEST(Handle, DestroyingAParentEmptiesTheHandlesOfItsWholeSubtree) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "Cart"},
                              {"children", {{{"name", "Wheel"}, {"children", {{{"name", "Hub"}}}}}, {{"name", "Load"}}}}},
                             {{"name", "Track"}}})));
  // The handles are taken before the destroy, while the paths can still be found.
  ObjectRef wheel = e.find("Cart/Wheel")->ref(), hub = e.find("Cart/Wheel/Hub")->ref(),
            load = e.find("Cart/Load")->ref(), track = e.find("Track")->ref();
  e.find("Cart")->destroy();
  e.runFrame();
  EXPECT_FALSE(wheel);
  EXPECT_FALSE(hub);
  EXPECT_FALSE(load);
  EXPECT_TRUE(track);
  // Five objects were loaded; Cart, Wheel, Hub and Load go, which leaves Track.
  EXPECT_EQ(e.allObjects().size(), 1u);
}

TEST(Handle, DestroyingAChildLeavesTheParentWithoutIt) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "Post"}, {"children", {{{"name", "Top"}}, {{"name", "Base"}}}}}})));
  e.find("Post/Top")->destroy();
  e.runFrame();
  Object* post = e.find("Post");
  ASSERT_EQ(post->children().size(), 1u);
  EXPECT_EQ(post->child("Top"), nullptr);
  EXPECT_NE(post->child("Base"), nullptr);
}

TEST(Handle, ABindingWhoseTargetIsGoneDoesNothingAndTheOtherStepsStillRun) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "Target"}, {"components", {{{"type", "ProbeOps"}}}}},
                             {{"name", "Fire"},
                              {"components",
                               {{{"type", "Button"},
                                 {"onClick",
                                  {{{"target", "Target"}, {"call", "ProbeOps.Add"}, {"arg", 5}},
                                   {{"call", "ProbeOps.Bump"}},
                                   {{"target", "Target"}, {"call", "ProbeOps.Hit"}}}}}}}}})));
  auto* button = e.find("Fire")->component<engine::Button>();
  // Hits is static and so outlives a scene or an engine; without the reset, counts from earlier
  // use would add to the totals below.
  ProbeOps::Hits = 0;
  button->click();
  // Add with its argument 5 and Hit on the target make six, and Bump, which names no target, makes
  // the seventh.
  EXPECT_EQ(ProbeOps::Hits, 7);
  e.find("Target")->destroy();
  e.runFrame();
  // Counted after the frame that removes the target, so a later difference could only come from
  // the click: a step without its target is skipped silently.
  size_t logged = engine::Log::Lines().size();
  button->click();
  EXPECT_EQ(ProbeOps::Hits, 8);  // only the class-wide step ran
  EXPECT_EQ(engine::Log::Lines().size(), logged);
}

}  // namespace
}  // namespace probe
