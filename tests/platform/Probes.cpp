/*
 * Keeps the event log of the engine tests, registers their components, and provides fixture scenes
 * and temporary content folders. ProbeHooks sends its hooks through record, which appends
 * "label:hook" to the log and then calls OnHook; Seen, Of and Count read the log back. The log is
 * one list for the whole process, so a test has to clear it before it relies on the contents.
 */
#include "Probes.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>

namespace probe {

namespace fs = std::filesystem;

std::vector<std::string>& Events::List() {
  static std::vector<std::string> list;
  return list;
}

static bool IsStep(const std::string& e) {
  const std::string step = ":physicsStep";
  // The size check comes first because the unsigned subtraction would wrap for a string shorter
  // than the suffix.
  return e.size() >= step.size() && e.compare(e.size() - step.size(), step.size(), step) == 0;
}

std::vector<std::string> Events::Seen() {
  std::vector<std::string> out;
  for (const auto& e : List())
    if (!IsStep(e)) out.push_back(e);
  return out;
}

std::vector<std::string> Events::Of(const std::string& object) {
  std::vector<std::string> out;
  // The colon keeps "Box" from also matching "Box2:start".
  const std::string prefix = object + ":";
  for (const auto& e : List())
    if (e.rfind(prefix, 0) == 0 && !IsStep(e)) out.push_back(e.substr(prefix.size()));
  return out;
}

int Events::Count(const std::string& e) { return static_cast<int>(std::count(List().begin(), List().end(), e)); }

ProbeHooks::~ProbeHooks() {
  // Uses the label stored at created and leaves OnHook out, so nothing here needs the object.
  if (wasCreated_) Events::Add(label + ":destroyed");
}

void ProbeHooks::record(const std::string& hook) {
  if (label.empty()) label = object().name();
  Events::Add(label + ":" + hook);
  if (OnHook) OnHook(*this, hook);
}

TRICKSHOT_COMPONENT(ProbeHooks);
TRICKSHOT_COMPONENT(ProbeSettings);
TRICKSHOT_COMPONENT(ProbeNeeds);
TRICKSHOT_COMPONENT(ProbeOps);

::testing::AssertionResult Load(engine::Engine& e, const engine::Json& scene) {
  std::vector<std::string> errors;
  if (e.loadSceneJson(scene, "fixture.json", &errors)) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "the fixture did not load:";
  for (const auto& x : errors) failure << "\n  " << x;
  return failure;
}

TempContent::TempContent() {
  std::string pattern = (fs::temp_directory_path() / "trickshot-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the name is copied to folder_ only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  folder_ = pattern;
}

TempContent::~TempContent() {
  std::error_code ec;
  // The error_code overload reports failure without throwing a filesystem_error out of the
  // destructor.
  fs::remove_all(folder_, ec);
}

void TempContent::write(const std::string& relative, const std::string& text) const {
  fs::path p = fs::path(folder_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace probe
