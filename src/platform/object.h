// Scene objects and their components: the hooks the engine calls, component lookup,
// the transform with facing that children mirror, and weak references to all of them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ref.h"
#include "platform/reflect.h"
#include "platform/routine.h"
#include "platform/vec.h"

namespace sl {

class Scene;
class Engine;
class GameObject;
class Routine;
class Collider2D;
struct Collision2D;
using RoutineId = std::uint64_t;

// Anything a weak reference can point at.
class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object: new token, new id
  Object& operator=(const Object&) = delete;
  virtual ~Object();
  std::shared_ptr<const LifeToken> Token() const { return token_; }
  std::uint64_t InstanceId() const { return id_; }  // creation order, engine-wide

 protected:
  void Kill() { token_->object = nullptr; }

 private:
  std::shared_ptr<LifeToken> token_;
  std::uint64_t id_;
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& GetClass() const { return StaticClass(); }
  virtual std::unique_ptr<Component> CloneComponent() const {
    return std::make_unique<Component>(*this);
  }

  GameObject* gameObject() const { return owner_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Hooks. Defining one in a subclass replaces the base's (no implicit base call).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnBecameInvisible() {}
  virtual void OnDestroy() {}

  // Engine-internal notifications for built-in components (physics, renderers): joining
  // and leaving the live world, and a transform set by code on the object or a parent.
  virtual void OnAttachedToWorld() {}
  virtual void OnDetachedFromWorld() {}
  virtual void OnTransformSet() {}
  virtual void OnLayerChanged() {}
  virtual void OnActiveChanged() {}  // the object or a parent was shown or hidden

  // Timed routines owned by this component.
  RoutineId StartRoutine(Routine routine);
  RoutineId StartRoutine(const std::string& name);
  RoutineId StartRoutine(const std::string& name, const Arg& arg);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Convenience lookups on the owner.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;

  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable delivered and no OnDisable since
  bool inWorld_ = false;
  std::size_t liveIndex_ = SIZE_MAX;
  // Places in the engine's per-kind lists (SIZE_MAX: not in that list).
  std::size_t updateIndex_ = SIZE_MAX;
  std::size_t lateUpdateIndex_ = SIZE_MAX;
  std::size_t kindIndex_ = SIZE_MAX;  // camera, renderer or animator list
};

// Components that have an enabled flag; all of ours do, the alias keeps the familiar name.
using Behaviour = Component;

// Where an object stands in the world: position, rotation (a flip about y and an angle
// about z) and scale, gathered in one walk up the parents.
struct WorldPose {
  WorldPose(Vec3 position, Vec3 euler, Vec3 scale);
  Vec3 position;
  Vec3 euler;
  Vec3 scale;
  Vec3 Apply(Vec3 local) const;  // a point in the object's local space, in world space
  bool flipped() const { return flipped_; }

 private:
  friend class Transform;
  // Worked out once for all the points mapped.
  bool flipped_;
  float cos_ = 1, sin_ = 0;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPos_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalEulerAngles(Vec3 e);
  void SetLocalScale(Vec3 s);

  // World values: a child's offset mirrors when its parent faces left (rotation y 180).
  Vec3 position() const;
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetEulerAngles(Vec3 e);
  // Maps a point given in this object's local space to world space.
  Vec3 TransformPoint(Vec3 local) const;
  // For several points of one object: the walk up the parents is done once.
  WorldPose worldPose() const;
  bool FacesLeft() const;  // world rotation about y is not 0
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

  GameObject* parent() const;
  GameObject* gameObject() const { return owner_; }

 private:
  friend class GameObject;
  void Changed();
  GameObject* owner_;
  Vec3 localPos_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  Transform transform{this};

  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  bool CompareTag(const std::string& t) const { return tag == t; }
  Scene* scene() const { return scene_; }
  bool IsTemplate() const;  // part of a template, never live
  bool IsLive() const;      // in the running world (a scene the engine updates)

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* FindChild(const std::string& path) const;  // "a/b/c", direct children first
  GameObject* AddChild(std::string childName);
  // Moves this object under another parent (or to the scene's roots), keeping its world
  // position when worldPositionStays.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);

  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> c);

  // Lookup on this object only (a hit on a child piece is not a hit on its owner).
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  Component* GetComponent(const ClassInfo& cls) const;
  // Lookup on this object, then its parents.
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The class of each component, index for index with components().
  const std::vector<const ClassInfo*>& componentClasses() const { return classes_; }
  // Whether a component here handles a contact's begin or end (by its class, read from the
  // class list as it stands, so a component added a moment ago counts at once).
  bool hasContactHandlers() const;

  // Calls every component on this object (enabled or not, while the object is active) that
  // has an operation of that name and argument type. Returns how many were called.
  int SendMessage(const std::string& op, const Arg& arg = {});

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class Component;
  void PropagateActive(bool nowActive);
  // Brings the cached activeInHierarchy of this object and its subtree up to date.
  void RefreshActive(bool parentActive);
  void NotifyTransformSet();
  void SetSceneRecursive(Scene* s);

  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf of this object and every parent
  bool destroyRequested_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The class of each component, side by side with components_: a lookup by type scans
  // this one array instead of calling into every component.
  std::vector<const ClassInfo*> classes_;
};

// ---- template definitions ----

namespace detail {
// A class that declares its own reflection: its class record and base chain are its own.
template <class T>
concept OwnClassRecord = requires {
  typename T::SelfClass;
}
&&std::is_same_v<typename T::SelfClass, T>;

inline bool ClassIsA(const ClassInfo* c, const ClassInfo& target) {
  for (; c; c = c->base)
    if (c == &target) return true;
  return false;
}

// Lookups by type run every tick; walking the class records is far cheaper than a
// dynamic_cast, which compares type names.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (OwnClassRecord<T>)
    return ClassIsA(&c->GetClass(), T::StaticClass()) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (detail::OwnClassRecord<T>) {
    const ClassInfo& target = T::StaticClass();
    for (std::size_t i = 0; i < classes_.size(); ++i)
      if (detail::ClassIsA(classes_[i], target)) return static_cast<T*>(components_[i].get());
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy_;
}

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}

namespace detail {
template <class X>
X* CastObject(Object* o) {
  return dynamic_cast<X*>(o);
}
}  // namespace detail

template <class T>
ClassBuilder<T>& ClassBuilder<T>::RoutineNamed(const std::string& name, Routine (T::*m)()) {
  info_.routines.push_back(
      {name, ArgType::None, [m](Component& c, const Arg&) { return (static_cast<T&>(c).*m)(); }});
  return *this;
}
template <class T>
ClassBuilder<T>& ClassBuilder<T>::RoutineNamed(const std::string& name, Routine (T::*m)(float)) {
  info_.routines.push_back({name, ArgType::Float, [m](Component& c, const Arg& a) {
                              return (static_cast<T&>(c).*m)(std::get<float>(a));
                            }});
  return *this;
}

template <class T>
template <class M>
ClassBuilder<T>& ClassBuilder<T>::Field(const std::string& name, M T::*member) {
  FieldInfo f;
  f.name = name;
  if constexpr (detail::IsRef<M>::value) {
    using X = typename detail::IsRef<M>::Target;
    f.kind = FieldKind::Ref;
    f.setRef = [member](Component& c, Object* o) {
      X* x = o ? detail::CastObject<X>(o) : nullptr;
      if (o && !x) return false;
      static_cast<T&>(c).*member = Ref<X>(x);
      return true;
    };
    f.remapRefs = [member](Component& c, const std::function<Object*(Object*)>& map) {
      auto& r = static_cast<T&>(c).*member;
      if (X* cur = r.get()) r = Ref<X>(detail::CastObject<X>(map(cur)));
    };
    f.getRefs = [member](const Component& c) {
      return std::vector<Object*>{(static_cast<const T&>(c).*member).get()};
    };
  } else if constexpr (detail::IsRefList<M>::value) {
    using X = typename detail::IsRefList<M>::Target;
    f.kind = FieldKind::RefList;
    f.setRef = [member](Component& c, Object*) {
      (static_cast<T&>(c).*member).clear();
      return true;
    };
    f.addRef = [member](Component& c, Object* o) {
      X* x = o ? detail::CastObject<X>(o) : nullptr;
      if (o && !x) return false;
      (static_cast<T&>(c).*member).push_back(Ref<X>(x));
      return true;
    };
    f.remapRefs = [member](Component& c, const std::function<Object*(Object*)>& map) {
      for (auto& r : static_cast<T&>(c).*member)
        if (X* cur = r.get()) r = Ref<X>(detail::CastObject<X>(map(cur)));
    };
    f.getRefs = [member](const Component& c) {
      std::vector<Object*> out;
      for (auto& r : static_cast<const T&>(c).*member) out.push_back(r.get());
      return out;
    };
  } else {
    using V = std::conditional_t<std::is_enum_v<M>, int, M>;
    if constexpr (std::is_same_v<V, int>)
      f.kind = FieldKind::Int;
    else if constexpr (std::is_same_v<V, float>)
      f.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<V, bool>)
      f.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<V, std::string>)
      f.kind = FieldKind::String;
    else if constexpr (std::is_same_v<V, Vec3>)
      f.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<V, std::vector<int>>)
      f.kind = FieldKind::IntList;
    else if constexpr (std::is_same_v<V, std::vector<float>>)
      f.kind = FieldKind::FloatList;
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
      f.kind = FieldKind::StringList;
    else
      static_assert(sizeof(M) == 0, "unsupported field type");
    f.isEnum = std::is_enum_v<M>;
    f.set = [member](Component& c, const FieldValue& v) {
      auto* p = std::get_if<V>(&v);
      if (!p) return false;
      static_cast<T&>(c).*member = static_cast<M>(*p);
      return true;
    };
    f.get = [member](const Component& c) {
      return FieldValue(static_cast<V>(static_cast<const T&>(c).*member));
    };
  }
  info_.fields.push_back(std::move(f));
  return *this;
}

}  // namespace sl
