/*
 * Keeps one process-wide table of component classes, filled through add and read by name or by C++
 * type, and converts values between JSON and C++. Values come in by two families of overloads:
 * ParseSetting reports failures to a SettingContext and can resolve objects and content through
 * it, while JsonToField needs no context and hands its reason back as text. Whole-number, boolean
 * and string settings pass through JsonToField, so both families judge them alike. On the way out,
 * references become a path or a name and floats become short decimals.
 */
#include "platform/Registry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine {

// Built on the first call, so registrations that run as static initialisers in other source files
// find it ready in whatever order they start.
Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

// A name added again yields the entry it already has and is not listed twice in order_. Map
// entries do not move when others are inserted, so the returned reference stays good while more
// classes register.
ComponentClass& Registry::add(const std::string& name) {
  auto [it, inserted] = classes_.try_emplace(name);
  if (inserted) {
    it->second.name = name;
    order_.push_back(name);
  }
  return it->second;
}

bool RefersInto(const ObjectRef& r, const Engine& engine) { return r.engine() == &engine; }

// The name only finds candidates; the definition must match too, so a same-named item in another
// engine's content does not count. The base reference does not tell its kind here, hence the three
// lookups.
bool RefersInto(const ContentRef& r, const Engine& engine) {
  if (!r) return false;
  const Content& c = engine.content();
  return c.findTemplate(r.name).def == r.def || c.findSprite(r.name).def == r.def || c.findSound(r.name).def == r.def;
}

Json ReferenceToJson(const ObjectRef& r) {
  const Object* o = r.get();
  return o ? Json(o->path()) : Json(nullptr);
}

Json ReferenceToJson(const ContentRef& r) { return r ? Json(r.name) : Json(nullptr); }

const ComponentClass* Registry::find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

const std::string& Registry::nameOf(const std::type_info& type) const {
  // Gives an unbound type something to return by reference that outlives the call.
  static const std::string none;
  auto it = names_.find(std::type_index(type));
  return it == names_.end() ? none : it->second;
}

// The result points into the vector, so it holds only until that vector grows or goes away. With
// duplicate names the first one wins.
template <class V>
static const V* FindByName(const std::vector<V>& v, const std::string& n) {
  for (const auto& x : v)
    if (x.name == n) return &x;
  return nullptr;
}
const SettingInfo* ComponentClass::setting(const std::string& n) const { return FindByName(settings, n); }
const OperationInfo* ComponentClass::operation(const std::string& n) const { return FindByName(operations, n); }
const ClassFieldInfo* ComponentClass::field(const std::string& n) const { return FindByName(fields, n); }
const ClassOperationInfo* ComponentClass::classOperation(const std::string& n) const {
  return FindByName(classOperations, n);
}

// ---------------------------------------------------------------- settings

// Plain values: the same checks as class-wide fields.
template <class V>
static bool ParsePlain(const Json& v, V& out, SettingContext& ctx) {
  std::string why;
  if (JsonToField(v, out, why)) return true;
  ctx.error(why);
  return false;
}

bool ParseSetting(const Json& v, int& out, SettingContext& ctx) { return ParsePlain(v, out, ctx); }

bool ParseSetting(const Json& v, float& out, SettingContext& ctx) {
  if (v.is_number() && std::isfinite(v.get<double>())) {
    out = v.get<float>();
    return true;
  }
  ctx.error("expected a number");
  return false;
}

bool ParseSetting(const Json& v, bool& out, SettingContext& ctx) { return ParsePlain(v, out, ctx); }
bool ParseSetting(const Json& v, std::string& out, SettingContext& ctx) { return ParsePlain(v, out, ctx); }

// `out` needs room for `max` numbers. Entries the array does not reach keep the caller's value:
// [1, 2] read as a Vec3 leaves z at 0. A failure can leave `out` half written, so callers pass a
// local array.
static bool ParseNumbers(const Json& v, float* out, size_t min, size_t max) {
  if (!v.is_array() || v.size() < min || v.size() > max) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

bool ParseSetting(const Json& v, Vec2& out, SettingContext& ctx) {
  float f[2] = {0, 0};
  if (!ParseNumbers(v, f, 2, 2)) {
    ctx.error("expected [x, y]");
    return false;
  }
  out = {f[0], f[1]};
  return true;
}

bool ParseSetting(const Json& v, Vec3& out, SettingContext& ctx) {
  float f[3] = {0, 0, 0};
  if (!ParseNumbers(v, f, 2, 3)) {
    ctx.error("expected [x, y] or [x, y, z]");
    return false;
  }
  out = {f[0], f[1], f[2]};
  return true;
}

bool ParseSetting(const Json& v, ObjectRef& out, SettingContext& ctx) {
  if (v.is_null()) {
    out = {};
    return true;
  }
  if (!v.is_string()) {
    ctx.error("expected an object path");
    return false;
  }
  out = ctx.findObject(v.get<std::string>());
  // An empty path counts as success even with no object behind it; any other path must find one.
  return out || v.get<std::string>().empty();
}

template <class R>
static bool ParseContent(const Json& v, R& out, SettingContext& ctx, const char* kind, R (Content::*find)(const std::string&) const) {
  if (v.is_null()) {
    out = {};
    return true;
  }
  if (!v.is_string()) {
    ctx.error(std::string("expected the name of a ") + kind);
    return false;
  }
  // `out` is overwritten before the check, so an unknown name leaves the reference empty instead
  // of keeping its old target.
  out = (ctx.content().*find)(v.get<std::string>());
  if (!out) {
    ctx.error(std::string("no ") + kind + " named \"" + v.get<std::string>() + "\"");
    return false;
  }
  return true;
}

bool ParseSetting(const Json& v, TemplateRef& out, SettingContext& ctx) {
  return ParseContent(v, out, ctx, "template", &Content::findTemplate);
}
bool ParseSetting(const Json& v, SpriteRef& out, SettingContext& ctx) {
  return ParseContent(v, out, ctx, "sprite", &Content::findSprite);
}
bool ParseSetting(const Json& v, SoundRef& out, SettingContext& ctx) {
  return ParseContent(v, out, ctx, "sound", &Content::findSound);
}
bool ParseSetting(const Json& v, Json& out, SettingContext&) {
  out = v;
  return true;
}

// ---------------------------------------------------------------- class-wide fields and arguments

Json FloatToJson(float f) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(f)) return Json(nullptr);
  char text[32];
  double d = f;
#if defined(__cpp_lib_to_chars)
  // Goes through text because widening the float directly would expose its rounding: 0.1f would
  // show as 0.10000000149, whereas its shortest text "0.1" reads back as the double 0.1.
  auto written = std::to_chars(text, text + sizeof text, f);
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, d);
#else
  // No floating-point to_chars here (the web build's libc++): the fewest
  // digits that read back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits identify any float, so the loop ends with a faithful text. 0.1f
    // stops at one digit; 1.0f/3 needs eight, 0.33333334.
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(text, nullptr) == f) break;
  }
  d = std::strtod(text, nullptr);
#endif
  return Json(d);
}

Arg Arg::FromText(const std::string& text) {
  Arg a;
  if (text.empty()) return a;
  // Parsing without exceptions marks bad text as discarded. So 12 becomes a number and hello a
  // string, while a string argument made of digits needs its own quotes: "12".
  Json parsed = Json::parse(text, nullptr, false);
  a.value = parsed.is_discarded() ? Json(text) : parsed;  // bare words are strings
  return a;
}

bool JsonToField(const Json& v, int& out, std::string& why) {
  // Compared as long long before narrowing, so 3000000000 is refused instead of wrapping. A number
  // written as 3.0 is not an integer to the JSON library and is refused too.
  if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
      v.get<long long>() <= std::numeric_limits<int>::max()) {
    out = v.get<int>();
    return true;
  }
  why = "expected a whole number";
  return false;
}
bool JsonToField(const Json& v, float& out, std::string& why) {
  if (v.is_number()) {
    out = v.get<float>();
    return true;
  }
  why = "expected a number";
  return false;
}
bool JsonToField(const Json& v, bool& out, std::string& why) {
  if (v.is_boolean()) {
    out = v.get<bool>();
    return true;
  }
  why = "expected true or false";
  return false;
}
bool JsonToField(const Json& v, std::string& out, std::string& why) {
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  why = "expected a string";
  return false;
}
bool JsonToField(const Json& v, std::optional<std::string>& out, std::string& why) {
  if (v.is_null()) {
    out.reset();
    return true;
  }
  std::string s;
  if (!JsonToField(v, s, why)) return false;
  out = s;
  return true;
}
template <class E>
static bool ArrayField(const Json& v, std::vector<E>& out, std::string& why) {
  if (!v.is_array() || v.size() > 1000000) {
    why = "expected an array";
    return false;
  }
  // Filled aside and moved in at the end, so one bad element leaves the field as it was.
  std::vector<E> items;
  for (const auto& x : v) {
    // A separate variable is needed because an element of std::vector<bool> cannot bind to the
    // bool& that JsonToField takes.
    E e{};
    if (!JsonToField(x, e, why)) return false;
    items.push_back(e);
  }
  out = std::move(items);
  return true;
}
bool JsonToField(const Json& v, std::vector<bool>& out, std::string& why) { return ArrayField(v, out, why); }
bool JsonToField(const Json& v, std::vector<int>& out, std::string& why) { return ArrayField(v, out, why); }

}  // namespace engine
