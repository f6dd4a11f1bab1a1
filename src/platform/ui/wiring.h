// Widget wiring from data: on a widget event, call a named operation on a target object.
// A call is written "event:Op", "event:Op:int:3", "event:Op:float:0.5" or
// "event:Op:string:Shop", with event one of press, release, click, changed. "Class.Op"
// calls only components of that class (or a subclass). The object's own "SetActive" takes an
// int (0 hides, anything else shows). A "changed" call without an argument passes the new
// value: an int 0/1 for a toggle, a float for a slider.
#pragma once
#include <optional>
#include <string>

#include "platform/reflect.h"

namespace sl {

class GameObject;

struct WiredCall {
  std::string event;
  std::string op;
  Arg arg;
  bool operator==(const WiredCall&) const = default;
};

bool IsWidgetEventName(const std::string& event);
std::optional<WiredCall> ParseWiredCall(const std::string& text, std::string& error);
std::string FormatWiredCall(const WiredCall& call);

// Calls op on the target's components (enabled or not, shown or not: a button may wake a
// hidden panel). Returns how many operations ran.
int InvokeOp(GameObject& target, const std::string& op, const Arg& arg);
// Whether some component of the target (or the object itself) has op for that argument.
bool HasOp(const GameObject& target, const std::string& op, ArgType arg);

}  // namespace sl
