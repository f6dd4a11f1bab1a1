/*
 * Stores, orders, checks and samples clip data. Clips arrive through ClipBuilder or
 * MakeController, both of which sort them by time with SortClip, and the readers lean on that
 * order: SetsAtStart stops at the first key past 0, and SamplePose feeds keys to its channels
 * frame by frame. PartKeys leaves its keys in arrival order and sorts only a list of indices,
 * which lets SamplePose merge frames by name without searching. ValidateController only reports
 * and does not need sorted clips.
 */
#include "platform/animation_clip.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/data/numbers.h"

namespace sl {

// Binary search over order_, each probe reading the name through its index into items_. The result
// may be order_.size() or the place of a greater name, so callers test both the range and the name
// before using it.
std::size_t PartKeys::Place(std::string_view name) const {
  return static_cast<std::size_t>(
      std::lower_bound(order_.begin(), order_.end(), name,
                       [this](std::size_t i, std::string_view n) { return items_[i].first < n; }) -
      order_.begin());
}

std::pair<PartKeys::iterator, bool> PartKeys::try_emplace(std::string_view name) {
  const std::size_t at = Place(name);
  if (at < order_.size() && items_[order_[at]].first == name) return {{this, at}, false};
  items_.emplace_back(std::string(name), PartKey{});
  // The new item sits last in items_, so only order_ has to shift. With items b, d and order 0, 1,
  // adding c stores it as items_[2] and makes the order 0, 2, 1. References to keys taken earlier
  // dangle if items_ had to grow.
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), items_.size() - 1);
  return {{this, at}, true};
}

const PartKey& PartKeys::at(std::string_view name) const {
  const std::size_t at = Place(name);
  if (at == order_.size() || items_[order_[at]].first != name)
    throw std::out_of_range("no key for that part");
  return items_[order_[at]].second;
}

// Pairs without a conversion give nullopt instead of a forced value: a float flag for a bool or
// int field, a bool flag for a float field, and all other field kinds. Animator::ApplyFlag then
// leaves the field as it was.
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

// If a state is defined twice, the first clip wins. The pointer leads into the clips vector, so it
// is good only while that vector is neither changed nor freed.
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

std::string Where(const AnimationClip& c) {
  std::string s;
  if (c.line > 0) s = "line " + std::to_string(c.line) + ": ";
  return s + "clip \"" + c.state + "\": ";
}

}  // namespace

namespace {

// One channel of one part while the frames go by, as Sample reads it: the last key at or
// before t, and the first one after it (where the reading stops).
template <class T>
struct Channel {
  // Both pointers borrow from the clip's keys, so a channel must not outlive the clip or a change
  // to its frames.
  const T* before = nullptr;
  const T* after = nullptr;
  float tBefore = 0, tAfter = 0;
  void See(const std::optional<T>& v, float time, float t) {
    // The first key past t closes the channel, so frames must come in rising time. An empty key
    // changes nothing, which lets a channel reach across frames that don't set it.
    if (after || !v) return;
    if (time <= t) {
      // A later key overwrites an earlier one, so of two frames at the same time the last in order
      // counts once t reaches them.
      before = &*v;
      tBefore = time;
    } else {
      after = &*v;
      tAfter = time;
    }
  }
  T Value(float t, T none) const {
    if (!before && !after) return none;
    if (!before) return *after;
    if (!after || tAfter <= tBefore) return *before;
    // See leaves tBefore <= t < tAfter, so the divisor is above zero and u runs from 0 towards 1.
    // With 10 keyed at 0.2 and 30 at 0.6, t = 0.3 gives u = 0.25 and the value 15.
    float u = (t - tBefore) / (tAfter - tBefore);
    if constexpr (std::is_same_v<T, Color>) {
      auto mix = [u](float a, float b) { return a + (b - a) * u; };
      return Color{mix(before->r, after->r), mix(before->g, after->g), mix(before->b, after->b),
                   mix(before->a, after->a)};
    } else {
      return *before + (*after - *before) * u;
    }
  }
};

struct PartChannels {
  Channel<float> x, y, angle, scaleX, scaleY;
  Channel<Color> color;
  std::optional<bool> firstVisible, lastVisible;  // as SampleVisible
};

}  // namespace

// Each frame's parts walked once, in name order beside the sorted names of every keyed part
// (the pose's own order), instead of looking every channel up in every frame.
Pose SamplePose(const AnimationClip& clip, float t) {
  // Scratch space kept per thread so its capacity is reused from call to call. The names are
  // pointers into the clip of the latest call and stay behind after it, so they must be cleared
  // before anything reads them.
  thread_local std::vector<const std::string*> names, merged;
  thread_local std::vector<PartChannels> channels;
  names.clear();
  for (const PoseFrame& f : clip.frames) {
    merged.clear();
    auto a = names.begin();
    auto b = f.parts.begin();
    // Merges two sorted lists and keeps a shared name once: arm, leg with body, leg gives arm,
    // body, leg.
    while (a != names.end() || b != f.parts.end()) {
      if (b == f.parts.end() || (a != names.end() && **a < b->first)) {
        merged.push_back(*a++);
      } else if (a == names.end() || b->first < **a) {
        merged.push_back(&(b++)->first);
      } else {
        merged.push_back(*a++);
        ++b;
      }
    }
    names.swap(merged);
  }
  channels.assign(names.size(), PartChannels{});
  for (const PoseFrame& f : clip.frames) {
    // Each frame's names are a subset of names in the same order, so one index moving forward
    // meets every part and the inner search needs no bounds test.
    std::size_t at = 0;
    for (const auto& [name, key] : f.parts) {
      while (*names[at] != name) ++at;
      PartChannels& ch = channels[at];
      ch.x.See(key.x, f.time, t);
      ch.y.See(key.y, f.time, t);
      ch.angle.See(key.angle, f.time, t);
      ch.scaleX.See(key.scaleX, f.time, t);
      ch.scaleY.See(key.scaleY, f.time, t);
      ch.color.See(key.color, f.time, t);
      // Visibility can't be blended, so it bypasses Channel: the first key is kept whatever its
      // time, the last only if it is at or before t.
      if (key.visible) {
        if (!ch.firstVisible) ch.firstVisible = key.visible;
        if (f.time <= t) ch.lastVisible = key.visible;
      }
    }
  }
  Pose pose;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const PartChannels& ch = channels[i];
    PartPose p;
    p.x = ch.x.Value(t, 0);
    p.y = ch.y.Value(t, 0);
    p.angle = ch.angle.Value(t, 0);
    p.scaleX = ch.scaleX.Value(t, 1);
    p.scaleY = ch.scaleY.Value(t, 1);
    p.color = ch.color.Value(t, Color{});
    // Before its first visibility key a part already has that key's value: a lone false at 0.5
    // hides it from 0 on. A part with no such key is shown.
    const std::optional<bool> visible = ch.lastVisible ? ch.lastVisible : ch.firstVisible;
    p.visible = visible.value_or(true);
    pose.emplace_hint(pose.end(), *names[i], p);
  }
  return pose;
}

std::vector<std::string> ValidateController(const AnimatorController& controller) {
  std::vector<std::string> faults;
  std::set<std::string> seen;
  for (const AnimationClip& c : controller.clips) {
    if (c.state.empty()) faults.push_back(Where(c) + "state name is empty");
    if (!seen.insert(c.state).second) faults.push_back(Where(c) + "state is defined twice");
    // The negated form also catches a NaN duration, which a test for below 0 would let through.
    // The time check below is written the same way.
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
      // Equal emptiness means that both names were given or neither was.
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
  // Tie order matters in all three lists: it decides which of two keys a sample holds, which event
  // fires first and which flag value is left standing.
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
  // Times are matched exactly, so keys share a frame only if their floats are equal. Keying a part
  // again at that time replaces its whole PartKey, including channels the new key leaves empty.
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

// Sorts a copy, so the builder keeps its call order and can be extended and built again. Nothing
// is validated here.
AnimationClip ClipBuilder::Build() const {
  AnimationClip c = clip_;
  SortClip(c);
  return c;
}

std::shared_ptr<const AnimatorController> MakeController(std::vector<AnimationClip> clips,
                                                         std::string defaultState) {
  auto c = std::make_shared<AnimatorController>();
  c->clips = std::move(clips);
  // Sorting has to happen before the controller is handed out as const. Faults such as an unknown
  // default state are not looked for; that is ValidateController's job.
  for (AnimationClip& clip : c->clips) SortClip(clip);
  c->defaultState = std::move(defaultState);
  return c;
}

}  // namespace sl
