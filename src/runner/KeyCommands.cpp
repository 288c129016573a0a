/*
 * Adds the commands that press, hold and release keys and type text, all through one shared input.
 * The commands also share a set of the key names now held, which lets the runner let go of them
 * later.
 */
#include "runner/KeyCommands.h"

#include <memory>
#include <set>

#include "runner/Runner.h"
#include "platform/window/Input.h"

namespace runner {

void AddKeyCommands(Runner& runner, engine::Engine& engine) {
  // One input for the whole run, so a held key stays held across lines.
  auto input = std::make_shared<engine::Input>(engine);
  auto held = std::make_shared<std::set<std::string>>();
  auto keyCommand = [input, held](const std::string& name, bool press, bool release) {
    return [input, held, name, press, release](const std::vector<std::string>& a, std::string& why) {
      if (a.size() != 1) return why = "expected " + name + " NAME (a key name: Escape, R, Space, Left, ...)", false;
      bool known = true;
      if (press) known = input->deliverKey(a[0], true);
      // An unknown name fails at the press, so no release follows it.
      if (known && release) known = input->deliverKey(a[0], false);
      if (!known) return why = "no key named \"" + a[0] + "\"", false;
      // `key` releases too, so it takes this branch and leaves nothing in the set.
      if (release) held->erase(a[0]);
      else held->insert(a[0]);
      return true;
    };
  };
  // Builds the whole list first: running a keyup line erases from the set, which must not happen
  // during the loop over it.
  runner.addReleaser([held] {
    std::vector<std::string> lines;
    for (const auto& name : *held) lines.push_back("keyup " + LineWord(name));
    return lines;
  });
  runner.addCommand("key", "key NAME", keyCommand("key", true, true));
  runner.addCommand("keydown", "keydown NAME", keyCommand("keydown", true, false));
  runner.addCommand("keyup", "keyup NAME", keyCommand("keyup", false, true));
  runner.addCommand("type", "type TEXT", [input](const std::vector<std::string>& a, std::string& why) {
    if (a.empty()) return why = "expected type TEXT (the characters typed; Backspace and Return are keys)", false;
    std::string text;
    // Words are rejoined with one space each, so runs of spaces survive only inside quotes.
    for (const auto& word : a) text += (text.empty() ? "" : " ") + word;
    input->deliverText(text);
    return true;
  });
}

}  // namespace runner
