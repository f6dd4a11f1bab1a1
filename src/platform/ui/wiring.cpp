/*
 * Turns the text form of a widget call into a WiredCall and back, and runs the named operation on
 * a target object. ParseWiredCall checks the form alone; whether a target can answer is asked of
 * HasOp, and InvokeOp makes the call. Those two split "Class.Op" and filter components through the
 * same helpers, so a check and a call agree on what matches.
 */
#include "platform/ui/wiring.h"

#include <cmath>
#include <vector>

#include "platform/data/numbers.h"
#include "platform/object.h"

namespace sl {

namespace {

// "Class.Op" -> class name and op; a plain "Op" has no class.
void SplitQualified(const std::string& op, std::string& cls, std::string& name) {
  // The first dot splits: "Shop.Open" gives class "Shop" and operation "Open".
  auto dot = op.find('.');
  if (dot == std::string::npos) {
    cls.clear();
    name = op;
  } else {
    cls = op.substr(0, dot);
    name = op.substr(dot + 1);
  }
}

bool ClassMatches(const Component& c, const std::string& cls) {
  // An empty class accepts any component; otherwise the base chain is climbed, so a base's name
  // also reaches its subclasses.
  if (cls.empty()) return true;
  for (const ClassInfo* info = &c.GetClass(); info; info = info->base)
    if (info->name == cls) return true;
  return false;
}

bool IsObjectOp(const std::string& cls, const std::string& name, ArgType arg) {
  return (cls.empty() || cls == "GameObject") && name == "SetActive" && arg == ArgType::Int;
}

}  // namespace

bool IsWidgetEventName(const std::string& event) {
  return event == "press" || event == "release" || event == "click" || event == "changed";
}

std::optional<WiredCall> ParseWiredCall(const std::string& text, std::string& error) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The third colon ends the split: a string argument may hold colons.
  while (parts.size() < 3) {
    auto colon = text.find(':', start);
    if (colon == std::string::npos) break;
    parts.push_back(text.substr(start, colon - start));
    start = colon + 1;
  }
  // "click:Say:string:a:b" becomes "click", "Say", "string" and "a:b"; "click:Open" leaves the
  // loop with one part and gets its second here.
  parts.push_back(text.substr(start));

  auto fail = [&](const std::string& what) {
    error = "widget call \"" + text + "\": " + what;
    return std::nullopt;
  };
  // Three parts mean a type without a value, as in "click:Open:int"; an empty string value still
  // has its colon and makes four.
  if (parts.size() < 2 || parts.size() == 3)
    return fail("expected event:Op or event:Op:type:value");
  WiredCall call;
  call.event = parts[0];
  call.op = parts[1];
  if (!IsWidgetEventName(call.event))
    return fail("unknown event \"" + call.event + "\" (press, release, click or changed)");
  // A leading dot would split to an empty class, which matches every component, and a trailing one
  // to an empty operation name.
  if (call.op.empty() || call.op.front() == '.' || call.op.back() == '.')
    return fail("missing operation name");
  if (parts.size() == 4) {
    const std::string& type = parts[2];
    const std::string& value = parts[3];
    if (type == "int") {
      int v = 0;
      if (!ParseNumber(value, v)) return fail("bad int \"" + value + "\"");
      call.arg = v;
    } else if (type == "float") {
      float v = 0;
      if (!ParseNumber(value, v)) return fail("bad float \"" + value + "\"");
      call.arg = v;
    } else if (type == "string") {
      call.arg = value;
    } else {
      return fail("unknown argument type \"" + type + "\" (int, float or string)");
    }
  }
  return call;
}

std::string FormatWiredCall(const WiredCall& call) {
  std::string s = call.event + ":" + call.op;
  switch (ArgTypeOf(call.arg)) {
    case ArgType::None:
      break;
    case ArgType::Int:
      s += ":int:" + std::to_string(std::get<int>(call.arg));
      break;
    case ArgType::Float:
      s += ":float:" + FormatFloat(std::get<float>(call.arg));
      break;
    case ArgType::String:
      s += ":string:" + std::get<std::string>(call.arg);
      break;
  }
  return s;
}

int InvokeOp(GameObject& target, const std::string& op, const Arg& arg) {
  std::string cls, name;
  SplitQualified(op, cls, name);
  const ArgType type = ArgTypeOf(arg);
  int called = 0;
  // A call may add or destroy components: walk a snapshot and skip the ones gone since.
  std::vector<Ref<Component>> snapshot;
  for (auto& c : target.components()) snapshot.emplace_back(c.get());
  for (auto& ref : snapshot) {
    Component* c = ref.get();
    if (!c || !ClassMatches(*c, cls)) continue;
    // The argument's type is part of the lookup, so a component without a match for both is passed
    // over and not counted.
    if (const OpInfo* info = c->GetClass().FindOp(name, type)) {
      info->call(*c, arg);
      ++called;
    }
  }
  // Runs after the components, so an unqualified SetActive that a component also offers adds to
  // the same count.
  if (IsObjectOp(cls, name, type)) {
    target.SetActive(std::get<int>(arg) != 0);
    ++called;
  }
  return called;
}

bool HasOp(const GameObject& target, const std::string& op, ArgType arg) {
  std::string cls, name;
  SplitQualified(op, cls, name);
  if (IsObjectOp(cls, name, arg)) return true;
  // Nothing is called here, so the live list can be walked without a snapshot.
  for (auto& c : target.components())
    if (ClassMatches(*c, cls) && c->GetClass().FindOp(name, arg)) return true;
  return false;
}

}  // namespace sl
