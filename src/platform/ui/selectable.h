// The base of widgets a finger or the pointer works: buttons, toggles, sliders. A control
// is held while at least one pointer that went down on it stays down on it: press fires
// when it becomes held, release when the last holder lifts, leaves it (buttons and
// toggles), or the control stops being interactive; click fires each time a holder lifts
// inside it. Listeners are code (onPress, onRelease, onClick); wiring is data: the lists
// `callTargets` and `calls` pair a target object with a call (see wiring.h).
#pragma once
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget_event.h"
#include "platform/ui/wiring.h"

namespace sl {

struct PointerId {
  enum class Source { Mouse, Touch, Code };
  Source source = Source::Code;
  int id = 0;  // finger id for touches
  bool operator==(const PointerId&) const = default;
  static PointerId Mouse() { return {Source::Mouse, 0}; }
  static PointerId Finger(int id) { return {Source::Touch, id}; }
  static PointerId Code() { return {Source::Code, 0}; }
};

class Selectable : public Component {
  SL_COMPONENT(Selectable, Component)

 public:
  bool interactable = true;
  std::vector<Ref<GameObject>> callTargets;  // one per entry of calls
  std::vector<std::string> calls;

  WidgetEvent<> onPress;
  WidgetEvent<> onRelease;
  WidgetEvent<> onClick;

  // Takes input: interactable, enabled and on an active object.
  bool IsInteractive() const { return interactable && isActiveAndEnabled(); }
  void SetInteractable(bool on) { interactable = on; }
  bool isPressed() const { return !holders_.list.empty(); }
  bool IsHeldBy(PointerId p) const;
  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

  // What a user does, for tests and scripted play; ignored when not interactive.
  void Press();    // as a finger going down on it
  void Release();  // that finger lifting outside (no click)
  void Click();    // a click (a lift inside), without press or release
  void Tap();      // press, then a lift inside: release and click

  // Adds a wired call. A missing target is a fault for CheckWiring and skipped when fired.
  void AddCall(const std::string& event, GameObject* target, const std::string& op, Arg arg = {});
  // Checks every wired call: its text, its target and that the target has the operation.
  bool CheckWiring(std::string& error) const;

  // Pointer handling, from the widget system (and the code calls above).
  void BeginHold(PointerId p, Vec2 canvasPos);
  void DragHold(PointerId p, Vec2 canvasPos);
  void EndHold(PointerId p, bool inside);
  void DropAllHolds();  // every holder lifts outside: release, no click
  // Whether a holder that slides off lets go (a slider keeps following the finger).
  virtual bool ReleasesOnLeave() const { return true; }
  // The argument a "changed" call without its own gets.
  virtual ArgType ValueArgType() const { return ArgType::None; }

 protected:
  // Control-specific steps; each runs before the listeners of its event.
  virtual void OnPressed(Vec2 /*canvasPos*/) {}
  virtual void OnDragged(Vec2 /*canvasPos*/) {}
  virtual void OnClicked() {}
  // Runs the wired calls of event; a "changed" call without its own argument gets value.
  void FireWired(const std::string& event, const Arg& value = {});

 private:
  void FireClick();

  // Holders are input state, not data: a copy of a held control is not held.
  struct Holders {
    std::vector<PointerId> list;
    Holders() = default;
    Holders(const Holders&) {}
    Holders& operator=(const Holders&) { return *this; }
  };
  Holders holders_;
};

}  // namespace sl
