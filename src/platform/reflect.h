// Per-class tables of components: factory, copy, fields settable from data or animation
// flag tracks, named operations (with argument types) and routines startable by name.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/ref.h"
#include "platform/vec.h"

namespace pugi {
class xml_node;
}

namespace sl {

class Object;
class Component;
class GameObject;
class Routine;

enum class ArgType { None, Int, Float, String };
using Arg = std::variant<std::monostate, int, float, std::string>;
inline ArgType ArgTypeOf(const Arg& a) { return static_cast<ArgType>(a.index()); }
const char* ArgTypeName(ArgType t);

enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Vec3,
  IntList,
  FloatList,
  StringList,
  Ref,
  RefList
};
const char* FieldKindName(FieldKind k);

// A value read from data; lists and scalars are parsed by the loader by the field's kind.
using FieldValue = std::variant<int, float, bool, std::string, sl::Vec3, std::vector<int>,
                                std::vector<float>, std::vector<std::string>>;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool isEnum = false;
  // Scalar and list fields.
  std::function<bool(Component&, const FieldValue&)> set;
  std::function<FieldValue(const Component&)> get;
  // Reference fields: set one target (checked for type; false when it does not fit),
  // append to a list, and rewrite every target through a map (used by Instantiate).
  std::function<bool(Component&, Object*)> setRef;
  std::function<bool(Component&, Object*)> addRef;
  std::function<void(Component&, const std::function<Object*(Object*)>&)> remapRefs;
  std::function<std::vector<Object*>(const Component&)> getRefs;
};

struct OpInfo {
  std::string name;
  ArgType arg = ArgType::None;
  std::function<void(Component&, const Arg&)> call;
};

struct RoutineInfo {
  std::string name;
  ArgType arg = ArgType::None;
  std::function<Routine(Component&, const Arg&)> make;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  int startPriority = 50;
  // Whether the class (or a base) defines Update / LateUpdate: the tick calls only those.
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  // Whether the class (or a base) handles a contact's begin or end; a class described
  // elsewhere counts as handling them.
  bool hasContactHandlers = true;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<RoutineInfo> routines;
  // Class-specific payload of a component element in template or scene data (clips of an
  // animator, parts of a figure). Returns false with a message when the payload is bad.
  std::function<bool(Component&, const pugi::xml_node&, std::string& error)> loadData;
  // Range checks of values read from data (a divisor that must be above 0): one fault per
  // value, naming the field it concerns ("" for the component as a whole).
  struct ValueFault {
    std::string field;
    std::string what;
  };
  std::function<void(const Component&, std::vector<ValueFault>& faults)> checkValues;

  // Lookups walk up the base chain; the most derived entry wins.
  const FieldInfo* FindField(const std::string& n) const;
  const OpInfo* FindOp(const std::string& n, ArgType arg) const;
  bool HasOpNamed(const std::string& n) const;
  const RoutineInfo* FindRoutine(const std::string& n, ArgType arg) const;
  bool IsA(const ClassInfo& other) const;
  std::vector<const FieldInfo*> AllFields() const;  // base fields first
};

// A range a value read from data must keep to, for checkValues: what the field measures
// ("m", "m/s"), and whether lo itself is refused (a size must be above 0).
struct ValueRange {
  float lo, hi;
  const char* unit = "";
  bool loOpen = false;
};
// Appends "<field> is V; it must be from LO to HI UNIT" (or "above LO") when v is outside the
// range or not a number.
void CheckRange(std::vector<ClassInfo::ValueFault>& out, const std::string& field, float v,
                const ValueRange& range);

// Name -> class, filled at static initialisation by SL_DEFINE_COMPONENT. A second class of
// a name already taken is not added but kept as a fault: data naming the class would get
// whichever registered last, so the game, the tests and the benchmarks refuse to start.
class ClassRegistry {
 public:
  static ClassRegistry& Get();
  // file: the source that defines the class, for the fault's message; it must outlive the
  // registry (a __FILE__).
  void Add(const ClassInfo& info, const char* file = "");
  const ClassInfo* Find(const std::string& name) const;
  std::vector<const ClassInfo*> All() const;
  // The source that defines the class, from the project's folder on ("src/skills/x.cpp");
  // empty for a name not registered.
  std::string SourceOf(const std::string& name) const;
  // One line per name registered twice, naming both sources; empty when every name is one
  // class's.
  std::vector<std::string> Faults() const;

 private:
  struct Entry {
    const ClassInfo* info;
    const char* file;  // shortened only when asked for: every class is added at start-up
  };
  std::map<std::string, Entry> classes_;
  std::vector<std::string> faults_;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M>
  ClassBuilder& Field(const std::string& name, M T::*member);

  // Operations: member functions taking nothing, int, float or a string; overloaded
  // members and adapters are given as lambdas with the argument type spelled out.
  template <class R>
  ClassBuilder& Op(const std::string& name, R (T::*m)()) {
    return Add(name, ArgType::None, [m](Component& c, const Arg&) { (static_cast<T&>(c).*m)(); });
  }
  template <class R>
  ClassBuilder& Op(const std::string& name, R (T::*m)(int)) {
    return Add(name, ArgType::Int,
               [m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(std::get<int>(a)); });
  }
  template <class R>
  ClassBuilder& Op(const std::string& name, R (T::*m)(float)) {
    return Add(name, ArgType::Float,
               [m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(std::get<float>(a)); });
  }
  template <class R>
  ClassBuilder& Op(const std::string& name, R (T::*m)(const std::string&)) {
    return Add(name, ArgType::String, [m](Component& c, const Arg& a) {
      (static_cast<T&>(c).*m)(std::get<std::string>(a));
    });
  }
  template <class R>
  ClassBuilder& Op(const std::string& name, R (T::*m)(std::string)) {
    return Add(name, ArgType::String, [m](Component& c, const Arg& a) {
      (static_cast<T&>(c).*m)(std::get<std::string>(a));
    });
  }
  ClassBuilder& OpNone(const std::string& name, std::function<void(T&)> f) {
    return Add(name, ArgType::None, [f](Component& c, const Arg&) { f(static_cast<T&>(c)); });
  }
  ClassBuilder& OpInt(const std::string& name, std::function<void(T&, int)> f) {
    return Add(name, ArgType::Int,
               [f](Component& c, const Arg& a) { f(static_cast<T&>(c), std::get<int>(a)); });
  }
  ClassBuilder& OpFloat(const std::string& name, std::function<void(T&, float)> f) {
    return Add(name, ArgType::Float,
               [f](Component& c, const Arg& a) { f(static_cast<T&>(c), std::get<float>(a)); });
  }
  ClassBuilder& OpString(const std::string& name, std::function<void(T&, const std::string&)> f) {
    return Add(name, ArgType::String, [f](Component& c, const Arg& a) {
      f(static_cast<T&>(c), std::get<std::string>(a));
    });
  }

  // Routines startable by name (animation events, StartRoutine("Name")).
  ClassBuilder& RoutineNamed(const std::string& name, Routine (T::*m)());
  ClassBuilder& RoutineNamed(const std::string& name, Routine (T::*m)(float));

  ClassBuilder& LoadData(std::function<bool(T&, const pugi::xml_node&, std::string& error)> f) {
    info_.loadData = [f](Component& c, const pugi::xml_node& n, std::string& e) {
      return f(static_cast<T&>(c), n, e);
    };
    return *this;
  }

  ClassBuilder& CheckValues(
      std::function<void(const T&, std::vector<ClassInfo::ValueFault>& faults)> f) {
    info_.checkValues = [f](const Component& c, std::vector<ClassInfo::ValueFault>& out) {
      f(static_cast<const T&>(c), out);
    };
    return *this;
  }

  ClassBuilder& Priority(int p) {
    info_.startPriority = p;
    return *this;
  }

 private:
  ClassBuilder& Add(const std::string& name, ArgType t,
                    std::function<void(Component&, const Arg&)> f) {
    info_.ops.push_back({name, t, std::move(f)});
    return *this;
  }
  ClassInfo& info_;
};

namespace detail {
template <class X>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {
  using Target = X;
};
template <class X>
struct IsRefList : std::false_type {};
template <class X>
struct IsRefList<std::vector<Ref<X>>> : std::true_type {
  using Target = X;
};
// Casts an engine object to T, or nullptr when it is of another kind.
template <class X>
X* CastObject(Object* o);
}  // namespace detail

}  // namespace sl

// In a component class body: its class table, its copy and its base.
#define SL_COMPONENT(Class, Base)                                            \
 public:                                                                     \
  using BaseClass = Base;                                                    \
  using SelfClass = Class;                                                   \
  static const ::sl::ClassInfo& StaticClass();                               \
  const ::sl::ClassInfo& GetClass() const override { return StaticClass(); } \
  std::unique_ptr<::sl::Component> CloneComponent() const override {         \
    return std::make_unique<Class>(*this);                                   \
  }                                                                          \
  static void Describe(::sl::ClassBuilder<Class>& b);                        \
                                                                             \
 private:

// In the class's .cpp, followed by the body of Describe(b).
#define SL_DEFINE_COMPONENT(Class)                                                          \
  static_assert(std::is_base_of_v<Class::BaseClass, Class>, "the declared base is a base"); \
  const ::sl::ClassInfo& Class::StaticClass() {                                             \
    static const ::sl::ClassInfo info = [] {                                                \
      ::sl::ClassInfo i;                                                                    \
      i.name = #Class;                                                                      \
      i.base = &Class::BaseClass::StaticClass();                                            \
      i.create = [] { return std::unique_ptr<::sl::Component>(new Class()); };              \
      i.hasUpdate = !std::is_same_v<decltype(&Class::Update), void (::sl::Component::*)()>; \
      i.hasLateUpdate =                                                                     \
          !std::is_same_v<decltype(&Class::LateUpdate), void (::sl::Component::*)()>;       \
      i.hasContactHandlers =                                                                \
          !std::is_same_v<decltype(&Class::OnCollisionEnter2D),                             \
                          void (::sl::Component::*)(const ::sl::Collision2D&)> ||           \
          !std::is_same_v<decltype(&Class::OnCollisionExit2D),                              \
                          void (::sl::Component::*)(const ::sl::Collision2D&)> ||           \
          !std::is_same_v<decltype(&Class::OnTriggerEnter2D),                               \
                          void (::sl::Component::*)(::sl::Collider2D*)> ||                  \
          !std::is_same_v<decltype(&Class::OnTriggerExit2D),                                \
                          void (::sl::Component::*)(::sl::Collider2D*)>;                    \
      ::sl::ClassBuilder<Class> b(i);                                                       \
      Class::Describe(b);                                                                   \
      return i;                                                                             \
    }();                                                                                    \
    return info;                                                                            \
  }                                                                                         \
  static const bool sl_registered_##Class = [] {                                            \
    ::sl::ClassRegistry::Get().Add(Class::StaticClass(), __FILE__);                         \
    return true;                                                                            \
  }();                                                                                      \
  void Class::Describe([[maybe_unused]] ::sl::ClassBuilder<Class>& b)
