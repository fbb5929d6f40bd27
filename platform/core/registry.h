#pragma once
// The registry: each component type describes itself once — its fields, with the names the
// scenes use, and its operations callable by name. Scenes, button bindings, delayed calls and
// the automation console all go through this one table. Names are resolved once, at load or
// scheduling time, never per frame.
//
//   void MainMenuScript::describe(TypeBuilder<MainMenuScript>& t) {
//     t.field("cashText", &MainMenuScript::cashText)
//      .op("PlayClicked", &MainMenuScript::PlayClicked);
//   }
//   registry.add<MainMenuScript>("MainMenuScript");
//
// The game builds one Registry at start (app/game_types.cpp lists every folder's register
// function); tests build their own. typeInfoOf<T>() answers from the registry that registered T
// most recently, and forgets it when that registry goes.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/class_wide_fields.h"
#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/value.h"

namespace pk {

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind elementKind = FieldKind::Int;  // for lists
  const TypeInfo* refType = nullptr;       // component type of a Ref (or list of Refs)
  const TypeInfo* structType = nullptr;    // struct type (or list of structs)
  bool isStatic = false;
  // `owner` is the component (or struct) for instance fields, ignored for class-wide ones.
  std::function<Value(const void* owner)> get;
  std::function<bool(void* owner, const Value&, std::string& err)> set;
  std::function<bool(void* owner, const nlohmann::json&, LoadContext&, std::string& err)> load;
  std::function<void(void* dst, const void* src)> copy;
  std::function<void(void* owner, const Remapper&)> remap;  // set only when refs may be inside
};

struct ParamInfo {
  FieldKind kind = FieldKind::Int;
  const TypeInfo* refType = nullptr;  // for component references
  bool isObjectRef = false;           // an Object (not a component) is wanted
};

struct OpInfo {
  std::string name;
  std::vector<ParamInfo> params;
  bool returnsValue = false;
  bool isStatic = false;
  // `self` is the component (or Object for the built-in Object type); ignored when static.
  std::function<Value(Tracked* self, std::span<const Value> args)> call;
  // The same call without the Value round trip, for member operations taking one float and
  // returning nothing (tweens call these every frame); empty for every other shape.
  std::function<void(Tracked* self, float value)> callFloat;
};

// Thrown by an operation call whose arguments do not convert; callers log it.
struct CallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TypeInfo {
  std::string name;
  bool isStruct = false;
  bool isObjectType = false;  // the built-in "Object" type: operations on objects
  bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Tracked*)> isInstance;  // dynamic type test
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* findField(std::string_view n) const;
  const OpInfo* findOp(std::string_view n) const;
  // Copies every registered field (instance fields only).
  void copyFields(void* dst, const void* src) const;
  void remapFields(void* owner, const Remapper& map) const;
  bool hasReferences() const { return hasRefs; }
  bool hasRefs = false;
};

template <class T>
struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};
template <class T>
const TypeInfo* typeInfoOf() {
  return TypeSlot<T>::info;
}

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
  using Element = T;
};

template <class F>
constexpr bool mayHoldRefs() {
  if constexpr (requires { Codec<F>::holdsRefs; })
    return Codec<F>::holdsRefs;
  else if constexpr (IsRef<F>::value)
    return true;
  else if constexpr (IsList<F>::value)
    return mayHoldRefs<typename IsList<F>::Element>();
  else if constexpr (DescribedStruct<F>)
    return true;  // conservative
  else
    return false;
}

template <class F>
void describeKinds(FieldInfo& f);
// A described struct's type information (defined below, once StructBuilder is complete). A free
// function rather than an out-of-line member of the constrained Codec specialisation: clang 14
// (the browser build's compiler) rejects the latter's redeclared constraint.
template <class T>
const TypeInfo& describedStructInfo();
}  // namespace detail

// Struct codec: a described struct reads from a JSON object and reads back as a list of its
// field values, in declared order.
template <DescribedStruct T>
struct Codec<T> {
  static constexpr FieldKind kind = FieldKind::Struct;
  static const TypeInfo& info() { return detail::describedStructInfo<T>(); }
  static bool fromJson(const nlohmann::json& j, T& out, LoadContext& ctx, std::string& err) {
    if (!j.is_object()) return err = "expected an object", false;
    const TypeInfo& t = info();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = t.findField(it.key());
      if (!f) return err = "unknown field \"" + it.key() + "\" of " + t.name, false;
      if (!f->load(&out, it.value(), ctx, err)) {
        err = it.key() + ": " + err;
        return false;
      }
    }
    return true;
  }
  static Value toValue(const T& v) {
    ValueList list;
    for (const FieldInfo& f : info().fields) list.push_back(f.get(&v));
    return Value(std::move(list));
  }
  static bool fromValue(const Value& v, T& out, std::string& err) {
    auto* list = v.as<ValueList>();
    const TypeInfo& t = info();
    if (!list || list->size() != t.fields.size()) return err = "expected " + t.name, false;
    for (std::size_t i = 0; i < list->size(); ++i)
      if (!t.fields[i].set(&out, (*list)[i], err)) return false;
    return true;
  }
  static void remap(T& v, const Remapper& map) { info().remapFields(&v, map); }
};

// Describes the fields of a plain struct.
template <class T>
class StructBuilder {
 public:
  explicit StructBuilder(TypeInfo& info) : info_(info) {}
  template <class F>
  StructBuilder& field(const char* name, F T::*member);

 private:
  TypeInfo& info_;
};

template <class F, class Owner>
FieldInfo makeMemberField(const char* name, F Owner::*member) {
  FieldInfo f;
  f.name = name;
  detail::describeKinds<F>(f);
  f.get = [member](const void* o) {
    return Codec<F>::toValue(static_cast<const Owner*>(o)->*member);
  };
  f.set = [member](void* o, const Value& v, std::string& err) {
    return Codec<F>::fromValue(v, static_cast<Owner*>(o)->*member, err);
  };
  f.load = [member](void* o, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
    return Codec<F>::fromJson(j, static_cast<Owner*>(o)->*member, ctx, err);
  };
  f.copy = [member](void* d, const void* s) {
    static_cast<Owner*>(d)->*member = static_cast<const Owner*>(s)->*member;
  };
  if constexpr (detail::mayHoldRefs<F>()) {
    f.remap = [member](void* o, const Remapper& map) {
      Codec<F>::remap(static_cast<Owner*>(o)->*member, map);
    };
  }
  return f;
}

template <class T>
template <class F>
StructBuilder<T>& StructBuilder<T>::field(const char* name, F T::*member) {
  info_.fields.push_back(makeMemberField<F, T>(name, member));
  if (info_.fields.back().remap) info_.hasRefs = true;
  return *this;
}

template <class T>
const TypeInfo& detail::describedStructInfo() {
  static const TypeInfo instance = [] {
    TypeInfo t;
    t.isStruct = true;
    t.name = "struct";
    StructBuilder<T> b(t);
    T::describe(b);
    return t;
  }();
  return instance;
}

namespace detail {
template <class F>
void describeKinds(FieldInfo& f) {
  f.kind = Codec<F>::kind;
  if constexpr (IsRef<F>::value) {
    f.refType = Codec<F>::refType();
  } else if constexpr (IsList<F>::value) {
    using E = typename IsList<F>::Element;
    f.elementKind = Codec<E>::kind;
    if constexpr (IsRef<E>::value) f.refType = Codec<E>::refType();
    if constexpr (DescribedStruct<E>) f.structType = &Codec<E>::info();
  } else if constexpr (DescribedStruct<F>) {
    f.structType = &Codec<F>::info();
  }
}

// Operation parameters: plain values, references, component pointers and objects.
template <class P>
struct Param {
  using Stored = std::remove_cvref_t<P>;
  static ParamInfo info() {
    ParamInfo p;
    p.kind = Codec<Stored>::kind;
    if constexpr (IsRef<Stored>::value) {
      p.refType = Codec<Stored>::refType();
      p.isObjectRef = p.refType == nullptr;
    }
    return p;
  }
  static Stored convert(const Value& v) {
    Stored out{};
    std::string err;
    if (!Codec<Stored>::fromValue(v, out, err)) throw CallError(err);
    return out;
  }
};
template <class C>
struct Param<C*> {
  static ParamInfo info() {
    ParamInfo p;
    p.kind = FieldKind::Ref;
    if constexpr (std::is_same_v<std::remove_cv_t<C>, Object>)
      p.isObjectRef = true;
    else
      p.refType = typeInfoOf<std::remove_cv_t<C>>();
    return p;
  }
  static C* convert(const Value& v) {
    Ref<std::remove_cv_t<C>> r;
    std::string err;
    if (!Codec<Ref<std::remove_cv_t<C>>>::fromValue(v, r, err)) throw CallError(err);
    return r.get();
  }
};
template <class C>
struct Param<C&> {
  static ParamInfo info() { return Param<C*>::info(); }
  static C& convert(const Value& v) {
    C* p = Param<C*>::convert(v);
    if (!p) throw CallError("a reference is required");
    return *p;
  }
};
template <>
struct Param<std::string_view> {
  static ParamInfo info() { return Param<std::string>::info(); }
  static std::string convert(const Value& v) { return Param<std::string>::convert(v); }
};
template <>
struct Param<const std::string&> {
  static ParamInfo info() { return Param<std::string>::info(); }
  static std::string convert(const Value& v) { return Param<std::string>::convert(v); }
};

template <class R>
Value resultValue(R&& r) {
  using S = std::remove_cvref_t<R>;
  if constexpr (std::is_pointer_v<S>) {
    return Value(ObjectHandle{r ? static_cast<const Tracked*>(r)->handle() : Handle{}});
  } else {
    return Codec<S>::toValue(r);
  }
}

template <class... A>
struct Types {};

template <class R, class Fn, class... A, std::size_t... I>
Value callImpl(Fn& fn, std::span<const Value> args, Types<A...>, std::index_sequence<I...>) {
  if (args.size() != sizeof...(A))
    throw CallError("expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(args.size()));
  if constexpr (std::is_void_v<R>) {
    fn(Param<A>::convert(args[I])...);
    return Value();
  } else {
    return resultValue(fn(Param<A>::convert(args[I])...));
  }
}

template <class T>
T* selfAs(Tracked* self) {
  if constexpr (std::is_same_v<T, Object>)
    return static_cast<Object*>(self);
  else
    return static_cast<T*>(static_cast<Component*>(self));
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  // Class-wide fields are enrolled in `classWide` (the registry's) to be put back on a relaunch.
  explicit TypeBuilder(TypeInfo& info, ClassWideFields* classWide = nullptr)
      : info_(info), classWide_(classWide) {}

  template <class F>
  TypeBuilder& field(const char* name, F T::*member) {
    info_.fields.push_back(makeMemberField<F, T>(name, member));
    if (info_.fields.back().remap) info_.hasRefs = true;
    return *this;
  }
  // After each write of the field described last that comes from outside the type's own code
  // (FieldInfo::set: the console, a script), calls `react` on the owner. A component that shows
  // a field then updates with it instead of looking at it every frame. Scene loads and copies
  // do not call it: they come before awake().
  TypeBuilder& whenSet(void (T::*react)()) {
    FieldInfo& f = info_.fields.back();
    f.set = [set = std::move(f.set), react](void* owner, const Value& v, std::string& err) {
      if (!set(owner, v, err)) return false;
      (static_cast<T*>(owner)->*react)();
      return true;
    };
    return *this;
  }

  // A class-wide field; a relaunch puts it back to the value it has now (ClassWideFields).
  template <class F>
  TypeBuilder& staticField(const char* name, F* variable) {
    FieldInfo f;
    f.name = name;
    f.isStatic = true;
    detail::describeKinds<F>(f);
    f.get = [variable](const void*) { return Codec<F>::toValue(*variable); };
    f.set = [variable](void*, const Value& v, std::string& err) {
      return Codec<F>::fromValue(v, *variable, err);
    };
    f.load = [](void*, const nlohmann::json&, LoadContext&, std::string& err) {
      err = "class-wide fields are not scene data";
      return false;
    };
    f.copy = [](void*, const void*) {};
    if (classWide_) classWide_->enrol(variable);
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& op(const char* name, R (T::*fn)(A...)) {
    return memberOp<R, A...>(name, fn);
  }
  template <class R, class... A>
  TypeBuilder& op(const char* name, R (T::*fn)(A...) const) {
    return memberOp<R, A...>(name, fn);
  }
  // A class-wide operation.
  template <class R, class... A>
  TypeBuilder& op(const char* name, R (*fn)(A...)) {
    return addOp<R, A...>(name, true, [fn](Tracked*, std::span<const Value> args) {
      auto invoke = [&](auto&&... a) -> R { return fn(std::forward<decltype(a)>(a)...); };
      return detail::callImpl<R>(invoke, args, detail::Types<A...>{},
                                 std::index_sequence_for<A...>{});
    });
  }

 private:
  // Const and non-const member functions alike.
  template <class R, class... A, class Fn>
  TypeBuilder& memberOp(const char* name, Fn fn) {
    addOp<R, A...>(name, false, [fn](Tracked* self, std::span<const Value> args) {
      T* t = detail::selfAs<T>(self);
      auto invoke = [&](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); };
      return detail::callImpl<R>(invoke, args, detail::Types<A...>{},
                                 std::index_sequence_for<A...>{});
    });
    if constexpr (std::is_void_v<R> && sizeof...(A) == 1 &&
                  (std::is_same_v<std::remove_cvref_t<A>, float> && ...))
      info_.ops.back().callFloat = [fn](Tracked* self, float v) {
        (detail::selfAs<T>(self)->*fn)(v);
      };
    return *this;
  }
  template <class R, class... A, class Call>
  TypeBuilder& addOp(const char* name, bool isStatic, Call call) {
    OpInfo o;
    o.name = name;
    o.isStatic = isStatic;
    o.returnsValue = !std::is_void_v<R>;
    (o.params.push_back(detail::Param<A>::info()), ...);
    o.call = std::move(call);
    info_.ops.push_back(std::move(o));
    return *this;
  }
  TypeInfo& info_;
  ClassWideFields* classWide_ = nullptr;
};

template <class T>
concept DescribedComponent = requires(TypeBuilder<T>& b) {
  T::describe(b);
};

class Engine;

class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Registers T under `name` (idempotent). T may have `static void describe(TypeBuilder<T>&)`.
  template <class T>
  const TypeInfo& add(const char* name);

  // Registers a component base (abstract or not) that references may name and scenes never
  // add: a field `Ref<T>` then accepts any component of a type derived from T.
  template <class T>
  const TypeInfo& addInterface(const char* name);

  // Registers a class with class-wide fields and operations only (no instances).
  template <class T>
  const TypeInfo& addStatic(const char* name);
  // The same, with the description kept apart from the class.
  template <class T>
  const TypeInfo& addStatic(const char* name, void (*describe)(TypeBuilder<T>&));

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo& objectType() const { return *objectType_; }
  // The class-wide fields of the types registered here, with their start values.
  const ClassWideFields& classWide() const { return classWide_; }
  // Puts every class-wide field back to its start value (a relaunch of the game).
  void resetStatics() const { classWide_.relaunch(); }
  std::vector<const TypeInfo*> types() const;

  // What each engine built with this registry does first: connect the listeners of its events
  // (events.h) that a module needs in every engine. Run in the order first added; like add(),
  // registering again under the same `name` replaces the setup instead of doubling it.
  using EngineSetup = std::function<void(Engine&)>;
  void addEngineSetup(std::string_view name, EngineSetup setup) {
    for (auto& [existing, s] : engineSetups_)
      if (existing == name) {
        s = std::move(setup);
        return;
      }
    engineSetups_.emplace_back(std::string(name), std::move(setup));
  }
  const std::vector<std::pair<std::string, EngineSetup>>& engineSetups() const {
    return engineSetups_;
  }

 private:
  // Returns the type already registered here under `name`, pointing T's slot back at it.
  template <class T>
  const TypeInfo* existing(const char* name);
  // A new type named `name` whose slot (typeInfoOf) is pointed at it until this registry goes.
  TypeInfo& emplace(const char* name, const TypeInfo** slot);
  struct SlotClaim {
    const TypeInfo** slot;
    const TypeInfo* previous;
    const TypeInfo* mine;
  };
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  std::vector<SlotClaim> claims_;
  const TypeInfo* objectType_ = nullptr;
  ClassWideFields classWide_;
  std::vector<std::pair<std::string, EngineSetup>> engineSetups_;
};

template <class T>
const TypeInfo* Registry::existing(const char* name) {
  auto it = types_.find(std::string_view(name));
  if (it == types_.end()) return nullptr;
  if (TypeSlot<T>::info != it->second.get()) {
    claims_.push_back({&TypeSlot<T>::info, TypeSlot<T>::info, it->second.get()});
    TypeSlot<T>::info = it->second.get();
  }
  return it->second.get();
}

template <class T>
const TypeInfo& Registry::add(const char* name) {
  if (const TypeInfo* known = existing<T>(name)) return *known;
  TypeInfo& t = emplace(name, &TypeSlot<T>::info);
  static_assert(std::is_base_of_v<Component, T>, "components derive from pk::Component");
  t.create = [] { return std::unique_ptr<Component>(new T()); };
  t.isInstance = [](const Tracked* p) { return dynamic_cast<const T*>(p) != nullptr; };
  t.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  t.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
  t.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
  // The slot is set by emplace, before describe: self-referencing fields need it.
  if constexpr (DescribedComponent<T>) {
    TypeBuilder<T> b(t, &classWide_);
    T::describe(b);
  }
  return t;
}

template <class T>
const TypeInfo& Registry::addInterface(const char* name) {
  if (const TypeInfo* known = existing<T>(name)) return *known;
  TypeInfo& t = emplace(name, &TypeSlot<T>::info);
  static_assert(std::is_base_of_v<Component, T>, "components derive from pk::Component");
  t.isInstance = [](const Tracked* p) { return dynamic_cast<const T*>(p) != nullptr; };
  return t;
}

template <class T>
const TypeInfo& Registry::addStatic(const char* name, void (*describe)(TypeBuilder<T>&)) {
  if (const TypeInfo* known = existing<T>(name)) return *known;
  TypeInfo& t = emplace(name, &TypeSlot<T>::info);
  t.isInstance = [](const Tracked*) { return false; };
  TypeBuilder<T> b(t, &classWide_);
  describe(b);
  return t;
}

template <class T>
const TypeInfo& Registry::addStatic(const char* name) {
  return addStatic<T>(name, &T::describe);
}

// --- Object/Component templates that need the registry ---
template <class T>
T* Object::addComponent() {
  const TypeInfo* t = typeInfoOf<T>();
  if (!t) throw std::logic_error("component type used before registration");
  return static_cast<T*>(addComponent(*t));
}
template <class T>
T* Object::getComponent() const {
  for (const auto& c : components_)
    if (auto* p = dynamic_cast<T*>(c.get())) return p;
  return nullptr;
}
template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* p = getComponent<T>()) return p;
  for (const auto& ch : children_)
    if (T* p = ch->getComponentInChildren<T>(includeInactive)) return p;
  return nullptr;
}
template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace pk
