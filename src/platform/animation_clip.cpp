#include "platform/animation_clip.h"

#include <algorithm>
#include <set>

#include "platform/data/numbers.h"

namespace sl {

std::optional<FieldValue> FlagToField(const FlagValue& v, FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      if (auto* b = std::get_if<bool>(&v)) return FieldValue(*b);
      if (auto* i = std::get_if<int>(&v)) return FieldValue(*i != 0);
      return std::nullopt;
    case FieldKind::Int:
      if (auto* i = std::get_if<int>(&v)) return FieldValue(*i);
      if (auto* b = std::get_if<bool>(&v)) return FieldValue(*b ? 1 : 0);
      return std::nullopt;
    case FieldKind::Float:
      if (auto* f = std::get_if<float>(&v)) return FieldValue(*f);
      if (auto* i = std::get_if<int>(&v)) return FieldValue(static_cast<float>(*i));
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string FlagValueText(const FlagValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  return FormatFloat(std::get<float>(v));
}

bool AnimationClip::SetsAtStart(const std::string& field) const {
  for (const FlagKey& k : flags) {
    if (k.time > 0) break;
    if (k.field == field) return true;
  }
  return false;
}

const AnimationClip* AnimatorController::Find(const std::string& state) const {
  for (const AnimationClip& c : clips)
    if (c.state == state) return &c;
  return nullptr;
}

std::vector<std::string> AnimatorController::FlagFields() const {
  std::vector<std::string> out;
  for (const AnimationClip& c : clips)
    for (const FlagKey& k : c.flags)
      if (std::find(out.begin(), out.end(), k.field) == out.end()) out.push_back(k.field);
  return out;
}

namespace {

// The keys of one part's channel just before (or at) and just after t.
template <class T, class Get>
std::optional<T> Sample(const std::vector<PoseFrame>& frames, const std::string& part, float t,
                        Get get) {
  const T* before = nullptr;
  const T* after = nullptr;
  float tBefore = 0, tAfter = 0;
  for (const PoseFrame& f : frames) {
    auto it = f.parts.find(part);
    if (it == f.parts.end()) continue;
    const std::optional<T>& v = get(it->second);
    if (!v) continue;
    if (f.time <= t) {
      before = &*v;
      tBefore = f.time;
    } else {
      after = &*v;
      tAfter = f.time;
      break;
    }
  }
  if (!before && !after) return std::nullopt;
  if (!before) return *after;
  if (!after || tAfter <= tBefore) return *before;
  float u = (t - tBefore) / (tAfter - tBefore);
  if constexpr (std::is_same_v<T, Color>) {
    auto mix = [u](float a, float b) { return a + (b - a) * u; };
    return Color{mix(before->r, after->r), mix(before->g, after->g), mix(before->b, after->b),
                 mix(before->a, after->a)};
  } else {
    return *before + (*after - *before) * u;
  }
}

std::optional<bool> SampleVisible(const std::vector<PoseFrame>& frames, const std::string& part,
                                  float t) {
  std::optional<bool> first, last;
  for (const PoseFrame& f : frames) {
    auto it = f.parts.find(part);
    if (it == f.parts.end() || !it->second.visible) continue;
    if (!first) first = it->second.visible;
    if (f.time <= t) last = it->second.visible;
  }
  return last ? last : first;
}

std::string Where(const AnimationClip& c) {
  std::string s;
  if (c.line > 0) s = "line " + std::to_string(c.line) + ": ";
  return s + "clip \"" + c.state + "\": ";
}

}  // namespace

Pose SamplePose(const AnimationClip& clip, float t) {
  std::set<std::string> names;
  for (const PoseFrame& f : clip.frames)
    for (auto& [name, key] : f.parts) names.insert(name);
  Pose pose;
  for (const std::string& name : names) {
    PartPose p;
    const auto& fr = clip.frames;
    p.x = Sample<float>(
              fr, name, t, [](const PartKey& k) -> auto& { return k.x; })
              .value_or(0);
    p.y = Sample<float>(
              fr, name, t, [](const PartKey& k) -> auto& { return k.y; })
              .value_or(0);
    p.angle = Sample<float>(
                  fr, name, t, [](const PartKey& k) -> auto& { return k.angle; })
                  .value_or(0);
    p.scaleX = Sample<float>(
                   fr, name, t, [](const PartKey& k) -> auto& { return k.scaleX; })
                   .value_or(1);
    p.scaleY = Sample<float>(
                   fr, name, t, [](const PartKey& k) -> auto& { return k.scaleY; })
                   .value_or(1);
    p.color = Sample<Color>(
                  fr, name, t, [](const PartKey& k) -> auto& { return k.color; })
                  .value_or(Color{});
    p.visible = SampleVisible(fr, name, t).value_or(true);
    pose[name] = p;
  }
  return pose;
}

std::vector<std::string> ValidateController(const AnimatorController& controller) {
  std::vector<std::string> faults;
  std::set<std::string> seen;
  for (const AnimationClip& c : controller.clips) {
    if (c.state.empty()) faults.push_back(Where(c) + "state name is empty");
    if (!seen.insert(c.state).second) faults.push_back(Where(c) + "state is defined twice");
    if (!(c.duration >= 0)) faults.push_back(Where(c) + "duration must be 0 or more");
    if (c.end == ClipEnd::Loop && !(c.duration > 0))
      faults.push_back(Where(c) + "a looping clip needs a duration above 0");
    if (c.end == ClipEnd::Next && !controller.Find(c.nextState))
      faults.push_back(Where(c) + "next state \"" + c.nextState + "\" is not a state here");
    auto checkTime = [&](float t, const std::string& what) {
      if (!(t >= 0 && t <= c.duration))
        faults.push_back(Where(c) + what + " at " + FormatFloat(t) + " lies outside 0.." +
                         FormatFloat(c.duration));
    };
    for (const AnimEvent& e : c.events) {
      checkTime(e.time, "event");
      if (e.op.empty() == e.routine.empty())
        faults.push_back(Where(c) + "event at " + FormatFloat(e.time) +
                         " must name exactly one of an operation or a routine");
    }
    for (const FlagKey& k : c.flags) {
      checkTime(k.time, "flag");
      if (k.field.empty())
        faults.push_back(Where(c) + "flag at " + FormatFloat(k.time) + " names no field");
    }
    for (const PoseFrame& f : c.frames) checkTime(f.time, "pose");
  }
  if (!controller.defaultState.empty() && !controller.Find(controller.defaultState))
    faults.push_back("default state \"" + controller.defaultState + "\" is not a state here");
  return faults;
}

void SortClip(AnimationClip& clip) {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  std::stable_sort(clip.frames.begin(), clip.frames.end(), byTime);
  std::stable_sort(clip.events.begin(), clip.events.end(), byTime);
  std::stable_sort(clip.flags.begin(), clip.flags.end(), byTime);
}

ClipBuilder::ClipBuilder(std::string state, float duration) {
  clip_.state = std::move(state);
  clip_.duration = duration;
}

ClipBuilder& ClipBuilder::Hold() {
  clip_.end = ClipEnd::Hold;
  return *this;
}

ClipBuilder& ClipBuilder::Loop() {
  clip_.end = ClipEnd::Loop;
  return *this;
}

ClipBuilder& ClipBuilder::Next(std::string state) {
  clip_.end = ClipEnd::Next;
  clip_.nextState = std::move(state);
  return *this;
}

ClipBuilder& ClipBuilder::Event(float t, std::string op, Arg arg) {
  clip_.events.push_back({t, std::move(op), {}, std::move(arg)});
  return *this;
}

ClipBuilder& ClipBuilder::RoutineEvent(float t, std::string routine, Arg arg) {
  clip_.events.push_back({t, {}, std::move(routine), std::move(arg)});
  return *this;
}

ClipBuilder& ClipBuilder::Flag(float t, std::string field, FlagValue value) {
  clip_.flags.push_back({t, std::move(field), value});
  return *this;
}

ClipBuilder& ClipBuilder::Key(float t, const std::string& part, PartKey key) {
  for (PoseFrame& f : clip_.frames)
    if (f.time == t) {
      f.parts[part] = key;
      return *this;
    }
  PoseFrame f;
  f.time = t;
  f.parts[part] = key;
  clip_.frames.push_back(std::move(f));
  return *this;
}

AnimationClip ClipBuilder::Build() const {
  AnimationClip c = clip_;
  SortClip(c);
  return c;
}

std::shared_ptr<const AnimatorController> MakeController(std::vector<AnimationClip> clips,
                                                         std::string defaultState) {
  auto c = std::make_shared<AnimatorController>();
  c->clips = std::move(clips);
  for (AnimationClip& clip : c->clips) SortClip(clip);
  c->defaultState = std::move(defaultState);
  return c;
}

}  // namespace sl
