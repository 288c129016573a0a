// The registry of component classes: how to create each one, its settings
// (filled by the scene loader), its public operations (bound to buttons and
// called by the runner) and its class-wide fields and operations.
//
// A component class describes itself in a static member:
//   static void Describe(engine::ClassBuilder<AmmoCount>& c) {
//     c.setting("MaxAmmo", &AmmoCount::MaxAmmo);
//     c.operation("AmmoDisplay", &AmmoCount::AmmoDisplay);
//     c.classField("Ammo", &AmmoCount::Ammo);
//   }
// and is registered once in its .cpp: TRICKSHOT_COMPONENT(AmmoCount);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Handle.h"
#include "platform/Object.h"  // ObjectRef::component<T> is defined there

namespace engine {

// Resolves references while settings are filled: object paths are relative to
// the scene root (or the template root inside a template).
class SettingContext {
 public:
  virtual ~SettingContext() = default;
  virtual ObjectRef findObject(const std::string& path) = 0;
  virtual const Content& content() = 0;
  // Records an error for the setting being filled.
  virtual void error(const std::string& what) = 0;
};

// Parsing of one setting value by C++ type. Returns false after reporting.
bool ParseSetting(const Json& v, int& out, SettingContext& ctx);
bool ParseSetting(const Json& v, float& out, SettingContext& ctx);
bool ParseSetting(const Json& v, bool& out, SettingContext& ctx);
bool ParseSetting(const Json& v, std::string& out, SettingContext& ctx);
bool ParseSetting(const Json& v, Vec2& out, SettingContext& ctx);
bool ParseSetting(const Json& v, Vec3& out, SettingContext& ctx);
bool ParseSetting(const Json& v, ObjectRef& out, SettingContext& ctx);
bool ParseSetting(const Json& v, TemplateRef& out, SettingContext& ctx);
bool ParseSetting(const Json& v, SpriteRef& out, SettingContext& ctx);
bool ParseSetting(const Json& v, SoundRef& out, SettingContext& ctx);
bool ParseSetting(const Json& v, Json& out, SettingContext& ctx);

template <class T>
bool ParseSetting(const Json& v, Ref<T>& out, SettingContext& ctx) {
  ObjectRef o;
  if (!ParseSetting(v, o, ctx)) return false;
  if (!o) {
    out = {};
    return true;
  }
  T* c = o.component<T>();
  if (!c) {
    ctx.error("object \"" + v.get<std::string>() + "\" has no component of the expected class");
    return false;
  }
  out = Ref<T>(o, c);
  return true;
}

template <class T>
bool ParseSetting(const Json& v, std::vector<T>& out, SettingContext& ctx) {
  if (!v.is_array()) {
    ctx.error("expected an array");
    return false;
  }
  std::vector<T> items(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    if (!ParseSetting(v[i], items[i], ctx)) return false;
  out = std::move(items);
  return true;
}

// An argument of a bound operation: from a button binding (JSON) or the runner (text).
struct Arg {
  Json value;  // null when absent
  static Arg FromText(const std::string& text);
};

struct SettingInfo {
  std::string name;
  bool required = false;
  std::optional<std::pair<long, long>> range;  // whole-number settings: allowed values
  std::optional<std::pair<double, double>> within;  // every number of the value (a vector's, a list's)
  std::optional<size_t> maxItems;                   // list settings: at most this many items
  std::vector<std::string> oneOf;                   // text settings: the values allowed, when not empty
  bool isReference = false;
  std::function<bool(Component&, const Json&, SettingContext&)> apply;
  std::function<bool(const Component&)> isEmpty;  // for required references
};

struct OperationInfo {
  std::string name;
  bool takesArg = false;
  // Returns false with a reason when the argument does not fit.
  std::function<bool(Component&, const Arg&, std::string&)> invoke;
};

struct ClassFieldInfo {
  std::string name;
  std::function<Json()> get;
  // index < 0 writes the whole field. Returns false with a reason.
  std::function<bool(const Json&, long index, std::string&)> set;
  std::function<void()> reset;  // back to the value it had at start-up
  // Set for a reference (a handle to an object or a component, a content
  // reference): empties the field when it refers into the given engine.
  std::function<void(const Engine&)> forget;
};

struct ClassOperationInfo {
  std::string name;
  bool takesArg = false;
  std::function<bool(const Arg&, std::string&)> invoke;
};

struct ComponentClass {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;  // empty for classes that are not components
  uint8_t hooks = kAllHooks;  // the hooks the class overrides (see Hook)
  std::vector<SettingInfo> settings;
  std::vector<OperationInfo> operations;
  std::vector<ClassFieldInfo> fields;
  std::vector<ClassOperationInfo> classOperations;

  const SettingInfo* setting(const std::string& n) const;
  const OperationInfo* operation(const std::string& n) const;
  const ClassFieldInfo* field(const std::string& n) const;
  const ClassOperationInfo* classOperation(const std::string& n) const;
};

class Registry {
 public:
  static Registry& Get();
  ComponentClass& add(const std::string& name);
  const ComponentClass* find(const std::string& name) const;
  const std::map<std::string, ComponentClass>& classes() const { return classes_; }
  // Every class-wide field back to its start-up value: a fresh game without a restart.
  void resetClassFields() const {
    for (const auto& [name, cls] : classes_)
      for (const auto& f : cls.fields)
        if (f.reset) f.reset();
  }
  // Every class-wide reference into `engine` emptied; the engine calls it as
  // it goes, so no class-wide handle outlives its engine.
  void forgetEngine(const Engine& engine) const {
    for (const auto& [name, cls] : classes_)
      for (const auto& f : cls.fields)
        if (f.forget) f.forget(engine);
  }
  // Class names in registration order, for a stable dump.
  const std::vector<std::string>& order() const { return order_; }
  void bindType(const std::type_info& type, const std::string& name) { names_[std::type_index(type)] = name; }
  const std::string& nameOf(const std::type_info& type) const;

 private:
  std::map<std::type_index, std::string> names_;
  std::map<std::string, ComponentClass> classes_;
  std::vector<std::string> order_;
};

// A float as the shortest decimal that reads back as the same float (0.02, not
// 0.019999999552965164), so dumps stay readable and stable.
Json FloatToJson(float f);

template <class F> struct IsReference : std::false_type {};
template <class U> struct IsReference<Ref<U>> : std::true_type {};
template <> struct IsReference<ObjectRef> : std::true_type {};
template <> struct IsReference<TemplateRef> : std::true_type {};
template <> struct IsReference<SpriteRef> : std::true_type {};
template <> struct IsReference<SoundRef> : std::true_type {};

template <class F> struct IsComponentRef : std::false_type {};
template <class U> struct IsComponentRef<Ref<U>> : std::true_type {};

// Whether a reference leads into this engine's objects or content.
bool RefersInto(const ObjectRef& r, const Engine& engine);
bool RefersInto(const ContentRef& r, const Engine& engine);
template <class U> bool RefersInto(const Ref<U>& r, const Engine& engine) { return RefersInto(r.object(), engine); }

// A reference as the dump shows it: the object's path or the content's name, null when empty.
Json ReferenceToJson(const ObjectRef& r);
Json ReferenceToJson(const ContentRef& r);
template <class U> Json ReferenceToJson(const Ref<U>& r) { return r ? ReferenceToJson(r.object()) : Json(nullptr); }

// JSON conversion of class-wide field values.
template <class F> Json FieldToJson(const F& f) {
  if constexpr (IsReference<F>::value) {
    return ReferenceToJson(f);
  } else if constexpr (std::is_same_v<F, float>) {
    return FloatToJson(f);
  } else if constexpr (std::is_same_v<F, std::vector<bool>>) {
    Json a = Json::array();
    for (bool b : f) a.push_back(b);
    return a;
  } else if constexpr (std::is_same_v<F, std::optional<std::string>>) {
    return f ? Json(*f) : Json(nullptr);
  } else {
    return Json(f);
  }
}

bool JsonToField(const Json& v, int& out, std::string& why);
bool JsonToField(const Json& v, float& out, std::string& why);
bool JsonToField(const Json& v, bool& out, std::string& why);
bool JsonToField(const Json& v, std::string& out, std::string& why);
bool JsonToField(const Json& v, std::optional<std::string>& out, std::string& why);
bool JsonToField(const Json& v, std::vector<bool>& out, std::string& why);
bool JsonToField(const Json& v, std::vector<int>& out, std::string& why);

template <class F> bool SetFieldElement(F& f, const Json& v, long index, std::string& why) {
  if constexpr (std::is_same_v<F, std::vector<bool>> || std::is_same_v<F, std::vector<int>>) {
    if (index < 0 || index > 1000000) {
      why = "index out of range";
      return false;
    }
    typename F::value_type value{};
    if (!JsonToField(v, value, why)) return false;
    if (static_cast<size_t>(index) >= f.size()) f.resize(static_cast<size_t>(index) + 1);
    f[static_cast<size_t>(index)] = value;
    return true;
  } else {
    why = "field is not an array";
    return false;
  }
}

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ComponentClass& c) : class_(c) {}

  // Members may belong to a base class of T.
  template <class F, class B>
  ClassBuilder& setting(const std::string& name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    SettingInfo s;
    s.name = name;
    s.apply = [member](Component& c, const Json& v, SettingContext& ctx) {
      return ParseSetting(v, static_cast<B&>(static_cast<T&>(c)).*member, ctx);
    };
    if constexpr (IsReference<F>::value) {
      s.isReference = true;
      s.isEmpty = [member](const Component& c) { return !(static_cast<const B&>(static_cast<const T&>(c)).*member); };
    }
    class_.settings.push_back(std::move(s));
    return *this;
  }
  // The last setting added must be filled in the scene.
  ClassBuilder& required() {
    class_.settings.back().required = true;
    return *this;
  }
  // The last setting added (a whole number) must lie in [min, max]; the loader rejects others.
  ClassBuilder& range(long min, long max) {
    class_.settings.back().range = std::make_pair(min, max);
    return *this;
  }

  // Every number of the last setting added (a number, a vector, a list of
  // them) must lie in [min, max]; the loader rejects others.
  ClassBuilder& within(double min, double max) {
    class_.settings.back().within = std::make_pair(min, max);
    return *this;
  }
  // The last setting added (a list) holds at most `n` items.
  ClassBuilder& maxItems(size_t n) {
    class_.settings.back().maxItems = n;
    return *this;
  }
  // The last setting added (a text) takes only these values; the loader rejects others.
  ClassBuilder& oneOf(std::vector<std::string> values) {
    class_.settings.back().oneOf = std::move(values);
    return *this;
  }

  template <class B>
  ClassBuilder& operation(const std::string& name, void (B::*fn)()) {
    class_.operations.push_back({name, false, [fn](Component& c, const Arg&, std::string&) {
                                   (static_cast<B&>(static_cast<T&>(c)).*fn)();
                                   return true;
                                 }});
    return *this;
  }
  template <class B, class A>
  ClassBuilder& operation(const std::string& name, void (B::*fn)(A)) {
    using V = std::decay_t<A>;
    class_.operations.push_back({name, true, [fn](Component& c, const Arg& a, std::string& why) {
                                   V value{};
                                   if (!JsonToField(a.value, value, why)) return false;
                                   (static_cast<B&>(static_cast<T&>(c)).*fn)(value);
                                   return true;
                                 }});
    return *this;
  }

  template <class F>
  ClassBuilder& classField(const std::string& name, F* field) {
    F initial = *field;
    ClassFieldInfo info{name, [field] { return FieldToJson(*field); }, {}, [field, initial] { *field = initial; }, {}};
    if constexpr (IsReference<F>::value) {
      info.set = [](const Json&, long, std::string& why) {
        why = "a reference is set by the game, not by a value";
        return false;
      };
      info.forget = [field](const Engine& engine) {
        if (RefersInto(*field, engine)) *field = F{};
      };
    } else {
      info.set = [field](const Json& v, long index, std::string& why) {
        if (index < 0) return JsonToField(v, *field, why);
        return SetFieldElement(*field, v, index, why);
      };
    }
    class_.fields.push_back(std::move(info));
    return *this;
  }

  ClassBuilder& classOperation(const std::string& name, void (*fn)()) {
    class_.classOperations.push_back({name, false, [fn](const Arg&, std::string&) {
                                        fn();
                                        return true;
                                      }});
    return *this;
  }
  template <class A>
  ClassBuilder& classOperation(const std::string& name, void (*fn)(A)) {
    using V = std::decay_t<A>;
    class_.classOperations.push_back({name, true, [fn](const Arg& a, std::string& why) {
                                        V value{};
                                        if (!JsonToField(a.value, value, why)) return false;
                                        fn(value);
                                        return true;
                                      }});
    return *this;
  }

 private:
  ComponentClass& class_;
};

template <class T>
bool RegisterClass(const char* name) {
  ComponentClass& c = Registry::Get().add(name);
  Registry::Get().bindType(typeid(T), name);
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
    c.create = [] { return std::unique_ptr<Component>(new T()); };
    c.hooks = OverriddenHooks<T>();
  }
  if constexpr (requires(ClassBuilder<T>& b) { T::Describe(b); }) {
    ClassBuilder<T> b(c);
    T::Describe(b);
  }
  return true;
}

}  // namespace engine

// Registers a component class (or a class with only class-wide members) by its name.
#define TRICKSHOT_COMPONENT(Class) \
  [[maybe_unused]] static const bool kRegistered_##Class = ::engine::RegisterClass<Class>(#Class)
