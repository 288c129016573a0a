// The quick overlap answer must never say "overlapping" where Box2D's own
// test (b2TestOverlap) would not; and it must answer the cases it is for.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <random>

#include "platform/physics/OverlapSlack.h"
#include "platform/physics/PlainOverlap.h"

namespace {

b2PolygonShape Box(float halfWidth, float halfHeight) {
  b2PolygonShape s;
  s.SetAsBox(halfWidth, halfHeight);
  return s;
}

b2CircleShape Circle(float radius) {
  b2CircleShape s;
  s.m_radius = radius;
  return s;
}

b2Transform At(float x, float y, float radians = 0) { return b2Transform(b2Vec2(x, y), b2Rot(radians)); }

bool BoxTest(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

TEST(PlainOverlap, AnswersShapesThatReachIntoEachOtherAsBox2DDoes) {
  b2PolygonShape wide = Box(4.5f, 0.75f), wall = Box(0.25f, 20), crate = Box(0.5f, 0.5f);
  b2CircleShape ball = Circle(0.3f);
  struct Case {
    const char* what;
    const b2Shape& a;
    b2Transform xa;
    const b2Shape& b;
    b2Transform xb;
  } cases[] = {
      // A wide trigger whose edge lies on a wall's edge (a camera's target between the walls).
      {"edges on one line", wide, At(0, 3.3f), wall, At(4.75f, 16)},
      {"a corner inside", crate, At(0, 0, 0.3f), crate, At(0.8f, 0.7f)},
      {"turned, a corner inside the other", crate, At(0, 0), wall, At(0.6f, 0, 1.2f)},
      {"a circle's centre inside", ball, At(0.4f, 0.2f), crate, At(0, 0)},
      {"two circles", ball, At(0, 0), ball, At(0.5f, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(BoxTest(c.a, c.xa, c.b, c.xb));
    EXPECT_TRUE(engine::PlainlyOverlapping(c.a, c.xa, c.b, c.xb));
    EXPECT_TRUE(engine::PlainlyOverlapping(c.b, c.xb, c.a, c.xa)) << "either way round";
  }
}

TEST(PlainOverlap, NeverSaysOverlappingWhereBox2DSaysApart) {
  // Shapes placed around touching, turned at random: apart by a little, just
  // touching, and reaching in a little, where rounding matters most.
  std::mt19937 rng(20241225);
  std::uniform_real_distribution<float> size(0.02f, 3), angle(-3.2f, 3.2f), unit(-1, 1), gap(-0.05f, 0.05f);
  int plain = 0, box2d = 0;
  for (int i = 0; i < 20000; ++i) {
    b2PolygonShape pa = Box(size(rng), size(rng)), pb = Box(size(rng), size(rng));
    b2CircleShape ca = Circle(size(rng)), cb = Circle(size(rng));
    const b2Shape& a = i % 3 == 0 ? static_cast<const b2Shape&>(ca) : pa;
    const b2Shape& b = i % 5 == 0 ? static_cast<const b2Shape&>(cb) : pb;
    // Axis-aligned neighbours put edge to edge half of the time, the rest anywhere near.
    bool aligned = i % 2 == 0;
    b2Transform xa = At(10 * unit(rng), 40 * unit(rng), aligned ? 0 : angle(rng));
    b2AABB boxA, boxB;
    a.ComputeAABB(&boxA, xa, 0);
    b2Transform xb = At(0, 0, aligned ? 0 : angle(rng));
    b.ComputeAABB(&boxB, xb, 0);
    float step = boxA.upperBound.x - boxB.lowerBound.x - a.m_radius - b.m_radius + gap(rng) * (i % 4 == 0 ? 0 : 1);
    xb.p.Set(step, xa.p.y + unit(rng) * (boxA.GetExtents().y + boxB.GetExtents().y));
    bool quick = engine::PlainlyOverlapping(a, xa, b, xb);
    bool full = BoxTest(a, xa, b, xb);
    plain += quick;
    box2d += full;
    if (quick) {
      ASSERT_TRUE(full) << "case " << i;
    }
  }
  EXPECT_GT(plain, box2d / 4) << "the quick answer is given for a good share of the overlaps";
}

// A trigger moved less than the slack in any direction, not turning, gets the
// answer it got before, from the full test: apart, touching and deep inside,
// boxes and circles, near the origin and far from it.
TEST(OverlapSlack, AMoveWithinTheSlackKeepsTheAnswer) {
  std::mt19937 rng(20270104);
  std::uniform_real_distribution<float> size(0.02f, 5), angle(-3.2f, 3.2f), unit(-1, 1), share(0, 1);
  int kept[2] = {0, 0};
  for (int i = 0; i < 20000; ++i) {
    b2PolygonShape pa = Box(size(rng), size(rng)), pb = Box(size(rng), size(rng));
    b2CircleShape ca = Circle(size(rng)), cb = Circle(size(rng));
    const b2Shape& a = i % 3 == 0 ? static_cast<const b2Shape&>(ca) : pa;
    const b2Shape& b = i % 5 == 0 ? static_cast<const b2Shape&>(cb) : pb;
    const float far = i % 7 == 0 ? 5000.0f : 1.0f;
    const bool aligned = i % 2 == 0;
    b2Transform xb = At(far * 10 * unit(rng), far * 10 * unit(rng), aligned ? 0 : angle(rng));
    b2Transform xa = At(xb.p.x + 6 * unit(rng), xb.p.y + 6 * unit(rng), aligned ? 0 : angle(rng));
    const bool before = engine::PlainlyOverlapping(a, xa, b, xb) || BoxTest(a, xa, b, xb);
    const engine::OverlapAnswer answer = engine::OverlapWithSlack(a, xa, b, xb);
    ASSERT_EQ(answer.overlap, before) << "case " << i;
    if (answer.slack <= 0) continue;
    ++kept[before];
    for (int k = 0; k < 4; ++k) {
      // Right up to the slack, and anywhere within it.
      const float reach = answer.slack * (k == 0 ? 0.9999f : share(rng)), turn = angle(rng);
      b2Transform moved = At(xa.p.x + reach * std::cos(turn), xa.p.y + reach * std::sin(turn), 0);
      moved.q = xa.q;
      const bool after = engine::PlainlyOverlapping(a, moved, b, xb) || BoxTest(a, moved, b, xb);
      ASSERT_EQ(after, before) << "case " << i << ", moved " << reach << " of " << answer.slack;
    }
  }
  EXPECT_GT(kept[0], 4000) << "apart, most pairs keep their answer a while";
  EXPECT_GT(kept[1], 2000) << "overlapping, too";
}

// Boxes square to the axes, slid along x and y within their reach there:
// most of all a wide trigger whose ends lie on the walls, moving up and down.
TEST(OverlapSlack, ASlideAlongTheAxesWithinTheirReachKeepsTheAnswer) {
  b2PolygonShape target = Box(4.5f, 0.75f), wall = Box(0.25f, 20);
  engine::OverlapAnswer onWall = engine::OverlapWithSlack(target, At(0, 3.3f), wall, At(4.75f, 16));
  ASSERT_TRUE(onWall.overlap);
  EXPECT_GT(onWall.alongAxes.y, 8) << "it slides up and down along the wall, to its foot";
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> size(0.02f, 5), unit(-1, 1), share(0, 1), gap(-0.05f, 0.05f);
  int kept = 0;
  for (int i = 0; i < 20000; ++i) {
    b2PolygonShape a = Box(size(rng), size(rng)), b = Box(size(rng), size(rng));
    b2Transform xb = At(10 * unit(rng), 10 * unit(rng));
    // Edge to edge along x, within a skin, or anywhere near.
    const float edge = xb.p.x + b.m_vertices[2].x - a.m_vertices[0].x + gap(rng);
    b2Transform xa = At(i % 2 ? edge : xb.p.x + 6 * unit(rng), xb.p.y + 6 * unit(rng));
    const bool before = engine::PlainlyOverlapping(a, xa, b, xb) || BoxTest(a, xa, b, xb);
    const engine::OverlapAnswer answer = engine::OverlapWithSlack(a, xa, b, xb);
    ASSERT_EQ(answer.overlap, before) << "case " << i;
    if (answer.alongAxes.x <= 0 || answer.alongAxes.y <= 0) continue;
    ++kept;
    for (int k = 0; k < 4; ++k) {
      const float limit = 1e4f;  // "any distance" along an axis: as far as a level reaches
      const b2Vec2 reach(std::min(answer.alongAxes.x, limit) * (k == 0 ? 0.9999f : share(rng)),
                         std::min(answer.alongAxes.y, limit) * (k == 1 ? 0.9999f : share(rng)));
      b2Transform moved = At(xa.p.x + (k % 2 ? -reach.x : reach.x), xa.p.y + (k / 2 ? -reach.y : reach.y));
      if (!answer.keptAfter(moved.p - xa.p)) continue;  // by a rounding, just past the reach
      const bool after = engine::PlainlyOverlapping(a, moved, b, xb) || BoxTest(a, moved, b, xb);
      ASSERT_EQ(after, before) << "case " << i << ", moved " << reach.x << ", " << reach.y;
    }
  }
  EXPECT_GT(kept, 5000);
}

}  // namespace
