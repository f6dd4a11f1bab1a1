// The animation player of an object: plays one state (clip) of its controller at a time,
// fires the clip's events when the playhead passes them, drives flag-track fields of the
// object's components and returns them to their template values when the state is left.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/object.h"

namespace sl {

enum class AnimatorUpdateMode { GameTime, UnscaledTime };

class Animator : public Component {
  SL_COMPONENT(Animator, Component)

 public:
  Animator() = default;
  Animator(const Animator& other);  // copies the clips and settings, not the playhead

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::GameTime;  // switchable at any time
  float speed = 1;                                               // playback rate, 0 or more
  // In unscaled time, still held while the game's time is stopped (scale 0): a fighter's
  // clips stop with the pause and result panels whatever their time mode.
  bool stopsWithGame = false;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Starts a state at 0; asking for the state already playing (or held at its end) leaves
  // it running. An unknown state, or an animator that is disabled, on a hidden object or in
  // a template, is refused. Flags the state sets at 0 take their value at once.
  void Play(const std::string& state);
  bool HasState(const std::string& state) const;
  const std::string& currentState() const;  // empty when nothing plays
  bool IsInState(const std::string& state) const { return clip_ && clip_->state == state; }

  float time() const { return static_cast<float>(time_); }  // seconds into the current cycle
  float normalizedTime() const;                 // time over duration; 1 once a held clip has ended
  int loopCount() const { return loops_; }      // completed cycles of a looping state
  bool reachedEnd() const { return holding_; }  // a held clip stands at its end
  bool startPending() const { return startPending_; }  // its events at 0 wait for a step
  // States started on an animator other than the one stepping (by a handler, a show, a
  // Play between steps): an animation pass with none leaves no start pending behind it.
  static std::uint64_t startsOutsideOwnStep() { return outsideStarts_; }
  Pose CurrentPose() const;
  // The pose the current clip held that many seconds ago (its start at the earliest), for
  // drawing the sweep of a blow.
  Pose PoseAgo(float seconds) const;

  // One animation step of dt seconds (the tick's game or unscaled time, by updateMode).
  // A state started since the last step (or by an event in this one) fires its events at 0
  // in this step and moves from the next step on, as a routine's wait counts from the next
  // tick: an event at t fires in the same tick as a Wait(t) begun when the state started.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct FlagTarget {
    std::string field;
    Ref<Component> component;
    const FieldInfo* info = nullptr;
    FieldValue templateValue;
  };

  void Enter(const AnimationClip* clip);
  void Leave(const AnimationClip* next);
  void Stop();
  bool FireStart(bool applyFlags);
  bool FireRange(double from, double to);
  bool Dispatch(const AnimEvent& e);
  void ApplyFlag(const FlagKey& key);
  void Restore(const std::string& field);
  void ResolveTargets(const std::string& field);

  std::shared_ptr<const AnimatorController> controller_;
  const AnimationClip* clip_ = nullptr;
  double time_ = 0;
  int loops_ = 0;
  bool holding_ = false;
  bool startPending_ = false;
  bool awake_ = false;
  std::uint64_t serial_ = 0;          // bumped whenever the playing state changes or stops
  std::vector<std::string> touched_;  // fields this state run has set
  std::vector<FlagTarget> targets_;
  std::set<std::string> warned_;

  static inline std::uint64_t outsideStarts_ = 0;
  static inline const Animator* stepping_ = nullptr;  // the animator inside Advance
};

}  // namespace sl
