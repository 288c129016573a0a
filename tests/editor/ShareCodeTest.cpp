// Share codes: a level in a line of URL-safe characters, and back; any other
// line is refused with one line that names what is wrong.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "editor/ShareCode.h"

namespace {

using editor::Level;
using editor::PlacedObject;

// A busy level: the enemy and 59 objects of every kind, on a grid of tenths.
Level SixtyObjects() {
  Level level;
  level.name = "Sixty";
  level.shots = 5;
  // The tiers fall from 4 to 1 below the 5 shots, each with its own number, so two swapped in the
  // code would come back wrong.
  level.platinum = 4, level.gold = 3, level.silver = 2, level.bronze = 1;
  level.enemyHitPoints = 3;
  level.objects.push_back({"Enemy", "Enemy", 0, 12.5});
  const char* kinds[] = {"WoodenCrate", "MetalBox", "TNT", "Platform", "Cactus", "Fence", "Magnet", "AmmoBox"};
  for (int i = 1; i < 60; ++i) {
    // For i = 10 this is a TNT at x = -4 + 1 * 0.9 = -3.1 and y = 1 + 4 = 5. The highest object, i
    // = 59, sits at y = 24.6, inside the -8 to 60 a level allows.
    PlacedObject o{kinds[i % 8], "Object " + std::to_string(i), -4 + (i % 9) * 0.9, 1 + i * 0.4, (i % 4) * 15.0};
    if (o.templateName == "Platform") o.scaleX = 3.2, o.scaleY = 0.3;
    if (o.templateName == "WoodenCrate") o.set = {{"WoodenCrateDestoy.GoldAmmount", 10}};
    if (o.templateName == "Magnet") o.set = {{"Magnet.Attracting", true}};
    level.objects.push_back(o);
  }
  return level;
}

// Base64 with "-" and "_" and no "=" padding. Three bytes make four characters; a last single byte
// makes two and a last pair makes three. The single byte 0xFF gives indices 63 and 48, "_w".
std::string Base64Url(const std::string& bytes) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Where char is signed, a byte above 127 would widen to a negative number and set bits that
    // belong to other characters; the cast prevents that.
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    for (size_t k = 0; k < 4 && k <= bytes.size() - i; ++k) out += a[(v >> (18 - 6 * k)) & 63];
  }
  return out;
}

// A code of any text, packed as the game packs its own.
std::string CodeOf(const std::string& text) {
  // size goes in as the room available and comes out as the length used. The resize below cuts the
  // spare zero bytes, which would otherwise end up in the code.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
            static_cast<uLong>(text.size()), 9);
  packed.resize(size);
  return "1" + Base64Url(packed);
}

TEST(ShareCode, ALevelOfSixtyObjectsFitsInFourKilobytesOfUrlSafeCharactersAndComesBackWhole) {
  const Level level = SixtyObjects();
  const std::string code = editor::EncodeShareCode(level);
  EXPECT_LE(code.size(), 4096u);
  EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return std::isalnum(c) || c == '-' || c == '_'; }))
      << code;
  EXPECT_EQ(code[0], '1');
  std::string error;
  auto back = editor::DecodeShareCode(code, error);
  ASSERT_TRUE(back) << error;
  // Must hold before the loop, which indexes 60 objects.
  ASSERT_EQ(back->objects.size(), 60u);
  for (size_t i = 0; i < 60; ++i) {
    EXPECT_EQ(back->objects[i].name, level.objects[i].name);
    // Positions travel as whole thousandths, so -3.1 goes as -3100. The double that comes back may
    // differ in its last bits from the one computed here, hence the tolerance.
    EXPECT_NEAR(back->objects[i].x, level.objects[i].x, 1e-9);
    EXPECT_NEAR(back->objects[i].y, level.objects[i].y, 1e-9);
    EXPECT_EQ(back->objects[i].set, level.objects[i].set);
  }
  EXPECT_EQ(back->enemyHitPoints, 3);
  EXPECT_EQ(back->platinum, 4);
}

TEST(ShareCode, AnythingButALevelIsRefusedWithOneLineNamingWhat) {
  const std::string good = editor::EncodeShareCode(SixtyObjects());
  std::string tooMany = "[\"Many\",\"\",3,[2,1,0,0],1,[[\"Enemy\",\"Enemy\",0,5000,0,1000,1000]";
  // 200 of these after the enemy make 201 objects, one over the limit.
  for (int i = 0; i < 200; ++i) tooMany += ",[\"TNT\",\"T" + std::to_string(i) + "\",0,3000,0,1000,1000]";
  tooMany += "]]";
  // Left open after the enemy and a comma: a case adds one object and the closing "]]", so that
  // object is what gets refused. Its 5000 is a height of 5.
  const std::string one = R"(["L","",3,[2,1,0,0],1,[["Enemy","Enemy",0,5000,0,1000,1000],)";
  struct Case {
    std::string code, says;
  } cases[] = {
      {"", "empty"},
      {"2" + good.substr(1), "another version"},
      {"1abc$def", "characters no code has"},
      {good.substr(0, good.size() / 2), "cut short"},
      {std::string(20000, 'A'), "longer than"},
      {CodeOf(std::string(2 << 20, ' ')), "unpacks to more than"},  // a bomb: 2 MB from a few KB
      {CodeOf("{\"objects\": 1}"), "not a level"},
      {CodeOf(std::string(5000, '[')), "nest deeper"},
      {CodeOf(tooMany), "a level holds at most 200"},
      {CodeOf(one + R"(["Dragon","D",0,3000,0,1000,1000]]])"), "template \"Dragon\" is not one a level may place"},
      {CodeOf(one + R"(["TNT","T",0,1000000000,0,1000,1000]]])"), "T: position y"},
      {CodeOf(one + R"(["TNT","T",0,3000,0,1000,30000]]])"), "T: scale y"},
      {CodeOf(one + R"(["TNT","Enemy",0,3000,0,1000,1000]]])"), "two objects share the name"},
      {CodeOf(one + R"(["WoodenCrate","C",0,3000,0,1000,1000,{"WoodenCrateDestoy.GoldAmmount":1e300}]]])"),
       "GoldAmmount: expected a whole number"},
      {CodeOf(one + R"(["WoodenCrate","C",0,3000,0,1000,1000,{"SpriteRenderer.sprite":"X"}]]])"),
       "not a setting a level may give"},
      {CodeOf(one + R"(["Cart","C",0,3000,0,1000,1000,{"Cart.PointA":"Nowhere"}]]])"),
       "the name of another object"},
      {CodeOf(R"(["L","",3,[2,1,0,0],1,[]])"), "exactly one Enemy"},
      {CodeOf(R"(["L","",99,[2,1,0,0],1,[["Enemy","Enemy",0,5000,0,1000,1000]]])"), "shots"},
  };
  // The cases go from the outside in: the line itself, the packed data, the JSON, then the rules
  // of a level. The 20000 "A"s lack the leading "1" as well, yet must be refused for their length,
  // so length is judged before the version.
  for (const Case& c : cases) {
    // Declared anew for each case, so the text of an earlier refusal cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(editor::DecodeShareCode(c.code, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "wanted \"" << c.says << "\", got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The bound holds for the huge inputs too, so a message cannot quote its input whole.
    EXPECT_LE(error.size(), 300u) << error;
  }
}

}  // namespace
