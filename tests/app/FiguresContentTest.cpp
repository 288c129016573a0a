// The figures and objects of the game's content, read from the real files:
// every gun and skin has a drawing of its own, every gun a muzzle flash and a
// grip where the hand holds it, and the gems differ by shape, not by colour
// alone, on the board as in the levels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "objects/GemLook.h"
#include "platform/Content.h"
#include "platform/drawing/SpriteShape.h"

namespace {

engine::Content& GameContent() {
  static engine::Content content = [] {
    engine::Content c;
    c.loadFolder(std::string(TRICKSHOT_SOURCE_DIR) + "/content");
    return c;
  }();
  return content;
}

const engine::Json* Component(const engine::Json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const auto& c : object["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The drawing of a sprite, which must exist, parse cleanly and show something.
engine::SpriteShape Drawing(const std::string& sprite) {
  engine::SpriteRef ref = GameContent().findSprite(sprite);
  if (!ref) {
    ADD_FAILURE() << "no sprite " << sprite;
    return {};
  }
  engine::SpriteShape shape = engine::ParseSpriteShape(*ref.def);
  EXPECT_TRUE(shape.errors.empty()) << sprite << ": " << shape.errors[0];
  EXPECT_TRUE(!shape.parts.empty() || !shape.motion.particles.empty()) << sprite << " draws nothing";
  return shape;
}

std::string SpriteOf(const std::string& templ) {
  engine::TemplateRef t = GameContent().findTemplate(templ);
  if (!t) return "";
  const engine::Json* r = Component(*t.def, "SpriteRenderer");
  return r ? r->value("sprite", "") : "";
}

TEST(FiguresContent, EveryGunHasItsOwnDrawingAndMuzzleFlash) {
  engine::TemplateRef shooter = GameContent().findTemplate("Shooter");
  ASSERT_TRUE(shooter);
  const engine::Json* weapon = nullptr;
  for (const auto& child : (*shooter.def)["children"])
    if (!weapon) weapon = Component(child, "PlayerWeapon");
  ASSERT_TRUE(weapon);
  std::set<std::string> guns, flashes;
  for (auto it = weapon->begin(); it != weapon->end(); ++it) {
    if (it.key().find("Prefab") == std::string::npos) continue;
    const std::string gun = it.value();
    SCOPED_TRACE(gun);
    const std::string sprite = SpriteOf(gun);
    Drawing(sprite);
    guns.insert(sprite);
    // The flash: a spawned effect, or a burst the gun's own shot throws as it leaves.
    const engine::Json& def = *GameContent().findTemplate(gun).def;
    std::string flash;
    for (const auto& c : def["components"]) {
      if (c.contains("gunFirePrefab")) flash = SpriteOf(c["gunFirePrefab"]);
      else if (c.contains("bulletPrefab") && flash.empty()) {
        engine::SpriteShape shot = Drawing(SpriteOf(c["bulletPrefab"]));
        if (!shot.motion.particles.empty()) flash = shot.motion.particles[0].sprite;
      }
    }
    ASSERT_FALSE(flash.empty()) << "no muzzle flash";
    Drawing(flash);
    flashes.insert(flash);
  }
  EXPECT_EQ(guns.size(), 12u) << "twelve guns, twelve drawings";
  EXPECT_EQ(flashes.size(), 12u) << "twelve guns, twelve flashes";
}

TEST(FiguresContent, EverySkinShowsOnTheShooterWithAnArmToTheGun) {
  engine::TemplateRef kit = GameContent().findTemplate("LevelKit");
  ASSERT_TRUE(kit);
  const engine::Json* player = nullptr;
  for (const auto& child : (*kit.def)["children"])
    if (child.value("name", "") == "Player") player = &child;
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->contains("children"));
  for (const engine::Json* figure : {player, &(*player)["children"][0]}) {
    SCOPED_TRACE(figure->value("name", ""));
    const engine::Json* animator = Component(*figure, "Animator");
    ASSERT_TRUE(animator);
    EXPECT_EQ((*animator)["parameter"], "ActiveSkin");
    ASSERT_TRUE(Component(*figure, "Skin")) << "the skin reaches this figure too";
    std::set<int> ids;
    std::set<std::string> sprites;
    for (const auto& s : (*animator)["states"]) {
      ids.insert(s["value"].get<int>());
      sprites.insert(s["sprite"].get<std::string>());
      Drawing(s["sprite"]);
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(sprites.size(), 8u);
  }
}

// A body outline's corners and how much of its box it fills: two gems of one
// outline could only be told apart by colour.
struct Outline {
  size_t corners = 0;
  float fill = 0;
};
Outline OutlineOf(const std::string& sprite) {
  engine::SpriteShape shape = Drawing(sprite);
  if (shape.parts.empty() || shape.parts[0].kind != engine::ShapePart::Kind::Polygon) return {};
  const auto& p = shape.parts[0].points;
  float area = 0, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
    minX = std::min(minX, a.x), maxX = std::max(maxX, a.x), minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
  }
  return {p.size(), std::abs(area) / 2 / ((maxX - minX) * (maxY - minY))};
}

TEST(FiguresContent, GemsDifferByShape) {
  const char* gems[] = {"RedGem", "BlueGem", "GreenGem", "Gem"};
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j) {
      const Outline a = OutlineOf(gems[i]), b = OutlineOf(gems[j]);
      EXPECT_TRUE(a.corners != b.corners || std::abs(a.fill - b.fill) > 0.08f)
          << gems[i] << " and " << gems[j] << " share an outline: " << a.corners << " corners, " << a.fill << " full";
    }
}

bool Inside(const std::vector<engine::Vec2>& p, engine::Vec2 q) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

// The hand closes over the gun's pivot (its object's origin, where it turns),
// so a filled part must be there; and the shot leaves from the barrel's end.
TEST(FiguresContent, EveryGunIsHeldByItsGripAndFiresFromItsMuzzle) {
  const char* guns[] = {"Pistol", "ShotGun", "Revolver", "StarCannon", "M16", "Sniper",
                        "Bazooka", "LaserRifle", "NailStar", "Bass", "WoolBall", "RainbowGun"};
  for (const char* gun : guns) {
    SCOPED_TRACE(gun);
    const engine::SpriteShape shape = Drawing(SpriteOf(gun));
    bool held = false;
    float front = -1e9f;
    for (const auto& part : shape.parts) {
      if (part.kind == engine::ShapePart::Kind::Polygon) {
        held = held || (part.filled && Inside(part.points, {0, 0}));
        for (const auto& p : part.points) front = std::max(front, p.x);
      } else if (part.kind == engine::ShapePart::Kind::Ellipse) {
        front = std::max(front, part.centre.x + part.radii.x);
      }
    }
    EXPECT_TRUE(held) << "nothing to hold at the pivot";
    float muzzle = -1;
    for (const auto& child : (*GameContent().findTemplate(gun).def)["children"])
      if (child.value("name", "") == "FirePoint1") muzzle = child["position"][0].get<float>();
    EXPECT_NEAR(front, muzzle, 0.07f) << "the barrel ends away from where the shot leaves";
  }
}

// The trophies board shows each gem in the cut the level shows it in, and
// every colour of gem in a cut of its own; a gem of a secret or space level
// (an "N" icon) keeps its colour's cut.
TEST(FiguresContent, BoardGemIconsTakeTheLevelGemsShapes) {
  const std::pair<const char*, const char*> level[] = {
      {"Red", "RedGem"}, {"Blue", "BlueGem"}, {"Green", "GreenGem"}, {"Purple", "Gem"}};
  for (const auto& [colour, gem] : level) {
    SCOPED_TRACE(colour);
    const Outline icon = OutlineOf(std::string("IconGem") + colour), cut = OutlineOf(gem);
    EXPECT_EQ(icon.corners, cut.corners);
    EXPECT_NEAR(icon.fill, cut.fill, 0.02f);
  }
  const char* colours[] = {"Red", "Blue", "Green", "Purple", "Brown", "Pink", "Yellow", "Orange", "White"};
  for (size_t i = 0; i < 9; ++i) {
    const Outline a = OutlineOf(std::string("IconGem") + colours[i]);
    const Outline n = OutlineOf(std::string("IconGemN") + colours[i]);
    EXPECT_TRUE(a.corners == n.corners && std::abs(a.fill - n.fill) < 0.01f) << colours[i] << ": the N icon changes the cut";
    for (size_t j = i + 1; j < 9; ++j) {
      const Outline b = OutlineOf(std::string("IconGem") + colours[j]);
      EXPECT_TRUE(a.corners != b.corners || std::abs(a.fill - b.fill) > 0.08f)
          << colours[i] << " and " << colours[j] << " share a cut on the board";
    }
  }
}

// The board's icon of each gem id, as the menu's level buttons name it
// ("LoadButton.GemID" beside "LoadButton.ActiveGem", and so on).
void CollectBoardIcons(const engine::Json& node, std::map<int, std::string>& icons) {
  if (node.is_object() && node.contains("set") && node["set"].is_object()) {
    const engine::Json& set = node["set"];
    for (auto it = set.begin(); it != set.end(); ++it) {
      const std::string& key = it.key();
      if (key.size() < 6 || key.compare(key.size() - 6, 6, ".GemID") != 0) continue;
      const std::string icon = key.substr(0, key.size() - 6) + ".ActiveGem";
      if (set.contains(icon)) icons[it.value().get<int>()] = set[icon].get<std::string>();
    }
  }
  if (node.is_structured())
    for (const auto& child : node) CollectBoardIcons(child, icons);
}

bool HasStar(const engine::SpriteShape& shape) {
  for (size_t i = 1; i < shape.parts.size(); ++i)
    if (shape.parts[i].kind == engine::ShapePart::Kind::Polygon && shape.parts[i].points.size() == 10) return true;
  return false;
}

// A gem in a level (in its crate, out of it, in a post's socket) has the cut
// and colour of its icon on the board, and an N gem its star.
TEST(FiguresContent, EveryGemIsDrawnInTheBoardsCutAndColour) {
  std::ifstream menu(std::string(TRICKSHOT_SOURCE_DIR) + "/content/scenes/Menu.json");
  ASSERT_TRUE(menu);
  std::map<int, std::string> icons;
  CollectBoardIcons(engine::Json::parse(menu), icons);
  ASSERT_EQ(icons.size(), 18u);
  for (const auto& [id, icon] : icons) {
    SCOPED_TRACE("gem " + std::to_string(id) + ", " + icon);
    const std::string sprite(game::GemLook::SpriteName(id));
    ASSERT_FALSE(sprite.empty());
    const Outline board = OutlineOf(icon), level = OutlineOf(sprite);
    EXPECT_EQ(board.corners, level.corners);
    EXPECT_NEAR(board.fill, level.fill, 0.02f);
    const engine::Color a = Drawing(icon).parts[0].fill, b = Drawing(sprite).parts[0].fill;
    EXPECT_LT(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 0.12f) << "another colour";
    EXPECT_EQ(HasStar(Drawing(icon)), HasStar(Drawing(sprite)));
  }
  EXPECT_TRUE(game::GemLook::SpriteName(18).empty());
}

}  // namespace
