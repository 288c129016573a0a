/*
 * Checks how JSON sprite descriptions become drawable parts, and how outlines are cut into
 * triangles. ParseSpriteShape gets small descriptions, and its parts, size, radius and errors are
 * compared with values worked out by hand; mistakes in a description are collected in a list and
 * don't end the parse. Triangulate returns indices into the outline's points, three to a triangle,
 * whose summed area must match the one from SignedArea2. ParseColor is tested directly as well as
 * through the fills.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/drawing/SpriteShape.h"

using engine::Json;
using engine::ShapePart;
using engine::Vec2;

namespace {

// Half the cross product of two edges is a triangle's area. Taking it without sign makes the
// winding irrelevant and stops overlaps from cancelling out: a doubled triangle makes the sum too
// large, a missing one too small.
float TriangleArea(const std::vector<Vec2>& p, const std::vector<uint16_t>& t) {
  float sum = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vec2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return sum;
}

}  // namespace

// Ear clipping must cover exactly the polygon's area, whatever the winding,
// including concave outlines and collinear points.
TEST(SpriteShape, TriangulationCoversConcaveOutlinesExactly) {
  // The C shape, for example, is a 4 by 4 square less a 3 by 2 notch, so its triangles must add up
  // to 10. A cut across the notch would give more.
  const std::vector<std::vector<Vec2>> polygons = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}},                                  // square
      {{-0.5f, -0.5f}, {0, 0.5f}, {0.5f, -0.5f}, {0, -0.1f}},            // chevron
      {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {4, 3}, {4, 4}, {0, 4}},  // C shape
      {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},                          // a point on an edge
      {{0, 1}, {0.2f, 0.2f}, {1, 0}, {0.2f, -0.2f}, {0, -1}, {-0.2f, -0.2f}, {-1, 0}, {-0.2f, 0.2f}},  // star
  };
  for (size_t k = 0; k < polygons.size(); ++k) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE("polygon " + std::to_string(k) + (reversed ? " clockwise" : ""));
      std::vector<Vec2> p = polygons[k];
      if (reversed) std::reverse(p.begin(), p.end());
      std::vector<uint16_t> t = engine::Triangulate(p);
      // A simple polygon of n points splits into n - 2 triangles. The point on an edge counts too:
      // five points give three triangles and nine indices.
      ASSERT_EQ(t.size(), (p.size() - 2) * 3);
      // SignedArea2 gives twice the area, with a sign that depends on the winding, hence the abs
      // and the halving.
      EXPECT_NEAR(TriangleArea(p, t), std::abs(engine::SignedArea2(p)) / 2, 1e-4f);
    }
  }
  EXPECT_TRUE(engine::Triangulate({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(engine::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());          // no area
  EXPECT_TRUE(engine::Triangulate({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).empty());  // bow tie crosses itself
}

TEST(SpriteShape, ReadsTheBodyAndEveryKindOfDetail) {
  Json def = Json::parse(R"({"shape": "box", "size": [2, 1], "fill": "#a0522d", "outline": "#5a2d0c",
    "outlineWidth": 0.06, "details": [
      {"kind": "line", "from": [-0.5, -0.5], "to": [0.5, 0.5], "color": "#5a2d0c", "width": 0.08},
      {"kind": "box", "at": [0, 0], "size": [0.2, 0.2], "fill": "#ffffff"},
      {"kind": "circle", "at": [0, 0.2], "radius": 0.1, "fill": "#000000"},
      {"kind": "polygon", "points": [[0,0],[0.2,0],[0,0.2]], "fill": "#ff0"},
      {"kind": "text", "text": "TNT", "at": [0, 0], "height": 0.3, "color": "#fff"}]})");
  engine::SpriteShape s = engine::ParseSpriteShape(def);
  EXPECT_TRUE(s.errors.empty()) << s.errors.front();
  // The body comes first and the five details follow in written order, so details[i] is parts[i +
  // 1].
  ASSERT_EQ(s.parts.size(), 6u);
  EXPECT_EQ(s.size, (Vec2{2, 1}));
  const ShapePart& body = s.parts[0];
  EXPECT_EQ(body.kind, ShapePart::Kind::Polygon);
  EXPECT_EQ(body.points.size(), 4u);
  EXPECT_TRUE(body.filled && body.outlined);
  EXPECT_FLOAT_EQ(body.outlineWidth, 0.06f);
  EXPECT_NEAR(body.fill.r, 0xa0 / 255.0f, 1e-6);
  EXPECT_EQ(s.parts[1].kind, ShapePart::Kind::Line);
  EXPECT_FLOAT_EQ(s.parts[1].width, 0.08f);
  EXPECT_EQ(s.parts[3].kind, ShapePart::Kind::Ellipse);
  // A circle's single radius fills both axes of the ellipse.
  EXPECT_EQ(s.parts[3].radii, (Vec2{0.1f, 0.1f}));
  EXPECT_EQ(s.parts[4].fill, (engine::Color{1, 1, 0, 1}));  // short colour form
  EXPECT_EQ(s.parts[5].text, "TNT");
  // That corner lies at (1, 0.5), half the size each way, about 1.118 from the centre.
  EXPECT_NEAR(s.radius, std::sqrt(1.0f + 0.25f), 1e-4f);  // the body's corner reaches farthest
  // Concave outlines keep counter-clockwise order so outward normals are known.
  EXPECT_GT(engine::SignedArea2(s.parts[4].points), 0);
}

TEST(SpriteShape, DefaultsAndHollowShapes) {
  engine::SpriteShape circle = engine::ParseSpriteShape(Json::parse(R"({"shape": "circle", "size": [3, 1]})"));
  ASSERT_EQ(circle.parts.size(), 1u);
  // The radii are half the size on each axis, so a "circle" with unequal sizes is an ellipse.
  EXPECT_EQ(circle.parts[0].radii, (Vec2{1.5f, 0.5f}));
  EXPECT_TRUE(circle.parts[0].filled);
  EXPECT_EQ(circle.parts[0].fill, (engine::Color{1, 1, 1, 1}));  // white, so the renderer's colour tints it

  engine::SpriteShape ring = engine::ParseSpriteShape(Json::parse(R"({"shape": "circle", "fill": "none", "outline": "#000"})"));
  EXPECT_FALSE(ring.parts[0].filled);
  EXPECT_TRUE(ring.parts[0].outlined);
  // No outlineWidth is given, so a default must step in or the ring would be invisible.
  EXPECT_GT(ring.parts[0].outlineWidth, 0);

  engine::SpriteShape poly = engine::ParseSpriteShape(Json::parse(R"({"points": [[-2, 0], [1, -1], [1, 3]]})"));
  ASSERT_EQ(poly.parts.size(), 1u);
  // The size is twice the farthest reach from the origin on each axis: x reaches 2 and y reaches
  // 3, giving 4 by 6. The plain bounding box would be 3 by 4.
  EXPECT_EQ(poly.size, (Vec2{4, 6}));  // around the centre, from the points

  engine::SpriteShape none = engine::ParseSpriteShape(Json::parse(R"({"shape": "none"})"));
  EXPECT_TRUE(none.parts.empty());
  EXPECT_TRUE(none.errors.empty());
}

// A bad part is left out with a message saying where; the rest still draws.
TEST(SpriteShape, ReportsBadPartsAndKeepsTheRest) {
  struct Case {
    const char* def;
    const char* message;
    size_t partsLeft;
  };
  // partsLeft counts the body, which is there even when no shape is named. A wrong value such as a
  // negative size or a bad colour is reported but its part stays, so a box detail with a negative
  // size leaves 2. An unknown kind, or a line or text without its required fields, is dropped,
  // leaving 1. Only an unusable body leaves 0.
  const Case cases[] = {
      {R"({"shape": "blob"})", "unknown shape \"blob\"", 0},
      {R"({"shape": "polygon", "points": [[0, 0], [1, 0]]})", "at least three distinct points", 0},
      {R"({"shape": "polygon", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]})", "crosses itself", 0},
      {R"({"fill": "red"})", "\"fill\" must be a colour", 1},
      {R"({"fill": "#zzzzzz"})", "\"fill\" must be a colour", 1},
      {R"({"size": [-1, 2]})", "\"size\" must not be negative", 1},
      {R"({"details": [{"kind": "box", "size": [0.2, -0.2]}]})", "details[0]: \"size\" must not be negative", 2},
      {R"({"details": [{"kind": "circle", "radius": -0.1}]})", "details[0]: \"radius\" must not be negative", 2},
      {R"({"size": 3})", "\"size\" must be [x, y]", 1},
      {R"({"details": [{"kind": "spiral"}]})", "details[0]: unknown detail kind \"spiral\"", 1},
      {R"({"details": [{"kind": "line", "from": [0, 0]}]})", "details[0]: a line needs", 1},
      {R"({"details": [{"kind": "text"}]})", "details[0]: a text needs", 1},
      {R"({"details": [{"kind": "box", "size": [1, 1]}, {"kind": "circle", "radius": "big"}]})",
       "details[1]: \"radius\" must be a number", 3},
      {R"({"details": {"kind": "box"}})", "\"details\" must be an array", 1},
      {R"([1, 2])", "a sprite is an object", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.def);
    engine::SpriteShape s = engine::ParseSpriteShape(Json::parse(c.def));
    // Must stop the test here, because front() on an empty list is undefined.
    ASSERT_FALSE(s.errors.empty());
    EXPECT_NE(s.errors.front().find(c.message), std::string::npos) << s.errors.front();
    EXPECT_EQ(s.parts.size(), c.partsLeft);
  }
}

TEST(SpriteShape, ColoursInEveryWrittenForm) {
  struct Case {
    Json v;
    engine::Color want;
  };
  // Two hex digits are divided by 255, so 80 becomes 128 / 255. In the short form a digit is
  // doubled: 8 stands for 88, which is 136. Array values are taken as they are, and a missing
  // alpha means 1.
  const Case ok[] = {{"#ff8000", {1, 128 / 255.0f, 0, 1}},
                     {"#ff800080", {1, 128 / 255.0f, 0, 128 / 255.0f}},
                     {"#f80", {1, 0x88 / 255.0f, 0, 1}},
                     {"#f808", {1, 0x88 / 255.0f, 0, 0x88 / 255.0f}},
                     {Json::array({0.5, 0.25, 1}), {0.5f, 0.25f, 1, 1}},
                     {Json::array({0.5, 0.25, 1, 0.1}), {0.5f, 0.25f, 1, 0.1f}}};
  for (const Case& c : ok) {
    engine::Color got;
    ASSERT_TRUE(engine::ParseColor(c.v, got)) << c.v;
    EXPECT_NEAR(got.r, c.want.r, 1e-6);
    EXPECT_NEAR(got.g, c.want.g, 1e-6);
    EXPECT_NEAR(got.b, c.want.b, 1e-6);
    EXPECT_NEAR(got.a, c.want.a, 1e-6);
  }
  // In turn: no leading #, five digits, letters that aren't hex, five digits again, too few array
  // values, and a bare number.
  for (Json bad : {Json("ff8000"), Json("#ff80f"), Json("#ggg"), Json("#12345"), Json::array({1, 2}), Json(3)}) {
    engine::Color got;
    EXPECT_FALSE(engine::ParseColor(bad, got)) << bad;
  }
}
