// Animation data: clips (poses, events, flag tracks) and the controller that holds one
// object's clips by state name. Plain data, shared read-only between copies of a template.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/reflect.h"
#include "platform/vec.h"

namespace sl {

// What a clip does when its playhead reaches the end.
enum class ClipEnd { Hold, Loop, Next };

// One part's key in a pose frame; a channel left empty is not keyed at this time, so a key
// that only turns an arm keeps the arm's place from the neighbouring keys.
struct PartKey {
  std::optional<float> x, y, angle, scaleX, scaleY;
  std::optional<Color> color;
  std::optional<bool> visible;
};

// A frame's keys by part name, walked in name order: the keys in one block in the order they
// came, with a sorted list of their places, rather than a node per part (a fighter reads
// thousands of them at start and samples them every tick).
class PartKeys {
 public:
  using value_type = std::pair<std::string, PartKey>;

  template <class Keys, class Item>
  class Walk {
   public:
    Walk(Keys* keys, std::size_t i) : keys_(keys), i_(i) {}
    Item& operator*() const { return keys_->items_[keys_->order_[i_]]; }
    Item* operator->() const { return &**this; }
    Walk& operator++() { return ++i_, *this; }
    Walk operator++(int) { return Walk(keys_, i_++); }
    bool operator==(const Walk& o) const { return i_ == o.i_; }

   private:
    Keys* keys_;
    std::size_t i_;
  };
  using iterator = Walk<PartKeys, value_type>;
  using const_iterator = Walk<const PartKeys, const value_type>;

  // The key of name, made empty when there is none; fresh tells which.
  std::pair<iterator, bool> try_emplace(std::string_view name);
  PartKey& operator[](std::string_view name) { return try_emplace(name).first->second; }
  // The key of name; throws std::out_of_range when there is none.
  const PartKey& at(std::string_view name) const;
  void reserve(std::size_t n) {
    items_.reserve(n);
    order_.reserve(n);
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, order_.size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, order_.size()}; }

 private:
  std::size_t Place(std::string_view name) const;  // in order_, where name is or would go

  std::vector<value_type> items_;   // as they came
  std::vector<std::size_t> order_;  // places in items_, by name
};

struct PoseFrame {
  float time = 0;
  PartKeys parts;
};

// A part's sampled transform relative to its parent part.
struct PartPose {
  float x = 0, y = 0, angle = 0, scaleX = 1, scaleY = 1;
  Color color;
  bool visible = true;
  bool operator==(const PartPose&) const = default;
};
using Pose = std::map<std::string, PartPose>;

// At its time, calls an operation (with its argument) on every component of the animator's
// object that has it, or starts a routine by name on the component that has it.
struct AnimEvent {
  float time = 0;
  std::string op;       // set for an operation call
  std::string routine;  // set for a routine start
  Arg arg;
};

using FlagValue = std::variant<bool, int, float>;

// The value a flag gives a field of that kind: bool, int and float fields take a flag of
// their own type; an integer also sets a bool (non-zero) or a float, a bool an int (0/1).
std::optional<FieldValue> FlagToField(const FlagValue& v, FieldKind kind);
std::string FlagValueText(const FlagValue& v);

// A field set to a value when the playhead passes the time.
struct FlagKey {
  float time = 0;
  std::string field;
  FlagValue value;
};

struct AnimationClip {
  std::string state;
  float duration = 0;
  ClipEnd end = ClipEnd::Hold;
  std::string nextState;          // for ClipEnd::Next
  std::vector<PoseFrame> frames;  // by time
  std::vector<AnimEvent> events;  // by time, ties in data order
  std::vector<FlagKey> flags;     // by time, ties in data order
  int line = 0;                   // where the clip came from, 0 when built in code

  // Flag keys at time 0: fields the state sets the moment it starts.
  bool SetsAtStart(const std::string& field) const;
};

struct AnimatorController {
  std::vector<AnimationClip> clips;  // in data order
  std::string defaultState;          // empty: nothing plays until asked

  const AnimationClip* Find(const std::string& state) const;
  // Every distinct field named by a flag track, in first-seen order.
  std::vector<std::string> FlagFields() const;
};

// Sample of every keyed part at time t: channels are linearly interpolated between the keys
// that set them and held before the first and after the last; visibility steps.
Pose SamplePose(const AnimationClip& clip, float t);

// Faults of a controller that data or code may build: duplicate or unknown states, times
// outside their clip, a looping clip of no length, empty names. Empty when it is sound.
std::vector<std::string> ValidateController(const AnimatorController& controller);

// Orders a clip's frames, events and flags by time (stable, so data order breaks ties).
void SortClip(AnimationClip& clip);

// Builds clips in code (tests, generated effects).
class ClipBuilder {
 public:
  ClipBuilder(std::string state, float duration);
  ClipBuilder& Hold();
  ClipBuilder& Loop();
  ClipBuilder& Next(std::string state);
  ClipBuilder& Event(float t, std::string op, Arg arg = {});
  ClipBuilder& RoutineEvent(float t, std::string routine, Arg arg = {});
  ClipBuilder& Flag(float t, std::string field, FlagValue value);
  ClipBuilder& Key(float t, const std::string& part, PartKey key);
  AnimationClip Build() const;

 private:
  AnimationClip clip_;
};

std::shared_ptr<const AnimatorController> MakeController(std::vector<AnimationClip> clips,
                                                         std::string defaultState = {});

}  // namespace sl
