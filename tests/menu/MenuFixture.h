// Shared by the menu and advert tests: a temporary data folder for the save
// file, fixture scenes written as JSON, and sprites for the settings to name.
#pragma once

#include "support/DataFolderTest.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/PlayerData.h"
#include "state/PlayerDataFormat.h"

namespace game::menutest {

namespace fs = std::filesystem;
using engine::Json;

// Gives the engine the scripted advert service of headless runs, for the test to drive.
inline engine::ScriptedAdService* InstallScriptedAds(engine::Engine& e) {
  auto service = std::make_unique<engine::ScriptedAdService>();
  engine::ScriptedAdService* ads = service.get();
  e.setAds(std::move(service));
  return ads;
}

// A box sprite under each name, so SpriteRef settings resolve.
inline void AddSprites(engine::Engine& e, std::initializer_list<const char*> names) {
  for (const char* n : names) e.content().addSprite(n, Json{{"shape", "box"}, {"size", {1, 1}}});
}

// Loads a scene given as JSON text; fails the test with the loader's errors.
inline void LoadScene(engine::Engine& e, const std::string& text) {
  std::vector<std::string> errors;
  bool ok = e.loadSceneJson(Json::parse(text), "fixture", &errors);
  std::string all;
  for (const auto& x : errors) all += x + "\n";
  ASSERT_TRUE(ok) << all;
}

// The loader's errors for a scene that should not load.
inline std::vector<std::string> LoadErrors(engine::Engine& e, const std::string& text) {
  std::vector<std::string> errors;
  EXPECT_FALSE(e.loadSceneJson(Json::parse(text), "fixture", &errors));
  return errors;
}

inline bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

template <class T> T& Get(engine::Engine& e, const std::string& path) {
  engine::Object* o = e.find(path);
  if (!o) throw std::runtime_error("no object at " + path);
  T* c = o->component<T>();
  if (!c) throw std::runtime_error(path + " lacks the component");
  return *c;
}

inline std::string SpriteOf(engine::Engine& e, const std::string& path) { return Get<engine::Image>(e, path).sprite.name; }
inline std::string OverrideOf(engine::Engine& e, const std::string& path) {
  return Get<engine::Image>(e, path).overrideSprite.name;
}
inline std::string TextOf(engine::Engine& e, const std::string& path) { return Get<engine::Text>(e, path).text; }
inline bool Interactable(engine::Engine& e, const std::string& path) { return Get<engine::Button>(e, path).interactable; }
inline void Click(engine::Engine& e, const std::string& path) { Get<engine::Button>(e, path).click(); }
inline bool Active(engine::Engine& e, const std::string& path) {
  engine::Object* o = e.find(path);
  return o && o->active();
}

// Points the save system at a fresh temporary folder for one test.
class MenuTest : public testsupport::DataFolderTest {
 protected:
  bool SaveFileExists() const { return fs::exists(SaveFile()); }
  // The record the save file holds, decoded without the Controller.
  std::optional<PlayerData> FileRecord() const {
    std::ifstream in(SaveFile(), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    return DecodePlayerData(bytes, why);
  }
  void WriteFile(const PlayerData& d) const {
    auto bytes = EncodePlayerData(d, kPlayerDataLibraryName);
    std::ofstream out(SaveFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A content folder whose scene list has `count` entries: the scenes given,
  // and empty scenes at the other indexes.
  std::string WriteContent(int count, const std::map<int, Json>& scenes) const {
    fs::path folder = dir_ / "content";
    fs::create_directories(folder / "scenes");
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
      std::string file = "scenes/" + std::to_string(i) + ".json";
      auto it = scenes.find(i);
      std::ofstream(folder / file) << (it == scenes.end() ? Json{{"objects", Json::array()}} : it->second).dump();
      list.push_back(file);
    }
    std::ofstream(folder / "scenes.json") << Json{{"scenes", list}}.dump();
    return folder.string();
  }
};

}  // namespace game::menutest
