// Test-only components for the engine tests: one that records every hook it
// receives, one with a setting of every kind, one with a required reference
// and one with operations and class-wide fields for the runner.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace probe {

// Everything the probes saw, in order, as "Object:hook".
struct Events {
  static std::vector<std::string>& List();
  static void Add(const std::string& e) { List().push_back(e); }
  static void Clear() { List().clear(); }
  // Every event but physics steps, whose number depends on the frame length.
  static std::vector<std::string> Seen();
  // The events of one object but physics steps, without the object's name.
  static std::vector<std::string> Of(const std::string& object);
  static int Count(const std::string& e);
};

class ProbeHooks : public engine::Component {
 public:
  // Runs on every hook after it is recorded; tests act through it.
  static inline std::function<void(ProbeHooks&, const std::string& hook)> OnHook;
  std::string label;  // empty: the object's name, read at created

  // Records "destroyed" for components that were created: a failed load
  // drops components that never heard of created.
  ~ProbeHooks() override;
  void created() override {
    wasCreated_ = true;
    record("created");
  }
  void start() override { record("start"); }
  void frame() override { record("frame"); }
  void physicsStep() override { record("physicsStep"); }
  static void Describe(engine::ClassBuilder<ProbeHooks>& c) { c.setting("label", &ProbeHooks::label); }

 private:
  void record(const std::string& hook);
  bool wasCreated_ = false;
};

class ProbeSettings : public engine::Component {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string text;
  engine::Vec2 size;
  engine::Vec3 place;
  engine::ObjectRef target;
  engine::Ref<ProbeHooks> hooks;
  engine::TemplateRef spawnable;
  engine::SpriteRef sprite;
  engine::SoundRef sound;
  std::vector<int> list;
  engine::Json extra;
  int level = 0;  // 0..99
  int countAtCreated = -1;

  void created() override { countAtCreated = count; }
  static void Describe(engine::ClassBuilder<ProbeSettings>& c) {
    c.setting("count", &ProbeSettings::count)
        .setting("speed", &ProbeSettings::speed)
        .setting("flag", &ProbeSettings::flag)
        .setting("text", &ProbeSettings::text)
        .setting("size", &ProbeSettings::size)
        .setting("place", &ProbeSettings::place)
        .setting("target", &ProbeSettings::target)
        .setting("hooks", &ProbeSettings::hooks)
        .setting("spawnable", &ProbeSettings::spawnable)
        .setting("sprite", &ProbeSettings::sprite)
        .setting("sound", &ProbeSettings::sound)
        .setting("list", &ProbeSettings::list)
        .setting("extra", &ProbeSettings::extra)
        .setting("level", &ProbeSettings::level)
        .range(0, 99);
  }
};

class ProbeNeeds : public engine::Component {
 public:
  engine::ObjectRef target;
  static void Describe(engine::ClassBuilder<ProbeNeeds>& c) { c.setting("target", &ProbeNeeds::target).required(); }
};

// Operations for bindings and the runner; its class-wide fields show in dumps.
class ProbeOps : public engine::Component {
 public:
  static inline int Hits = 0;
  static inline int LastArg = 0;
  static inline float Ratio = 0.5f;
  static inline std::string Word = "none";
  static inline std::vector<bool> Flags = std::vector<bool>(3, false);
  static inline std::vector<int> Numbers;
  static inline float Drawn = 0;  // last engine.random draw

  int ownHits = 0;
  bool drawEveryFrame = false;

  void Hit() { ++ownHits, ++Hits; }
  void Add(int n) { LastArg = n, Hits += n; }
  void frame() override {
    if (drawEveryFrame) Drawn = engine().random(0, 1);
  }
  static void Bump() { ++Hits; }
  static void Say(std::string w) { Word = std::move(w); }

  static void Describe(engine::ClassBuilder<ProbeOps>& c) {
    c.setting("drawEveryFrame", &ProbeOps::drawEveryFrame)
        .operation("Hit", &ProbeOps::Hit)
        .operation("Add", &ProbeOps::Add)
        .classField("Hits", &ProbeOps::Hits)
        .classField("LastArg", &ProbeOps::LastArg)
        .classField("Ratio", &ProbeOps::Ratio)
        .classField("Word", &ProbeOps::Word)
        .classField("Flags", &ProbeOps::Flags)
        .classField("Numbers", &ProbeOps::Numbers)
        .classField("Drawn", &ProbeOps::Drawn)
        .classOperation("Bump", &ProbeOps::Bump)
        .classOperation("Say", &ProbeOps::Say);
  }
};

// A scene document with the given top-level nodes.
inline engine::Json Scene(engine::Json objects) { return {{"objects", std::move(objects)}}; }

// A node with a ProbeHooks component, and `extra` keys (position, children...).
inline engine::Json Hooked(const std::string& name, engine::Json extra = engine::Json::object()) {
  engine::Json node = {{"name", name}, {"components", {{{"type", "ProbeHooks"}}}}};
  node.update(extra);
  return node;
}

// A test on the probes: their journal starts empty and no hook acts.
class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events::Clear();
    ProbeHooks::OnHook = nullptr;
  }
  void TearDown() override { ProbeHooks::OnHook = nullptr; }
};

// Loads a fixture scene; fails the test with the loader's errors.
::testing::AssertionResult Load(engine::Engine& e, const engine::Json& scene);

// A content folder in a fresh temporary directory, removed at the end.
class TempContent {
 public:
  TempContent();
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;
  const std::string& folder() const { return folder_; }
  // Writes a file below the folder (sub-folders are created).
  void write(const std::string& relative, const std::string& text) const;
  void writeJson(const std::string& relative, const engine::Json& json) const { write(relative, json.dump(2)); }

 private:
  std::string folder_;
};

}  // namespace probe
