// A binding of an input (a button's click, press or release) to a public
// operation of a component, with an optional argument:
//   {"target": "Canvas/Fire", "call": "Shooting.Fire"}
//   {"target": "Aim", "call": "MoveAim.StartMoving", "arg": -1}
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"

namespace engine {

struct Binding {
  ObjectRef target;
  std::string className;
  std::string operation;
  Arg arg;
};

bool ParseSetting(const Json& v, Binding& out, SettingContext& ctx);

// Runs "Class.Operation" on the component of that class on `target`.
// Returns false with a reason when there is no such component or operation.
bool InvokeOperation(Object& target, const std::string& className, const std::string& operation, const Arg& arg,
                     std::string& why);
// Runs a class-wide "Class.Operation".
bool InvokeClassOperation(const std::string& className, const std::string& operation, const Arg& arg,
                          std::string& why);
// Runs every binding; a binding whose target is gone does nothing.
void RunBindings(const std::vector<Binding>& bindings);

}  // namespace engine
