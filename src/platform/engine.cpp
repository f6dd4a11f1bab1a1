/*
 * Drives the game in fixed ticks and owns the scenes and subsystems. Components enter through
 * QueueAwake, which registers them and wakes them at once, or together when the outermost build
 * ends; Start follows in a later drain by priority. Destroy and LoadScene only leave requests,
 * which Tick carries out after the component loops. A destroyed component leaves a null slot in
 * the running lists, so loops by index stay valid, and the end of the tick closes the gaps. Game
 * hooks may create, stop or destroy things at nearly every step, which is why much of this code
 * works with indices, tokens and Refs.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/debug_lines.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/renderer.h"
#include "platform/store.h"
#include "platform/visibility.h"
#include "platform/widgets.h"

namespace sl {

namespace {
Engine* g_current = nullptr;
// Summed tick times can fall just short of a round number; this slack keeps a wait or a delayed
// destroy from slipping by a tick.
constexpr double kWaitEpsilon = 1e-6;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config),
      random_(config.seed),
      active_(std::make_unique<Scene>("Empty", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent)),
      templates_(std::make_unique<Scene>("Templates", -1, Scene::Kind::Templates)) {
  assert(!g_current && "one engine at a time");
  // Set before the subsystems are made, so that their constructors can already reach the engine.
  g_current = this;
  physics_ = std::make_unique<PhysicsWorld>();
  animation_ = std::make_unique<AnimationSystem>();
  input_ = std::make_unique<Input>();
  widgets_ = std::make_unique<WidgetSystem>();
  visibility_ = std::make_unique<VisibilitySystem>();
  debugLines_ = std::make_unique<DebugLines>();
}

Engine::~Engine() {
  // Live objects first, with their hooks, while every subsystem still exists.
  UnloadActiveScene();
  // UnloadActiveScene lowered the flag at its end, so it is raised again for the persistent
  // objects.
  unloading_ = true;
  while (!persistent_->roots().empty()) DestroyGameObjectNow(persistent_->roots().back().get());
  unloading_ = false;
  for (auto& r : routines_) KillRoutine(r);
  routines_.clear();
  // Scenes go before the subsystems, and g_current last, so that destructors of remaining objects
  // can still reach them.
  templates_.reset();
  active_.reset();
  persistent_.reset();
  live_.clear();
  liveClasses_.clear();
  updates_.clear();
  lateUpdates_.clear();
  cameras_.clear();
  renderers_.clear();
  animators_.clear();
  visibility_.reset();
  widgets_.reset();
  input_.reset();
  animation_.reset();
  physics_.reset();
  g_current = nullptr;
}

// The assert vanishes in release builds, so code that may run without an engine must ask
// HasCurrent first.
Engine& Engine::Current() {
  assert(g_current);
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- the tick ----

void Engine::Tick() {
  ++frame_;
  loadRequested_ = false;
  // deltaTime is asked for again at physics, routines and animation instead of being kept, so a
  // change made during the tick counts for the steps after it.
  gameTime_ += deltaTime();
  unscaledTime_ += kTickSeconds;

  input_->BeginTick();     // 1
  RunStarts();             // 2
  float dt = deltaTime();  // 3
  // With no game time passing there is no physics step, but contacts are still evaluated.
  if (dt > 0) physics_->Step(dt);
  physics_->EvaluateContacts();
  widgets_->Dispatch();  // 4
  // Components registered during the pass wait for the next tick.
  std::size_t n = updates_.size();
  // Indexed because a component created by an Update may make the list reallocate.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updates_[i];
    // An empty slot is a component destroyed earlier. One that has not started waits for
    // RunStarts, so Update never comes before Start.
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  RunRoutines();                                          // 5
  animation_->Advance(deltaTime(), unscaledDeltaTime());  // 6
  n = lateUpdates_.size();                                // 7
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = lateUpdates_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
  RunDestroys();  // 8
  // A flush that met another writer's lock is tried again about once a second.
  if (store_ && frame_ % 60 == 0) store_->RetryFailedFlush();
  // The swap waits until the component loops are done. The new scene wakes here and is seen by
  // this tick's visibility and render steps, but its Starts run in the next tick.
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    pendingLoad_ = -1;
    UnloadActiveScene();
    BuildScene(index);
    RunDestroys();  // a duplicate service destroys itself before its first frame
  }
  visibility_->Evaluate();   // 9
  if (onRender) onRender();  // 10

  // Drop the holes left by destroyed components, keeping the order; only lists with a hole.
  if (!holes_) return;
  const unsigned holes = holes_;
  holes_ = 0;
  if (holes & kLiveHoles) {
    // liveClasses_ runs parallel to live_, and both have their gaps in the same slots, so they
    // must be closed together.
    std::erase(liveClasses_, nullptr);
    Compact(live_, &Component::liveIndex_);
  }
  if (holes & kUpdateHoles) Compact(updates_, &Component::updateIndex_);
  if (holes & kLateUpdateHoles) Compact(lateUpdates_, &Component::lateUpdateIndex_);
  if (holes & kCameraHoles) Compact(cameras_, &Component::kindIndex_);
  if (holes & kRendererHoles) Compact(renderers_, &Component::kindIndex_);
  if (holes & kAnimatorHoles) Compact(animators_, &Component::kindIndex_);
}

// Moves the kept entries forward in order: [A, null, C] becomes [A, C], and C's stored index goes
// from 2 to 1. UnregisterLive finds the slot through that index, so it must be renewed here.
template <class T>
void Engine::Compact(std::vector<T*>& list, std::size_t Component::*index) {
  std::size_t w = 0;
  for (std::size_t r = 0; r < list.size(); ++r)
    if (T* c = list[r]) {
      static_cast<Component*>(c)->*index = w;
      list[w++] = c;
    }
  list.resize(w);
}

// The due component with the lowest (priority, id) starts first; a Start may wake, enable or
// show others, which then compete in the same drain.
void Engine::RunStarts() {
  // startScanFrom_ is the lowest key worth looking at, and kNoStartKey means there is nothing to
  // do.
  while (startScanFrom_ != kNoStartKey) {
    auto it = pendingStart_.lower_bound(startScanFrom_);
    Component* due = nullptr;
    while (it != pendingStart_.end()) {
      Component* c = it->second.get();
      // The component has gone or has already started, so its entry is dropped.
      if (!c || c->started_) {
        it = pendingStart_.erase(it);
        continue;
      }
      if (c->isActiveAndEnabled() && !c->owner_->destroyRequested_) {
        due = c;
        break;
      }
      ++it;  // waits until it is enabled or shown
    }
    if (!due) {
      // Waiting components stay in the map but are not looked at again until startScanFrom_ is
      // lowered.
      startScanFrom_ = kNoStartKey;
      break;
    }
    // Must be set before Start runs. If that Start creates a component with a lower key,
    // QueueStart lowers the mark and the new one goes next; setting the mark afterwards would lose
    // that.
    startScanFrom_ = it->first;
    pendingStart_.erase(it);
    // Marked and taken off the map first, so that nothing done inside Start can run it twice.
    due->started_ = true;
    due->Start();
  }
}

// ---- routines ----

RoutineId Engine::StartRoutine(Component& owner, Routine r) {
  Routine::Handle h = r.Release();
  // An empty routine gives id 0 and leaves no record.
  if (!h) return 0;
  RoutineRec rec;
  rec.id = nextRoutineId_++;
  rec.handle = h;
  rec.owner = &owner;
  rec.ownerToken = owner.Token();
  rec.waitTick = frame_;
  // Lets a routine stop itself in its first step: KillRoutine then only marks it.
  rec.running = true;
  routines_.push_back(std::move(rec));
  // The step may start other routines and make the vector reallocate, so the record is found again
  // by index, not by reference.
  std::size_t index = routines_.size() - 1;
  RoutineId id = routines_[index].id;
  h.resume();  // the first step runs at once, up to its first wait
  AfterResume(index);
  return id;
}

// Must follow each resume: it ends a finished or cancelled routine, or copies the wait it has just
// asked for.
void Engine::AfterResume(std::size_t index) {
  RoutineRec& r = routines_[index];
  r.running = false;
  if (r.cancelled || r.handle.done()) {
    r.cancelled = false;
    KillRoutine(r);
    return;
  }
  r.wait = r.handle.promise().wait;
  r.seconds = r.handle.promise().seconds;
  r.waited = 0;
  // RunRoutines skips a record whose waitTick is the current frame, so a wait is first counted in
  // the next tick.
  r.waitTick = frame_;
}

// A coroutine must not be destroyed while it runs, so a running one is only marked and AfterResume
// finishes the job. The dead record stays in the list until RunRoutines erases it.
void Engine::KillRoutine(RoutineRec& r) {
  if (r.dead) return;
  if (r.running) {
    r.cancelled = true;  // finishes its current step, never resumes
    return;
  }
  if (r.handle) r.handle.destroy();
  r.handle = {};
  r.dead = true;
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
  // The owner must match too, so a component cannot stop another's routine by its id.
  for (auto& r : routines_)
    if (r.id == id && r.owner == &owner) KillRoutine(r);
}

void Engine::StopAllRoutines(Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner && !r.dead) KillRoutine(r);
}

std::size_t Engine::pendingRoutines() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

void Engine::RunRoutines() {
  std::size_t n = routines_.size();
  double gameDt = deltaTime();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineRec& r = routines_[i];
    if (r.dead || r.running || r.waitTick >= frame_) continue;
    // The token outlives its owner and holds null once the owner has gone, so the owner pointer
    // itself is not touched.
    if (!r.ownerToken->object) {
      KillRoutine(r);
      continue;
    }
    bool ready = false;
    switch (r.wait) {
      case WaitKind::None:
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::Game:
        r.waited += gameDt;
        // At 60 ticks a second and normal speed, a wait of 0.05 seconds set in tick 10 gathers
        // time in ticks 11, 12 and 13 and resumes in 13.
        ready = r.waited + kWaitEpsilon >= r.seconds;
        break;
      case WaitKind::Unscaled:
        r.waited += kTickSeconds;
        ready = r.waited + kWaitEpsilon >= r.seconds;
        break;
    }
    if (!ready) continue;
    r.running = true;
    // The handle is copied because resuming may grow routines_ and leave r dangling.
    Routine::Handle h = r.handle;
    h.resume();
    AfterResume(i);
  }
  // The only place where single records are erased; doing it during the loop would shift the
  // indices that AfterResume relies on.
  std::erase_if(routines_, [](const RoutineRec& r) { return r.dead; });
}

// ---- objects ----

namespace {
template <class T>
void Append(std::vector<T*>& list, T* c, std::size_t& index) {
  index = list.size();
  list.push_back(c);
}
// Whether a slot was cleared, so that only lists with a hole are compacted.
template <class T>
bool Remove(std::vector<T*>& list, const Component* c, std::size_t& index) {
  // The slot must really hold this component. After removal the index is SIZE_MAX, which fails the
  // range test, so a second removal does nothing.
  const bool cleared = index < list.size() && list[index] == c;
  if (cleared) list[index] = nullptr;
  index = SIZE_MAX;
  return cleared;
}
}  // namespace

// The kind is looked up once here, so that the tick never has to ask.
void Engine::RegisterLive(Component& c) {
  Append(live_, &c, c.liveIndex_);
  const ClassInfo& cls = c.GetClass();
  liveClasses_.push_back(&cls);
  if (cls.hasUpdate) Append(updates_, &c, c.updateIndex_);
  if (cls.hasLateUpdate) Append(lateUpdates_, &c, c.lateUpdateIndex_);
  if (auto* cam = dynamic_cast<Camera2D*>(&c))
    Append(cameras_, cam, c.kindIndex_);
  else if (auto* r = dynamic_cast<Renderer*>(&c))
    Append(renderers_, r, c.kindIndex_);
  else if (auto* a = dynamic_cast<Animator*>(&c))
    Append(animators_, a, c.kindIndex_);
}

void Engine::UnregisterLive(Component& c) {
  // Kept because Remove resets the index, and the same slot of liveClasses_ is cleared next.
  const std::size_t at = c.liveIndex_;
  if (Remove(live_, &c, c.liveIndex_)) {
    liveClasses_[at] = nullptr;
    holes_ |= kLiveHoles;
  }
  if (Remove(updates_, &c, c.updateIndex_)) holes_ |= kUpdateHoles;
  if (Remove(lateUpdates_, &c, c.lateUpdateIndex_)) holes_ |= kLateUpdateHoles;
  // In at most one kind list: each clears only a slot that holds this component.
  std::size_t kind = c.kindIndex_;
  if (Remove(cameras_, &c, kind)) holes_ |= kCameraHoles;
  // Remove overwrites the index even when it finds nothing, so each try gets a fresh copy; the
  // last one uses the real field and resets it.
  kind = c.kindIndex_;
  if (Remove(renderers_, &c, kind)) holes_ |= kRendererHoles;
  if (Remove(animators_, &c, c.kindIndex_)) holes_ |= kAnimatorHoles;
}

void Engine::QueueAwake(Component& c) {
  RegisterLive(c);
  // During a build the component is registered at once but wakes only in EndBuild.
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&c);
    return;
  }
  WakeUp(c);
  EnableAfterWake(c);
}

void Engine::WakeUp(Component& c) {
  c.inWorld_ = true;
  c.OnAttachedToWorld();
  // Set before Awake, so a component destroyed during its own Awake still gets OnDestroy.
  c.awoken_ = true;
  QueueStart(c);
  c.Awake();
}

void Engine::QueueStart(Component& c) {
  const StartKey key{c.GetClass().startPriority, c.InstanceId()};
  pendingStart_.emplace(key, Ref<Component>(&c));
  // Lowering the mark is what makes RunStarts notice the new entry, even in the middle of a drain.
  if (key < startScanFrom_) startScanFrom_ = key;
}

void Engine::EnableAfterWake(Component& c) {
  if (c.enabled_ && c.owner_->activeInHierarchy() && !c.onEnableCalled_ &&
      !c.owner_->destroyRequested_) {
    // Pairs each OnEnable with one OnDisable: the destroy paths call OnDisable only while this
    // flag is set.
    c.onEnableCalled_ = true;
    c.OnEnable();
  }
}

void Engine::EndBuild() {
  // Builds nest, and only the outermost end wakes anything: at depth 2 the inner call brings it to
  // 1 and returns.
  if (--buildDepth_ > 0) return;
  // The batch is a local list, so a hook may start a build of its own. It holds Refs because a
  // hook may also destroy a component still to come. Three passes make sure that all are attached
  // before any Awake, and all awake before any OnEnable.
  std::vector<Ref<Component>> batch;
  for (Component* c : pendingAwake_) batch.emplace_back(c);
  pendingAwake_.clear();
  for (auto& r : batch)
    if (Component* c = r.get()) {
      c->inWorld_ = true;
      c->OnAttachedToWorld();
    }
  for (auto& r : batch)
    if (Component* c = r.get()) {
      c->awoken_ = true;
      QueueStart(*c);
      c->Awake();
    }
  for (auto& r : batch)
    if (Component* c = r.get()) EnableAfterWake(*c);
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  return parent ? parent->AddChild(std::move(name)) : active_->CreateObject(std::move(name));
}

namespace {
// Copies the tree and notes each original object and component with its copy in map, which
// Instantiate uses to redirect references.
GameObject* CloneInto(const GameObject& src, GameObject* parent, Scene& scene,
                      std::map<const Object*, Object*>& map) {
  GameObject* copy = parent ? parent->AddChild(src.name) : scene.CreateObject(src.name);
  copy->tag = src.tag;
  copy->SetLayer(src.layer());
  if (!src.activeSelf()) copy->SetActive(false);
  copy->transform.SetLocalPosition(src.transform.localPosition());
  copy->transform.SetLocalEulerAngles(src.transform.localEulerAngles());
  copy->transform.SetLocalScale(src.transform.localScale());
  map[&src] = copy;
  for (auto& c : src.components()) map[c.get()] = copy->AddComponent(c->CloneComponent());
  for (auto& ch : src.children()) CloneInto(*ch, copy, scene, map);
  return copy;
}
}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Vec3 position, Vec3 euler,
                                GameObject* parent) {
  // Holds back Awake until references and pose are set, so that hooks see the finished copy.
  BeginBuild();
  std::map<const Object*, Object*> map;
  GameObject* copy = CloneInto(original, parent, parent ? *parent->scene() : *active_, map);
  // References inside the original now point at the copy's own objects; others stay.
  auto remap = [&map](Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  };
  for (auto& [from, to] : map) {
    auto* comp = dynamic_cast<Component*>(to);
    if (!comp) continue;
    for (const FieldInfo* f : comp->GetClass().AllFields())
      if (f->remapRefs) f->remapRefs(*comp, remap);
  }
  // position and euler are world values, also when a parent is given.
  copy->transform.SetEulerAngles(euler);
  copy->transform.SetPosition(position);
  EndBuild();
  return copy;
}

const GameObject* Engine::FindTemplate(const std::string& name) const {
  return templates_->Find(name);
}

void Engine::Destroy(Object* obj, double delay) {
  if (!obj) return;
  // A delay of zero or less is due at the next RunDestroys. Delays run on game time, so they stand
  // still while that does.
  destroys_.push_back({obj->Token(), obj, gameTime_ + (delay > 0 ? delay : 0)});
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  // Only root objects can move; a child is left where it is, as is an object already persistent.
  if (!obj || obj->parent() || obj->scene() == persistent_.get()) return;
  if (auto self = active_->ReleaseRoot(obj)) persistent_->AdoptRoot(std::move(self));
}

void Engine::RunDestroys() {
  // Most ticks nothing is due: find that out without building the lists.
  const auto doneOrDue = [this](const PendingDestroy& d) {
    // Entries whose object has already gone count too, so that they are cleared out.
    return !d.token->object || d.due <= gameTime_ + kWaitEpsilon;
  };
  if (std::none_of(destroys_.begin(), destroys_.end(), doneOrDue)) return;
  // Repeats because an OnDestroy may ask for more destroys; those without a delay go in this same
  // call.
  for (;;) {
    std::vector<Object*> due;
    std::vector<PendingDestroy> keep;
    for (auto& d : destroys_) {
      if (!d.token->object) continue;
      if (d.due <= gameTime_ + kWaitEpsilon)
        due.push_back(d.obj);
      else
        keep.push_back(d);
    }
    // Stored before any hook runs, so that requests made by hooks are added to the new list.
    destroys_ = std::move(keep);
    if (due.empty()) break;
    // Tokens are taken while all pointers are still valid. An object queued twice is destroyed
    // once, since its token is empty the second time.
    std::vector<std::shared_ptr<const LifeToken>> tokens;
    for (Object* o : due) tokens.push_back(o->Token());
    // An earlier destroy in this batch may have taken one with its parent.
    for (std::size_t i = 0; i < due.size(); ++i)
      if (tokens[i]->object) DestroyNow(due[i]);
  }
}

void Engine::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyGameObjectNow(go);
    return;
  }
  auto* c = dynamic_cast<Component*>(obj);
  if (!c || !c->owner_) return;
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  StopAllRoutines(*c);
  // OnDestroy is only for components that were woken.
  if (c->awoken_) c->OnDestroy();
  if (c->inWorld_) {
    c->inWorld_ = false;
    c->OnDetachedFromWorld();
  }
  // Must come before the component is freed, or the tick lists would keep a dangling pointer.
  UnregisterLive(*c);
  GameObject& owner = *c->owner_;
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Out of both lists before it goes, so that they agree while its destructor runs.
    std::unique_ptr<Component> hold = std::move(*it);
    // classes_ runs parallel to components_, so the same position is erased from both.
    owner.classes_.erase(owner.classes_.begin() + (it - list.begin()));
    list.erase(it);
  }
}

namespace {
void CollectTree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (auto& c : o->children()) CollectTree(c.get(), out);
}
}  // namespace

// Takes the whole tree through each stage together: every OnDisable comes before the first
// OnDestroy. Refs guard against hooks that destroy other components of the tree.
void Engine::DestroyGameObjectNow(GameObject* go) {
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  std::vector<Ref<Component>> comps;
  for (GameObject* o : tree) {
    // Stops RunStarts and EnableAfterWake from starting or enabling components of the tree while
    // the hooks run.
    o->destroyRequested_ = true;
    for (auto& c : o->components_) comps.emplace_back(c.get());
  }
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      c->OnDisable();
    }
  for (auto& r : comps)
    if (Component* c = r.get()) StopAllRoutines(*c);
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->awoken_) c->OnDestroy();
  for (auto& r : comps)
    if (Component* c = r.get()) {
      if (c->inWorld_) {
        c->inWorld_ = false;
        c->OnDetachedFromWorld();
      }
      UnregisterLive(*c);
    }
  // Remove from the parent or the scene; the unique_ptr takes the whole tree with it.
  if (GameObject* p = go->parent_) {
    auto& sib = p->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == go; });
    if (it != sib.end()) {
      // Moved out first, so that the parent's list is already in order when the destructors run.
      auto hold = std::move(*it);
      sib.erase(it);
    }
  } else if (Scene* s = go->scene_) {
    auto hold = s->ReleaseRoot(go);
  }
}

// ---- scenes ----

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  // Registering an index again replaces its scene.
  builders_[buildIndex] = {std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
  if (loadRequested_) return;  // the first request of a tick wins
  loadRequested_ = true;
  pendingLoad_ = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) {
  // Runs at once, so a component of the active scene must use LoadScene instead: here it would be
  // destroyed inside its own call.
  UnloadActiveScene();
  BuildScene(buildIndex);
  RunDestroys();
}

void Engine::UnloadActiveScene() {
  // The roots are read afresh each time, since a hook may remove others along the way.
  unloading_ = true;
  while (!active_->roots().empty()) DestroyGameObjectNow(active_->roots().front().get());
  physics_->OnSceneUnloaded();
  unloading_ = false;
}

void Engine::BuildScene(int buildIndex) {
  auto it = builders_.find(buildIndex);
  // An unknown index gives an empty scene named "Missing" instead of an error.
  std::string name = it == builders_.end() ? "Missing" : it->second.name;
  // Replaced before the builder runs, so that objects created without a parent during the build
  // land in the new scene.
  active_ = std::make_unique<Scene>(name, buildIndex);
  if (it == builders_.end()) return;
  BeginBuild();
  it->second.build(*active_);
  EndBuild();
}

}  // namespace sl
