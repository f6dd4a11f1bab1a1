#include "platform/animator.h"

#include <algorithm>
#include <optional>
#include <pugixml.hpp>

#include "platform/animation_xml.h"
#include "platform/log.h"

namespace sl {

namespace {

// Times within this of an event count as reaching it (float ticks never sum exactly).
constexpr double kTimeEpsilon = 1e-6;
// A chain of states that end at once (or events that play each other at 0) stops here.
constexpr int kMaxStartsPerStep = 32;

bool IsFlagKind(FieldKind k) {
  return k == FieldKind::Bool || k == FieldKind::Int || k == FieldKind::Float;
}

// Whether FireRange over (from, to] would meet one of these keys (sorted by time).
template <class Keys>
bool KeyBetween(const Keys& keys, double from, double to) {
  std::size_t i = 0;
  while (i < keys.size() && keys[i].time <= from + kTimeEpsilon) ++i;
  return i < keys.size() && keys[i].time > from + kTimeEpsilon && keys[i].time <= to + kTimeEpsilon;
}

}  // namespace

SL_DEFINE_COMPONENT(Animator) {
  b.Field("updateMode", &Animator::updateMode)
      .Field("speed", &Animator::speed)
      .LoadData([](Animator& a, const pugi::xml_node& node, std::string& error) {
        auto controller = std::make_shared<AnimatorController>();
        if (!ParseAnimatorController(node, *controller, error)) return false;
        a.controller_ = std::move(controller);
        return true;
      });
}

Animator::Animator(const Animator& other)
    : Component(other),
      updateMode(other.updateMode),
      speed(other.speed),
      stopsWithGame(other.stopsWithGame),
      controller_(other.controller_) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Stop();
  controller_ = std::move(controller);
  if (!awake_) return;
  if (controller_)
    for (const std::string& f : controller_->FlagFields()) ResolveTargets(f);
  if (isActiveAndEnabled() && controller_) Enter(controller_->Find(controller_->defaultState));
}

void Animator::Awake() {
  awake_ = true;
  // The fields' values now are their template values, to which flag tracks return.
  if (controller_)
    for (const std::string& f : controller_->FlagFields()) ResolveTargets(f);
}

void Animator::OnEnable() {
  if (controller_) Enter(controller_->Find(controller_->defaultState));
}

void Animator::OnDisable() { Stop(); }

bool Animator::HasState(const std::string& state) const {
  return controller_ && controller_->Find(state);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return clip_ ? clip_->state : none;
}

float Animator::normalizedTime() const {
  if (!clip_) return 0;
  if (clip_->duration <= 0) return 1;
  return static_cast<float>(time_ / clip_->duration);
}

Pose Animator::CurrentPose() const { return clip_ ? SamplePose(*clip_, time()) : Pose{}; }

Pose Animator::PoseAgo(float seconds) const {
  return clip_ ? SamplePose(*clip_, std::max(0.0f, time() - seconds)) : Pose{};
}

void Animator::Play(const std::string& state) {
  if (!controller_ || !awake_ || !isActiveAndEnabled()) return;  // templates never play
  const AnimationClip* clip = controller_->Find(state);
  if (!clip) {
    if (warned_.insert(state).second)
      Log::Warn("Animator on \"" + (gameObject() ? gameObject()->name : std::string()) +
                "\" has no state \"" + state + "\"");
    return;
  }
  if (clip == clip_) return;
  Enter(clip);
}

void Animator::Enter(const AnimationClip* clip) {
  Leave(clip);
  clip_ = clip;
  time_ = 0;
  loops_ = 0;
  holding_ = false;
  startPending_ = clip != nullptr;
  if (startPending_ && stepping_ != this) ++outsideStarts_;
  ++serial_;
  // Fields set at 0 take their value at once, so a guard flag never reads as off between
  // the request and the animation step.
  if (clip)
    for (const FlagKey& k : clip->flags) {
      if (k.time > kTimeEpsilon) break;
      ApplyFlag(k);
    }
}

void Animator::Leave(const AnimationClip* next) {
  std::vector<std::string> touched = std::move(touched_);
  touched_.clear();
  for (const std::string& field : touched)
    if (!next || !next->SetsAtStart(field)) Restore(field);
}

void Animator::Stop() {
  Leave(nullptr);
  clip_ = nullptr;
  time_ = 0;
  loops_ = 0;
  holding_ = false;
  startPending_ = false;
  ++serial_;
}

void Animator::Advance(float dt) {
  if (!clip_) return;
  // Most steps only move the playhead inside the clip, past no flag, event or end: nothing
  // is called, so none of the guards below is needed.
  if (!startPending_ && !holding_) {
    const double step = static_cast<double>(dt) * std::max(0.0f, speed);
    if (step <= 0) return;
    const double now = time_ + step;
    if (!(now + kTimeEpsilon >= clip_->duration) && !KeyBetween(clip_->flags, time_, now) &&
        !KeyBetween(clip_->events, time_, now)) {
      time_ = now;
      return;
    }
  }
  // Handlers may replace the controller or destroy things; keep the clips and know when
  // this animator has gone.
  auto keepClips = controller_;
  auto life = Token();
  // A start on this animator in its own step is taken by the loop below.
  struct Stepping {
    const Animator* outer;
    explicit Stepping(const Animator* a) : outer(stepping_) { stepping_ = a; }
    ~Stepping() { stepping_ = outer; }
  } stepping(this);
  int starts = 0;
  bool moved = false;  // the playhead moves once per step, for the state playing at its start

  while (life->object && clip_) {
    if (startPending_) {
      startPending_ = false;
      if (++starts > kMaxStartsPerStep) {
        Log::Error("Animator on \"" + gameObject()->name + "\": states keep restarting in \"" +
                   clip_->state + "\"");
        return;
      }
      if (!FireStart(false)) continue;  // an event played another state
      if (clip_->duration > 0) return;  // stands at 0 until the next step
      // A clip of no length has ended as it began.
      if (clip_->end == ClipEnd::Next)
        Enter(controller_->Find(clip_->nextState));
      else
        holding_ = true;
      continue;
    }
    if (moved || holding_) return;
    moved = true;

    double step = static_cast<double>(dt) * std::max(0.0f, speed);
    if (step <= 0) return;
    double prev = time_;
    double now = time_ + step;
    for (;;) {
      double duration = clip_->duration;
      bool ends = now + kTimeEpsilon >= duration;
      double to = ends ? duration : now;
      if (!FireRange(prev, to)) break;
      time_ = to;
      if (!ends) return;
      if (clip_->end == ClipEnd::Hold) {
        holding_ = true;
        return;
      }
      if (clip_->end == ClipEnd::Next) {
        Enter(controller_->Find(clip_->nextState));
        break;  // the next state fires its events at 0 now and moves from the next step
      }
      ++loops_;
      time_ = 0;
      if (!FireStart(true)) break;
      prev = 0;
      now = std::max(0.0, now - duration);
      if (duration <= 0) return;
    }
  }
}

bool Animator::FireStart(bool applyFlags) {
  const AnimationClip* clip = clip_;
  std::uint64_t serial = serial_;
  if (applyFlags)
    for (const FlagKey& k : clip->flags) {
      if (k.time > kTimeEpsilon) break;
      ApplyFlag(k);
    }
  for (const AnimEvent& e : clip->events) {
    if (e.time > kTimeEpsilon) break;
    if (!Dispatch(e) || serial_ != serial) return false;
  }
  return true;
}

bool Animator::FireRange(double from, double to) {
  const AnimationClip* clip = clip_;
  std::uint64_t serial = serial_;
  auto inRange = [&](float t) { return t > from + kTimeEpsilon && t <= to + kTimeEpsilon; };
  std::size_t f = 0, e = 0;
  while (f < clip->flags.size() && clip->flags[f].time <= from + kTimeEpsilon) ++f;
  while (e < clip->events.size() && clip->events[e].time <= from + kTimeEpsilon) ++e;
  // Flags before events at the same time, so a handler sees the flag's value.
  for (;;) {
    bool flagNext = f < clip->flags.size() && inRange(clip->flags[f].time);
    bool eventNext = e < clip->events.size() && inRange(clip->events[e].time);
    if (flagNext && (!eventNext || clip->flags[f].time <= clip->events[e].time)) {
      ApplyFlag(clip->flags[f++]);
    } else if (eventNext) {
      if (!Dispatch(clip->events[e++]) || serial_ != serial) return false;
    } else {
      return true;
    }
  }
}

bool Animator::Dispatch(const AnimEvent& e) {
  auto life = Token();
  GameObject* go = gameObject();
  if (!e.op.empty()) {
    go->SendMessage(e.op, e.arg);
  } else {
    Component* target = nullptr;
    for (auto& c : go->components())
      if (c->enabled() && c->GetClass().FindRoutine(e.routine, ArgTypeOf(e.arg))) {
        target = c.get();
        break;
      }
    if (target) target->StartRoutine(e.routine, e.arg);
  }
  return life->object != nullptr;
}

void Animator::ResolveTargets(const std::string& field) {
  GameObject* go = gameObject();
  if (!go) return;
  for (auto& c : go->components()) {
    const FieldInfo* info = c->GetClass().FindField(field);
    if (!info || !IsFlagKind(info->kind) || !info->get || !info->set) continue;
    bool known = std::any_of(targets_.begin(), targets_.end(), [&](const FlagTarget& t) {
      return t.field == field && t.component.get() == c.get();
    });
    if (!known) targets_.push_back({field, Ref<Component>(c.get()), info, info->get(*c)});
  }
}

void Animator::ApplyFlag(const FlagKey& key) {
  ResolveTargets(key.field);  // a component added after Awake is snapshotted before its first set
  for (FlagTarget& t : targets_) {
    if (t.field != key.field) continue;
    Component* c = t.component.get();
    if (!c) continue;
    if (auto v = FlagToField(key.value, t.info->kind)) t.info->set(*c, *v);
  }
  if (std::find(touched_.begin(), touched_.end(), key.field) == touched_.end())
    touched_.push_back(key.field);
}

void Animator::Restore(const std::string& field) {
  for (FlagTarget& t : targets_)
    if (t.field == field)
      if (Component* c = t.component.get()) t.info->set(*c, t.templateValue);
}

}  // namespace sl
