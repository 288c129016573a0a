/*
 * Checks bindings when settings are read and runs them later by name. Parsing settles the class,
 * operation, argument and target in that order and stops at the first mismatch. Running looks the
 * names up in the registry again, and a failure becomes a log line while the remaining bindings
 * still run. An empty target id marks a binding as class-wide.
 */
#include "platform/Binding.h"

#include <optional>

#include "platform/Log.h"
#include "platform/Object.h"

namespace engine {

bool ParseSetting(const Json& v, Binding& out, SettingContext& ctx) {
  if (!v.is_object() || !v.contains("call") || !v["call"].is_string()) {
    ctx.error("a binding is {\"target\": path, \"call\": \"Class.Operation\", \"arg\": optional}");
    return false;
  }
  std::string call = v["call"].get<std::string>();
  auto dot = call.find('.');
  if (dot == std::string::npos) {
    ctx.error("\"call\" must be \"Class.Operation\", not \"" + call + "\"");
    return false;
  }
  // Split at the first dot: "Shooting.Fire" gives class "Shooting" and operation "Fire", and any
  // further dot stays in the operation name.
  out.className = call.substr(0, dot);
  out.operation = call.substr(dot + 1);
  const ComponentClass* cls = Registry::Get().find(out.className);
  if (!cls) {
    ctx.error("no class named \"" + out.className + "\"");
    return false;
  }
  bool classWide = !v.contains("target");
  // Empty means no such operation was found; otherwise it tells whether an argument is required.
  // Without a "target" key only class-wide operations are searched, so an operation that needs a
  // component is rejected.
  std::optional<bool> takesArg;
  if (classWide) {
    if (const auto* op = cls->classOperation(out.operation)) takesArg = op->takesArg;
  } else if (const auto* op = cls->operation(out.operation)) {
    takesArg = op->takesArg;
  }
  if (!takesArg) {
    ctx.error(out.className + " has no " + (classWide ? "class-wide " : "") + "operation \"" + out.operation + "\"");
    return false;
  }
  // The argument must be present exactly when the operation takes one. Only the key is tested, so
  // "arg": null counts as present.
  if (*takesArg != v.contains("arg")) {
    ctx.error(call + (*takesArg ? " needs an \"arg\"" : " takes no \"arg\""));
    return false;
  }
  out.arg.value = v.contains("arg") ? v["arg"] : Json();
  if (!classWide) {
    if (!v["target"].is_string()) {
      ctx.error("\"target\" must be an object path");
      return false;
    }
    out.target = ctx.findObject(v["target"].get<std::string>());
    if (!out.target) return false;
    if (!out.target.get()->componentByClass(out.className)) {
      ctx.error("object \"" + v["target"].get<std::string>() + "\" has no " + out.className);
      return false;
    }
  }
  return true;
}

bool InvokeOperation(Object& target, const std::string& className, const std::string& operation, const Arg& arg,
                     std::string& why) {
  Component* c = target.componentByClass(className);
  const ComponentClass* cls = Registry::Get().find(className);
  const OperationInfo* op = cls ? cls->operation(operation) : nullptr;
  if (!c || !op) {
    // When both are missing, the component is the one reported.
    why = !c ? target.path() + " has no component " + className : className + " has no operation " + operation;
    return false;
  }
  return op->invoke(*c, arg, why);
}

bool InvokeClassOperation(const std::string& className, const std::string& operation, const Arg& arg,
                          std::string& why) {
  const ComponentClass* cls = Registry::Get().find(className);
  const ClassOperationInfo* op = cls ? cls->classOperation(operation) : nullptr;
  if (!op) {
    why = "no class-wide operation " + className + "." + operation;
    return false;
  }
  return op->invoke(arg, why);
}

void RunBindings(const std::vector<Binding>& bindings) {
  for (const auto& b : bindings) {
    std::string why;
    // Stays true when the target has an id but no live object: neither branch runs and nothing is
    // logged.
    bool ok = true;
    if (b.target.id().empty()) {
      ok = InvokeClassOperation(b.className, b.operation, b.arg, why);
    } else if (Object* o = b.target.get()) {
      ok = InvokeOperation(*o, b.className, b.operation, b.arg, why);
    }
    if (!ok) Log::Write("binding " + b.className + "." + b.operation + ": " + why);
  }
}

}  // namespace engine
