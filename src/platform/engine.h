// The engine: owns the scenes, runs the fixed 60 Hz tick in its documented order, keeps
// time, the one random generator, timed routines, deferred destroys and scene loads.
#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace sl {

class PhysicsWorld;
class AnimationSystem;
class Input;
class WidgetSystem;
class VisibilitySystem;
class Store;
class DebugLines;
class Camera2D;
class Renderer;
class Animator;

struct EngineConfig {
  std::uint64_t seed = 1;
  bool dev = false;  // developer keys and diagnostic rays
};

class Engine {
 public:
  static constexpr double kTickSeconds = 1.0 / 60.0;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  void Tick();
  void RunTicks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  std::uint64_t frameCount() const { return frame_; }

  // Time: one tick is 1/60 s unscaled; game time per tick is that times the time scale.
  float deltaTime() const { return held_ ? 0.f : static_cast<float>(kTickSeconds * timeScale_); }
  float unscaledDeltaTime() const { return static_cast<float>(kTickSeconds); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // A modal card holds game time at 0 whatever the game sets the time scale to (a scene
  // loaded behind it starts held too); the scale the game set comes back on release.
  void SetGameHeld(bool held) { held_ = held; }
  bool gameHeld() const { return held_; }
  double time() const { return gameTime_; }
  double unscaledTime() const { return unscaledTime_; }

  Random& random() { return random_; }
  const EngineConfig& config() const { return config_; }
  bool devMode() const { return config_.dev; }

  // Scenes by build index, built by a registered builder (usually from scene data).
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  void LoadScene(int buildIndex);     // carried out at the end of the tick; first request wins
  void LoadSceneNow(int buildIndex);  // for start-up and tests, outside a tick
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  Scene& templates() { return *templates_; }
  bool unloadingScene() const { return unloading_; }  // game effects are suppressed meanwhile
  bool HasScene(int buildIndex) const { return builders_.count(buildIndex) > 0; }

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vec3 position, Vec3 euler,
                          GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original) {
    return Instantiate(original, original.transform.localPosition(),
                       original.transform.localEulerAngles());
  }
  const GameObject* FindTemplate(const std::string& name) const;
  void Destroy(Object* obj, double delay = 0);
  void DontDestroyOnLoad(GameObject* obj);
  // Components added inside a build batch wait for Awake until the batch closes, so that
  // every object and reference of a template or scene exists first.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // Subsystems.
  PhysicsWorld& physics() { return *physics_; }
  AnimationSystem& animation() { return *animation_; }
  Input& input() { return *input_; }
  WidgetSystem& widgets() { return *widgets_; }
  VisibilitySystem& visibility() { return *visibility_; }
  DebugLines& debugLines() { return *debugLines_; }
  Store* store() { return store_; }
  void SetStore(Store* s) { store_ = s; }
  std::function<void()> onRender;  // step 10, set by a backend that draws

  // Routines (used by Component).
  RoutineId StartRoutine(Component& owner, Routine r);
  void StopRoutine(Component& owner, RoutineId id);
  void StopAllRoutines(Component& owner);
  std::size_t pendingRoutines() const;

  // Live components in creation order (for systems that walk them).
  template <class Fn>
  void ForEachLive(Fn&& fn) {
    for (std::size_t i = 0; i < live_.size(); ++i)
      if (Component* c = live_[i]) fn(*c);
  }
  // Live components of class T or a subclass, in creation order: the walk reads a list of
  // class records and touches only the components that match.
  template <class T, class Fn>
  void ForEachLiveOf(Fn&& fn) {
    static_assert(detail::OwnClassRecord<T>, "a class with its own class record");
    const ClassInfo& cls = T::StaticClass();
    for (std::size_t i = 0; i < live_.size(); ++i)
      if (liveClasses_[i] && detail::ClassIsA(liveClasses_[i], cls))
        if (Component* c = live_[i]) fn(static_cast<T&>(*c));
  }
  // Live components of one kind, enabled or not, in creation order. Ones added during the
  // walk are visited too.
  template <class Fn>
  void ForEachCamera(Fn&& fn) {
    ForEachIn(cameras_, fn);
  }
  template <class Fn>
  void ForEachRenderer(Fn&& fn) {
    ForEachIn(renderers_, fn);
  }
  template <class Fn>
  void ForEachAnimator(Fn&& fn) {
    ForEachIn(animators_, fn);
  }

  // Called where a component may have become due for Start (enabled, shown).
  void NoteStartsMayBeDue() { startScanFrom_ = kFirstStartKey; }

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;

  struct RoutineRec {
    RoutineId id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<const LifeToken> ownerToken;
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    double waited = 0;
    std::uint64_t waitTick = 0;
    bool running = false;
    bool cancelled = false;
    bool dead = false;
  };
  struct PendingDestroy {
    std::shared_ptr<const LifeToken> token;
    Object* obj;
    double due;
  };

  template <class T, class Fn>
  static void ForEachIn(const std::vector<T*>& list, Fn& fn) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (T* c = list[i]) fn(*c);
  }
  template <class T>
  static void Compact(std::vector<T*>& list, std::size_t Component::*index);

  void RunStarts();
  void RunRoutines();
  void RunDestroys();
  void AfterResume(std::size_t index);
  void KillRoutine(RoutineRec& r);
  void DestroyNow(Object* obj);
  void DestroyGameObjectNow(GameObject* obj);
  void RegisterLive(Component& c);
  void UnregisterLive(Component& c);
  void QueueAwake(Component& c);
  void WakeUp(Component& c);
  void QueueStart(Component& c);
  void EnableAfterWake(Component& c);
  void UnloadActiveScene();
  void BuildScene(int buildIndex);

  EngineConfig config_;
  Random random_;
  float timeScale_ = 1;
  bool held_ = false;
  double gameTime_ = 0;
  double unscaledTime_ = 0;
  std::uint64_t frame_ = 0;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  struct SceneEntry {
    std::string name;
    SceneBuilder build;
  };
  std::map<int, SceneEntry> builders_;
  int pendingLoad_ = -1;
  bool loadRequested_ = false;
  bool unloading_ = false;

  // Every live component in registration order, and the subsets the tick walks. A component
  // keeps its place from registration to unregistration whatever its state (state is checked
  // when it is visited), so that order never changes; removal leaves a hole that the end of
  // the tick closes.
  std::vector<Component*> live_;
  std::vector<const ClassInfo*> liveClasses_;  // beside live_, null where it has a hole
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Camera2D*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<Animator*> animators_;
  // Which lists have a hole to close.
  enum : unsigned {
    kLiveHoles = 1,
    kUpdateHoles = 2,
    kLateUpdateHoles = 4,
    kCameraHoles = 8,
    kRendererHoles = 16,
    kAnimatorHoles = 32,
  };
  unsigned holes_ = 0;

  // Woken components waiting for Start, by (priority, instance id). Keys below
  // startScanFrom_ are known not to be due; enabling or showing anything resets it.
  using StartKey = std::pair<int, std::uint64_t>;
  static constexpr StartKey kFirstStartKey{INT_MIN, 0};
  static constexpr StartKey kNoStartKey{INT_MAX, UINT64_MAX};
  std::map<StartKey, Ref<Component>> pendingStart_;
  StartKey startScanFrom_ = kNoStartKey;
  std::vector<Component*> pendingAwake_;
  int buildDepth_ = 0;

  std::vector<RoutineRec> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<PendingDestroy> destroys_;

  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<WidgetSystem> widgets_;
  std::unique_ptr<VisibilitySystem> visibility_;
  std::unique_ptr<DebugLines> debugLines_;
  Store* store_ = nullptr;
};

// Short forms for game code, all on the current engine.
struct Time {
  static float deltaTime() { return Engine::Current().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
  static float timeScale() { return Engine::Current().timeScale(); }
  static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
  static double time() { return Engine::Current().time(); }
};
inline Random& Rand() { return Engine::Current().random(); }
inline void Destroy(Object* o, double delay = 0) { Engine::Current().Destroy(o, delay); }
inline GameObject* Instantiate(const GameObject& t, Vec3 p, Vec3 e) {
  return Engine::Current().Instantiate(t, p, e);
}
inline void LoadScene(int index) { Engine::Current().LoadScene(index); }
inline bool IsDevMode() { return Engine::HasCurrent() && Engine::Current().devMode(); }

}  // namespace sl
