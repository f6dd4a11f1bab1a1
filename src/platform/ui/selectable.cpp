/*
 * Tracks which pointers hold a control and turns their coming and going into press, release and
 * click. Pointer events and the code calls meet in BeginHold and EndHold, which change the holder
 * list before anything fires. An event runs the control's own step, if it has one, then the code
 * listeners, then the wired calls. Wired calls are text, parsed each time they fire, so edits to
 * them count from the next event; CheckWiring finds their faults beforehand.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/log.h"

namespace sl {

namespace {
std::string WidgetName(const Component& c) {
  return c.gameObject() ? "\"" + c.gameObject()->name + "\"" : "(unattached widget)";
}
}  // namespace

bool Selectable::IsHeldBy(PointerId p) const {
  return std::find(holders_.list.begin(), holders_.list.end(), p) != holders_.list.end();
}

// Code holds under a single id, so a second Press before Release does nothing.
void Selectable::Press() {
  if (!IsInteractive()) return;
  BeginHold(PointerId::Code(), {});
}

// Has no interactivity test, so a hold begun earlier can still be ended after the control is
// switched off.
void Selectable::Release() { EndHold(PointerId::Code(), false); }

void Selectable::Click() {
  if (!IsInteractive()) return;
  FireClick();
}

void Selectable::Tap() {
  if (!IsInteractive()) return;
  BeginHold(PointerId::Code(), {});
  EndHold(PointerId::Code(), true);
}

// A second finger joins the holders silently; only the change from free to held fires press.
void Selectable::BeginHold(PointerId p, Vec2 canvasPos) {
  if (!IsInteractive() || IsHeldBy(p)) return;
  const bool wasHeld = isPressed();
  holders_.list.push_back(p);
  if (wasHeld) return;
  // A press from code has no place on the control: a slider keeps its value.
  if (p.source != PointerId::Source::Code) OnPressed(canvasPos);
  onPress.Invoke();
  FireWired("press");
}

void Selectable::DragHold(PointerId p, Vec2 canvasPos) {
  if (p.source != PointerId::Source::Code && IsHeldBy(p)) OnDragged(canvasPos);
}

// A pointer that is not a holder is ignored, so a lift after DropAllHolds fires nothing. With two
// fingers down, the first lift inside clicks without release, and the second fires release, then
// click.
void Selectable::EndHold(PointerId p, bool inside) {
  auto it = std::find(holders_.list.begin(), holders_.list.end(), p);
  if (it == holders_.list.end()) return;
  holders_.list.erase(it);
  if (holders_.list.empty()) {
    onRelease.Invoke();
    FireWired("release");
  }
  // Tested again here because a release listener or wired call may just have made the control
  // non-interactive.
  if (inside && IsInteractive()) FireClick();
}

void Selectable::DropAllHolds() {
  if (holders_.list.empty()) return;
  // Cleared before firing, so listeners already see the control as not pressed.
  holders_.list.clear();
  onRelease.Invoke();
  FireWired("release");
}

void Selectable::FireClick() {
  OnClicked();
  onClick.Invoke();
  FireWired("click");
}

void Selectable::AddCall(const std::string& event, GameObject* target, const std::string& op,
                         Arg arg) {
  // Brings the two lists to equal length first, so the new target and call share an index. With 2
  // calls and 1 target, an empty target is added before the new pair goes in at index 2.
  callTargets.resize(calls.size());
  callTargets.emplace_back(target);
  calls.push_back(FormatWiredCall({event, op, std::move(arg)}));
}

// A faulty entry is logged and skipped, and the rest still run. Parsing comes before the event
// test, so a malformed entry is logged whichever event fires.
void Selectable::FireWired(const std::string& event, const Arg& value) {
  // Copies: a call may rewire this widget.
  const std::vector<std::string> now = calls;
  const std::vector<Ref<GameObject>> targets = callTargets;
  for (std::size_t i = 0; i < now.size(); ++i) {
    std::string error;
    std::optional<WiredCall> call = ParseWiredCall(now[i], error);
    if (!call) {
      Log::Error("widget " + WidgetName(*this) + ": " + error);
      continue;
    }
    if (call->event != event) continue;
    // The target list may be shorter than the calls when data filled them; a missing entry is
    // treated like a vanished target.
    GameObject* target = i < targets.size() ? targets[i].get() : nullptr;
    if (!target) {
      Log::Warn("widget " + WidgetName(*this) + ": the target of \"" + now[i] + "\" is gone");
      continue;
    }
    Arg arg = call->arg;
    // A slider moved to 0.5 passes 0.5 to a "changed" call written without an argument; one with
    // its own argument keeps it.
    if (event == "changed" && ArgTypeOf(arg) == ArgType::None) arg = value;
    if (InvokeOp(*target, call->op, arg) == 0)
      Log::Warn("widget " + WidgetName(*this) + ": no operation " + call->op + "(" +
                ArgTypeName(ArgTypeOf(arg)) + ") on \"" + target->name + "\"");
  }
}

// Stops at the first fault and describes it in error; error is left untouched when all is well.
bool Selectable::CheckWiring(std::string& error) const {
  if (callTargets.size() != calls.size()) {
    error = "widget " + WidgetName(*this) + ": " + std::to_string(calls.size()) + " calls but " +
            std::to_string(callTargets.size()) + " call targets";
    return false;
  }
  for (std::size_t i = 0; i < calls.size(); ++i) {
    std::string what;
    std::optional<WiredCall> call = ParseWiredCall(calls[i], what);
    if (!call) {
      error = "widget " + WidgetName(*this) + ": " + what;
      return false;
    }
    const GameObject* target = callTargets[i].get();
    if (!target) {
      error = "widget " + WidgetName(*this) + ": call \"" + calls[i] + "\" has no target";
      return false;
    }
    ArgType type = ArgTypeOf(call->arg);
    // Mirrors the substitution in FireWired, so the operation is looked up with the type it will
    // really receive. The two must change together.
    if (call->event == "changed" && type == ArgType::None) type = ValueArgType();
    if (!HasOp(*target, call->op, type)) {
      error = "widget " + WidgetName(*this) + ": \"" + target->name + "\" has no operation " +
              call->op + "(" + ArgTypeName(type) + ")";
      return false;
    }
  }
  return true;
}

SL_DEFINE_COMPONENT(Selectable) {
  b.Field("interactable", &Selectable::interactable)
      .Field("callTargets", &Selectable::callTargets)
      .Field("calls", &Selectable::calls)
      .OpInt("SetInteractable", [](Selectable& s, int on) { s.SetInteractable(on != 0); });
}

}  // namespace sl
