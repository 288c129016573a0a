// SVG files as the game reads them: path rules, raster size steps and the
// check that `--check` and the window share.
#include <gtest/gtest.h>

#include <fstream>

#include "../Probes.h"
#include "platform/drawing/SpriteShape.h"
#include "platform/drawing/SvgRaster.h"

namespace {

const std::string kArt = TRICKSHOT_TEST_DIR "/fixtures/svg/art";

// Between one power of two and the next there are four equal steps, and a size is rounded up to
// the nearest: from 64 they are 16 apart, so 65 gives 80 and 81 gives 96; from 128 they are 32
// apart, so 129 gives 160. Tiny and negative sizes give 4.
TEST(SvgRaster, RasterSidesStepByQuarterOctavesAndStayInBounds) {
  struct Case {
    float pixels;
    int side;
  } cases[] = {{0, 4}, {-3, 4}, {3.5f, 4}, {64, 64}, {65, 80}, {80, 80}, {81, 96}, {127, 128},
               {129, 160}, {1000, 1024}, {5000, engine::svg::kMaxSide}};
  for (const Case& c : cases) EXPECT_EQ(engine::svg::RasterSide(c.pixels), c.side) << c.pixels;
  // The sweep has to end before sizes pass kMaxSide: from there on the side stops growing and
  // could no longer cover p.
  for (float p = 5; p < 2000; p *= 1.07f) {
    const int side = engine::svg::RasterSide(p);
    EXPECT_GE(side, p);
    EXPECT_LE(side, p * 1.25f + 1) << p;
  }
}

TEST(SvgRaster, FileNamesStayInsideTheContentFolder) {
  EXPECT_EQ(engine::svg::PathProblem("art/crate.svg"), "");
  for (const char* bad : {"", "art/crate.png", "/etc/crate.svg", "../crate.svg", "art\\crate.svg", ".svg"})
    EXPECT_NE(engine::svg::PathProblem(bad), "") << bad;
}

TEST(SvgRaster, RastersKeepTheAspectOfTheFile) {
  std::string error;
  // The two 100s are a box to fit into, not the size to return: the flag is twice as wide as high,
  // so it fills the width and gets half the height.
  SDL_Surface* s = engine::svg::Rasterise(kArt + "/flag.svg", 100, 100, error);
  ASSERT_NE(s, nullptr) << error;
  EXPECT_EQ(s->w, 100);
  EXPECT_EQ(s->h, 50);
  EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  // The caller owns the surface. The checks above are EXPECTs, which carry on after a failure, so
  // this line is still reached.
  SDL_FreeSurface(s);
}

TEST(SvgRaster, CheckNamesWhatIsWrongWithAFile) {
  probe::TempContent c;
  c.write("empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"></svg>");
  c.write("text.svg", "just some words");
  // The padding alone fills the limit and the tags add 11 bytes, so the file is too big whatever
  // kMaxFileBytes is. The message expected below spells out 256 KB and must change with it.
  c.write("huge.svg", "<svg>" + std::string(engine::svg::kMaxFileBytes, ' ') + "</svg>");
  EXPECT_EQ(engine::svg::Check(kArt + "/flag.svg"), "");
  EXPECT_EQ(engine::svg::Check(kArt + "/dot.svg"), "");  // a viewBox alone gives the size
  struct Case {
    std::string file, says;
  } cases[] = {{"gone.svg", "cannot be read"},
               {"empty.svg", "draws nothing"},
               {"text.svg", "not an SVG file"},
               {"huge.svg", "more than the 256 KB"}};
  for (const Case& k : cases) {
    const std::string why = engine::svg::Check(c.folder() + "/" + k.file);
    EXPECT_NE(why.find(k.says), std::string::npos) << k.file << ": " << why;
  }
}

TEST(SpriteShape, AnSvgBodyOrDetailNamesItsFileAndSize) {
  auto shape = engine::ParseSpriteShape(engine::Json::parse(R"({"svg": "art/flag.svg", "size": [2, 1],
      "details": [{"kind": "svg", "file": "art/dot.svg", "at": [0.5, 0], "size": [0.4, 0.4]}]})"));
  ASSERT_TRUE(shape.errors.empty()) << shape.errors.front();
  ASSERT_EQ(shape.parts.size(), 2u);
  EXPECT_EQ(shape.parts[0].kind, engine::ShapePart::Kind::Svg);
  EXPECT_EQ(shape.parts[0].file, "art/flag.svg");
  // Radii are half the size given: [2, 1] becomes 1 and 0.5.
  EXPECT_EQ(shape.parts[0].radii, (engine::Vec2{1, 0.5f}));
  EXPECT_EQ(shape.parts[0].resolution, 1);
  EXPECT_EQ(shape.parts[1].file, "art/dot.svg");
  EXPECT_EQ(shape.parts[1].centre, (engine::Vec2{0.5f, 0}));
  // The radius reaches the body's corner: 1 squared plus 0.5 squared is 1.25. The dot ends at 0.5
  // + 0.2 = 0.7 across and 0.2 up, inside the body, so it adds nothing.
  EXPECT_NEAR(shape.radius, std::sqrt(1.25f), 1e-5f);

  struct Case {
    const char* def;
    const char* says;
  } bad[] = {{R"({"svg": 3})", "an SVG is named by its file"},
             {R"({"svg": "../x.svg"})", "inside the content folder"},
             {R"({"svg": "x.svg", "shape": "box"})", "leave \"shape\" out"},
             {R"({"shape": "none", "details": [{"kind": "svg", "size": [1, 1]}]})", "needs \"file\""},
             {R"({"shape": "none", "details": [{"kind": "svg", "file": "x.svg"}]})", "needs \"size\""},
             {R"({"svg": "x.svg", "resolution": 0})", "\"resolution\" must lie in 0.05..1"}};
  for (const Case& c : bad) {
    auto s = engine::ParseSpriteShape(engine::Json::parse(c.def));
    ASSERT_FALSE(s.errors.empty()) << c.def;
    // Only the first message is compared, so a definition that draws several must report the
    // expected one first.
    EXPECT_NE(s.errors.front().find(c.says), std::string::npos) << c.def << ": " << s.errors.front();
  }
}

}  // namespace
