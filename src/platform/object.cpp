/*
 * Gives objects their ids and life tokens, pairs the enable and disable hooks of components,
 * composes transforms up the parent chain and moves objects within the tree. Parents own their
 * children and components, while world poses are worked out from local values on each request.
 * Activity is cached: RefreshActive updates a whole subtree first, then PropagateActive calls the
 * hooks. Transform changes travel down through NotifyTransformSet. The lists classes_ and
 * components_ must match index for index, because type lookups search one and return from the
 * other.
 */
#include "platform/object.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/trig.h"

namespace sl {

namespace {
std::uint64_t g_nextObjectId = 1;

float NormalizeDegrees(float a) {
  // fmod keeps the sign of its input, so -90 stays -90 here and the next step makes it 270.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  return a;
}
bool Flipped(float yDegrees) {
  // The two turns objects use, answered without the remainder.
  if (yDegrees == 0) return false;
  if (yDegrees == 180) return true;
  float y = NormalizeDegrees(yDegrees);
  // Picks the nearer of the two facings: 91 and -180 count as flipped, while exactly 90 or 270
  // does not.
  return std::fabs(y - 180.0f) < 90.0f;
}
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * 3.14159265358979f / 180.0f;
  float c = Cos(r), s = Sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// ---- Object ----

Object::Object() : token_(std::make_shared<LifeToken>()), id_(g_nextObjectId++) {
  token_->object = this;
}
Object::Object(const Object&) : Object() {}
// The token can outlive the object through its other holders; clearing the pointer is how they
// learn that the object is gone.
Object::~Object() { token_->object = nullptr; }

// ---- Component ----

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
  if (liveIndex_ != SIZE_MAX && Engine::HasCurrent()) Engine::Current().UnregisterLive(*this);
}

const ClassInfo& Component::StaticClass() {
  // ClassIsA compares records by address, so there must be just this one instance.
  static const ClassInfo info = [] {
    ClassInfo i;
    i.name = "Component";
    return i;
  }();
  return info;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Outside the world or before Awake only the flag is stored, and no hook runs.
  if (!inWorld_ || !awoken_) return;
  if (on) {
    if (Engine::HasCurrent()) Engine::Current().NoteStartsMayBeDue();
    if (owner_->activeInHierarchy() && !onEnableCalled_) {
      // Set before the hook runs, so an OnEnable that disables its own component still gets the
      // matching OnDisable.
      onEnableCalled_ = true;
      OnEnable();
    }
  } else {
    StopAllRoutines();  // a disabled component does nothing
    if (onEnableCalled_) {
      onEnableCalled_ = false;
      OnDisable();
    }
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  // An id of 0 means nothing was started: the component is out of the world, hidden or disabled,
  // or there is no engine.
  if (!inWorld_ || !isActiveAndEnabled() || !Engine::HasCurrent()) return 0;
  return Engine::Current().StartRoutine(*this, std::move(routine));
}

RoutineId Component::StartRoutine(const std::string& name) { return StartRoutine(name, Arg{}); }

RoutineId Component::StartRoutine(const std::string& name, const Arg& arg) {
  const RoutineInfo* info = GetClass().FindRoutine(name, ArgTypeOf(arg));
  if (!info) return 0;
  return StartRoutine(info->make(*this, arg));
}

void Component::StopRoutine(RoutineId id) {
  if (Engine::HasCurrent()) Engine::Current().StopRoutine(*this, id);
}

void Component::StopAllRoutines() {
  if (Engine::HasCurrent()) Engine::Current().StopAllRoutines(*this);
}

// ---- Transform ----

GameObject* Transform::parent() const { return owner_->parent(); }

void Transform::SetLocalPosition(Vec3 p) {
  localPos_ = p;
  Changed();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  Changed();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Changed();
}

// Multiplies scales axis by axis up to the root and ignores rotation.
Vec3 Transform::lossyScale() const {
  GameObject* p = parent();
  if (!p) return localScale_;
  Vec3 ps = p->transform.lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

WorldPose::WorldPose(Vec3 p, Vec3 e, Vec3 s)
    : position(p), euler(e), scale(s), flipped_(Flipped(e.y)) {
  if (e.z != 0) {
    // The same arithmetic as Rotate, so a point lands exactly where it did point by point.
    float r = e.z * 3.14159265358979f / 180.0f;
    cos_ = Cos(r);
    sin_ = Sin(r);
  }
}

// The order is scale, rotate, mirror, then move, and SetPosition undoes it backwards. For an
// object at x 10, flipped, with scale 1 and no z angle, local (2, 1) lands at (8, 1).
Vec3 WorldPose::Apply(Vec3 local) const {
  Vec2 v{local.x * scale.x, local.y * scale.y};
  if (euler.z != 0) v = {v.x * cos_ - v.y * sin_, v.x * sin_ + v.y * cos_};
  float z = local.z * scale.z;
  if (flipped_) v.x = -v.x, z = -z;
  return {position.x + v.x, position.y + v.y, position.z + z};
}

WorldPose Transform::worldPose() const {
  GameObject* p = parent();
  if (!p) return {localPos_, localEuler_, localScale_};
  const WorldPose up = p->transform.worldPose();
  Vec3 scale{up.scale.x * localScale_.x, up.scale.y * localScale_.y, up.scale.z * localScale_.z};
  bool cf = Flipped(localEuler_.y);
  // A flipped child counts the parent's angle negatively: parent 30 and child 10 give 40
  // unflipped, but -20 flipped. eulerAngles uses the same rule, and the two must agree.
  float z = cf ? localEuler_.z - up.euler.z : up.euler.z + localEuler_.z;
  Vec3 euler{up.euler.x + localEuler_.x, up.flipped_ != cf ? 180.0f : 0.0f, z};
  return {up.Apply(localPos_), euler, scale};
}

Vec3 Transform::TransformPoint(Vec3 local) const { return worldPose().Apply(local); }

Vec3 Transform::position() const {
  GameObject* p = parent();
  if (!p) return localPos_;
  return p->transform.TransformPoint(localPos_);
}

// A 2D rotation is a flip about y (0 or 180) and an angle about z; composing a child
// that flips with its parent turns the parent's angle round (Ry(180) Rz(a) Ry(180) = Rz(-a)).
Vec3 Transform::eulerAngles() const {
  GameObject* p = parent();
  if (!p) return localEuler_;
  Vec3 pe = p->transform.eulerAngles();
  bool pf = Flipped(pe.y), cf = Flipped(localEuler_.y);
  bool wf = pf != cf;
  float z = cf ? localEuler_.z - pe.z : pe.z + localEuler_.z;
  return {pe.x + localEuler_.x, wf ? 180.0f : 0.0f, z};
}

// Solves for the local position that Apply would map to the given world point. Under a flipped
// parent at x 10 with scale 2, world x 8 gives -2, mirrored to 2, divided to local 1.
void Transform::SetPosition(Vec3 world) {
  GameObject* p = parent();
  if (!p) {
    localPos_ = world;
  } else {
    Vec3 pp = p->transform.position();
    Vec3 pe = p->transform.eulerAngles();
    Vec3 ps = p->transform.lossyScale();
    Vec2 v{world.x - pp.x, world.y - pp.y};
    float z = world.z - pp.z;
    if (Flipped(pe.y)) v.x = -v.x, z = -z;
    v = Rotate(v, -pe.z);
    // A parent scale of 0 on an axis has no inverse, so the local value there becomes 0 instead of
    // infinity or NaN.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localPos_ = {div(v.x, ps.x), div(v.y, ps.y), div(z, ps.z)};
  }
  Changed();
}

void Transform::SetEulerAngles(Vec3 world) {
  GameObject* p = parent();
  if (!p) {
    localEuler_ = world;
  } else {
    Vec3 pe = p->transform.eulerAngles();
    bool pf = Flipped(pe.y), wf = Flipped(world.y);
    bool cf = pf != wf;
    // Inverts the z rule of eulerAngles: with the parent at 30 and a child flipped against it,
    // world -20 gives local 10, and 10 - 30 is -20 again.
    float z = cf ? world.z + pe.z : world.z - pe.z;
    localEuler_ = {world.x - pe.x, cf ? 180.0f : 0.0f, z};
  }
  Changed();
}

bool Transform::FacesLeft() const { return eulerAngles().y != 0.0f; }

void Transform::Changed() { owner_->NotifyTransformSet(); }

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  // Components go before children, newest first, so nothing outlives what it points at.
  while (!components_.empty()) {
    classes_.pop_back();  // first, so that a destructor's lookups see the same list
    components_.pop_back();
  }
  while (!children_.empty()) children_.pop_back();
}

// Affects this object alone; children keep their own layers.
void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  for (auto& c : components_)
    if (c->inWorld_) c->OnLayerChanged();
}

// Updates the cache without calling hooks. The early return relies on each subtree having been in
// step before the change, so whoever alters activeSelf_ or parent_ must call this at once.
void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;  // the subtree already agrees with this object
  activeInHierarchy_ = now;
  for (auto& ch : children_) ch->RefreshActive(now);
}

bool GameObject::IsTemplate() const { return scene_ && scene_->kind() == Scene::Kind::Templates; }
bool GameObject::IsLive() const { return scene_ && scene_->IsLive(); }

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  bool was = activeInHierarchy();
  activeSelf_ = on;
  RefreshActive(!parent_ || parent_->activeInHierarchy_);
  bool now = activeInHierarchy();
  // Under a hidden parent activeSelf_ changes but the effective state does not, so no hooks run.
  if (was != now && IsLive()) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
  if (nowActive && Engine::HasCurrent()) Engine::Current().NoteStartsMayBeDue();
  // Indexed, with the size read again on each pass, because a hook may add components and
  // reallocate the vector.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->inWorld_) continue;
    c->OnActiveChanged();
    if (!c->awoken_) continue;
    if (nowActive) {
      if (c->enabled_ && !c->onEnableCalled_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
      }
    } else {
      c->StopAllRoutines();  // hiding cancels routines
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
  }
  // A child whose own flag is off was hidden before and stays hidden, so its subtree has no change
  // to hear about.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->PropagateActive(nowActive);
}

// Descendants derive their world pose from this object, so the whole subtree is told, hidden
// objects included.
void GameObject::NotifyTransformSet() {
  for (auto& c : components_)
    if (c->inWorld_) c->OnTransformSet();
  for (auto& ch : children_) ch->NotifyTransformSet();
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

// Follows the first child that matches each part and never backtracks: if two children are named
// "a" and only the second has a "b", "a/b" gives null. Hidden children are found too.
GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* cur = this;
  std::size_t start = 0;
  while (cur && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name == part) {
        next = ch.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::AddChild(std::string childName) {
  auto child = std::make_unique<GameObject>(std::move(childName));
  child->parent_ = this;
  child->scene_ = scene_;
  // A new child has activeSelf_ true, so the parent's cached state is already the right value.
  child->activeInHierarchy_ = activeInHierarchy_;
  GameObject* raw = child.get();
  children_.push_back(std::move(child));
  return raw;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Starts at newParent itself, so parenting an object to itself is refused as well.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before detaching, since both values depend on the old parent chain.
  Vec3 pos = transform.position();
  Vec3 euler = transform.eulerAngles();
  bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    if (it == sib.end()) return;
    self = std::move(*it);
    sib.erase(it);
  } else if (scene_) {
    self = scene_->ReleaseRoot(this);
  }
  // From here self is the sole owner until the object is attached again. An object that neither a
  // parent nor a scene owns cannot be moved.
  if (!self) return;

  if (newParent) {
    parent_ = newParent;
    SetSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    scene_->AdoptRoot(std::move(self));
  }
  RefreshActive(!parent_ || parent_->activeInHierarchy_);
  // Only position and rotation are preserved. The local scale is kept as it is, so a root moved
  // under a parent of scale 2 doubles in world size.
  if (worldPositionStays) {
    transform.localPos_ = Vec3{};
    transform.localEuler_ = Vec3{};
    transform.SetEulerAngles(euler);
    transform.SetPosition(pos);
  } else {
    // The local values did not change, but the world pose may have, so listeners must still be
    // told.
    transform.Changed();
  }
  bool nowActive = activeInHierarchy();
  // Comes last so that hooks see the new parent, scene and pose.
  if (wasActive != nowActive && IsLive()) PropagateActive(nowActive);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  // Pushed together with the component to keep the two lists aligned; owner_ is set before the
  // engine hears of the component.
  classes_.push_back(&raw->GetClass());
  components_.push_back(std::move(c));
  if (IsLive() && Engine::HasCurrent()) Engine::Current().QueueAwake(*raw);
  return raw;
}

bool GameObject::hasContactHandlers() const {
  for (const ClassInfo* cls : classes_)
    if (cls->hasContactHandlers) return true;
  return false;
}

// Returns the earliest added component whose class is cls or derives from it.
Component* GameObject::GetComponent(const ClassInfo& cls) const {
  for (std::size_t i = 0; i < classes_.size(); ++i)
    if (classes_[i]->IsA(cls)) return components_[i].get();
  return nullptr;
}

int GameObject::SendMessage(const std::string& op, const Arg& arg) {
  if (!activeInHierarchy()) return 0;
  // Only the components that answer are kept (a class's ops never change); a handler may
  // destroy a later one, which is then skipped.
  const ArgType type = ArgTypeOf(arg);
  struct Target {
    Ref<Component> ref;
    const OpInfo* info;
  };
  // Gathered before any call, so components that a handler adds are not called in this round.
  std::vector<Target> targets;
  for (std::size_t i = 0; i < classes_.size(); ++i)
    if (const OpInfo* info = classes_[i]->FindOp(op, type))
      targets.push_back({components_[i].get(), info});
  int called = 0;
  for (const Target& t : targets) {
    Component* c = t.ref.get();
    if (!c) continue;
    t.info->call(*c, arg);
    // Skipped targets do not count: if the first of three handlers destroys the third, the result
    // is 2.
    ++called;
  }
  return called;
}

}  // namespace sl
