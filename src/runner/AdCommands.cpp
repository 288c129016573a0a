/*
 * Adds the runner's advert command on top of a scripted service, so a script decides when a
 * placement is ready and how an advert ends.
 */
#include "runner/AdCommands.h"

#include <memory>

#include "runner/Runner.h"
#include "platform/Engine.h"
#include "platform/ads/ScriptedAdService.h"

namespace runner {

namespace {

// The three results go by digit or by word; an unknown word returns false and leaves `result` as
// it was.
bool ParseResult(const std::string& word, int& result) {
  const std::pair<const char*, int> names[] = {
      {"0", 0}, {"1", 1}, {"2", 2}, {"failed", 0}, {"skipped", 1}, {"finished", 2}};
  for (const auto& [name, value] : names)
    if (word == name) return result = value, true;
  return false;
}

}  // namespace

void AddAdCommands(Runner& runner, engine::Engine& engine) {
  // A service set earlier is kept, even one of another type; the command then refuses to run.
  if (!engine.ads()) engine.setAds(std::make_unique<engine::ScriptedAdService>());
  runner.addCommand(
      "ad", "ad ready PLACEMENT | ad finish PLACEMENT RESULT | ad error MESSAGE",
      [&engine](const std::vector<std::string>& a, std::string& why) {
        auto* ads = dynamic_cast<engine::ScriptedAdService*>(engine.ads());
        // Looked up on each call, so a service replaced later is noticed.
        if (!ads) return why = "the advert service is not driven by the runner", false;
        const std::string verb = a.empty() ? "" : a[0];
        if (verb == "ready" && a.size() == 2) {
          ads->makeReady(a[1]);
          return true;
        }
        if (verb == "finish" && a.size() == 3) {
          int result = 0;
          if (!ParseResult(a[2], result)) return why = "RESULT is 0 (failed), 1 (skipped) or 2 (finished)", false;
          return ads->finish(a[1], result, why);
        }
        // MESSAGE is one word here, so a message with spaces needs quotes.
        if (verb == "error" && a.size() == 2) {
          ads->fail(a[1]);
          return true;
        }
        why = "expected ad ready PLACEMENT, ad finish PLACEMENT RESULT or ad error MESSAGE";
        return false;
      });
}

}  // namespace runner
