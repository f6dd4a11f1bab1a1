/*
 * Turns input recordings into text and back. One table pairs each event kind with its word and
 * FieldsOf lists the values that follow it; writer and parser both use them, so they agree on
 * names and order. ParseInput splits each line into words, checks the header, ticks and end line
 * itself, and hands the rest to ParseEventWords, which also serves single events without a tick.
 * The parsers assign out only after everything has passed, so a parse failure leaves the caller's
 * object unchanged.
 */
#include "platform/input_file.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/data/line_reader.h"
#include "platform/data/numbers.h"
#include "platform/resources.h"

namespace sl {

namespace {

struct KindName {
  InputEventKind kind;
  const char* name;
};
// A new event kind needs a row here and a case in FieldsOf; without the row it is written as "?",
// which the parser refuses.
constexpr KindName kKindNames[] = {
    {InputEventKind::KeyDown, "key-down"},         {InputEventKind::KeyUp, "key-up"},
    {InputEventKind::PointerDown, "pointer-down"}, {InputEventKind::PointerMove, "pointer-move"},
    {InputEventKind::PointerUp, "pointer-up"},     {InputEventKind::TouchDown, "touch-down"},
    {InputEventKind::TouchMove, "touch-move"},     {InputEventKind::TouchUp, "touch-up"},
    {InputEventKind::PadAdded, "pad-added"},       {InputEventKind::PadRemoved, "pad-removed"},
    {InputEventKind::PadButtonDown, "pad-down"},   {InputEventKind::PadButtonUp, "pad-up"},
    {InputEventKind::PadAxis, "pad-axis"},         {InputEventKind::Screen, "screen"},
    {InputEventKind::FocusLost, "focus-lost"},
};

const char* NameOf(InputEventKind k) {
  for (const KindName& kn : kKindNames)
    if (kn.kind == k) return kn.name;
  return "?";
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The words after the kind: what each kind carries, in order.
enum class Field { Key, Id, X, Y, Button, Axis, Value };
std::vector<Field> FieldsOf(InputEventKind k) {
  switch (k) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      return {Field::Key};
    case InputEventKind::PointerDown:
    case InputEventKind::PointerMove:
    case InputEventKind::PointerUp:
    case InputEventKind::Screen:
      return {Field::X, Field::Y};
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
      return {Field::Id, Field::X, Field::Y};
    case InputEventKind::PadAdded:
    case InputEventKind::PadRemoved:
      return {Field::Id};
    case InputEventKind::PadButtonDown:
    case InputEventKind::PadButtonUp:
      return {Field::Id, Field::Button};
    case InputEventKind::PadAxis:
      return {Field::Id, Field::Axis, Field::Value};
    case InputEventKind::FocusLost:
      return {};
  }
  return {};
}

// Reads one event from w starting at index first: 0 for a bare event, 1 when a tick stands before
// it. error gets the plain reason, without file or line.
bool ParseEventWords(const std::vector<std::string>& w, std::size_t first, InputEvent& out,
                     std::string& error) {
  if (first >= w.size()) {
    error = "missing event kind";
    return false;
  }
  const std::string& kindWord = w[first];
  const KindName* found = nullptr;
  for (const KindName& kn : kKindNames)
    if (kindWord == kn.name) found = &kn;
  if (!found) {
    error = "unknown event kind \"" + kindWord + "\"";
    return false;
  }
  InputEvent e;
  e.kind = found->kind;
  const std::vector<Field> fields = FieldsOf(e.kind);
  // Missing and extra words are both refused, which also keeps the indexing below in range. For
  // "30 touch-down 3 400 200" first is 1, so 5 - 1 - 1 = 3 values match id, x and y.
  if (w.size() - first - 1 != fields.size()) {
    error = "\"" + kindWord + "\" takes " + std::to_string(fields.size()) + " values, not " +
            std::to_string(w.size() - first - 1);
    return false;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& s = w[first + 1 + i];
    switch (fields[i]) {
      case Field::Key:
        if (!IsKeyName(s)) return error = "unknown key \"" + s + "\"", false;
        e.name = s;
        break;
      case Field::Button:
        if (!IsPadButtonName(s)) return error = "unknown gamepad button \"" + s + "\"", false;
        e.name = s;
        break;
      case Field::Axis:
        if (!IsPadAxisName(s)) return error = "unknown gamepad axis \"" + s + "\"", false;
        e.name = s;
        break;
      case Field::Id:
        if (!ParseNumber(s, e.id) || e.id < 0)
          return error = "bad id \"" + s + "\" (a whole number from 0)", false;
        break;
      case Field::X:
        if (!ParseNumber(s, e.x)) return error = "bad x \"" + s + "\" (whole pixels)", false;
        break;
      case Field::Y:
        if (!ParseNumber(s, e.y)) return error = "bad y \"" + s + "\" (whole pixels)", false;
        break;
      case Field::Value:
        if (!ParseNumber(s, e.value) || e.value < -1 || e.value > 1)
          return error = "bad axis value \"" + s + "\" (from -1 to 1)", false;
        break;
    }
  }
  // Pointer and touch positions may be zero or negative; only a screen size must be positive, and
  // that can be judged only once both values are read.
  if (e.kind == InputEventKind::Screen && (e.x <= 0 || e.y <= 0)) {
    error = "screen size must be positive";
    return false;
  }
  out = std::move(e);
  return true;
}

}  // namespace

std::string FormatInputEvent(const InputEvent& e) {
  std::string s = NameOf(e.kind);
  // Walks the same field list as the parser, so each value lands where it will be read. Members
  // the kind does not carry are left out of the text.
  for (Field p : FieldsOf(e.kind)) {
    s += ' ';
    switch (p) {
      case Field::Key:
      case Field::Button:
      case Field::Axis:
        s += e.name;
        break;
      case Field::Id:
        s += std::to_string(e.id);
        break;
      case Field::X:
        s += std::to_string(e.x);
        break;
      case Field::Y:
        s += std::to_string(e.y);
        break;
      case Field::Value:
        s += FormatFloat(e.value);
        break;
    }
  }
  return s;
}

bool ParseInputEvent(const std::string& line, InputEvent& out, std::string& error) {
  return ParseEventWords(Split(line), 0, out, error);
}

std::string SerializeInput(const InputRecording& recording) {
  std::string s = std::string(kInputFileHeader) + " " + std::to_string(kInputFileVersion) + "\n";
  for (const TimedInputEvent& te : recording.events)
    s += std::to_string(te.tick) + " " + FormatInputEvent(te.event) + "\n";
  // Zero ticks means no length was given, so the line is left out, and reading the text gives 0
  // again.
  if (recording.ticks > 0) s += "end " + std::to_string(recording.ticks) + "\n";
  return s;
}

bool ParseInput(const std::string& text, const std::string& fileName, InputRecording& out,
                std::string& error) {
  InputRecording rec;
  LineReader lines(text, fileName, error);
  bool sawHeader = false, sawEnd = false;
  auto fail = [&lines](const std::string& what) { return lines.Fail(what); };
  while (lines.Next()) {
    std::vector<std::string> w = Split(lines.Line());
    // Split yields no empty words, so w[0][0] exists. A # makes a comment only at the start of a
    // line's first word; later in the line it counts as part of a value.
    if (w.empty() || w[0][0] == '#') continue;
    if (!sawHeader) {
      int version = 0;
      if (w.size() != 2 || w[0] != kInputFileHeader || !ParseNumber(w[1], version))
        return fail(std::string("not a recorded input file (first line must be \"") +
                    kInputFileHeader + " " + std::to_string(kInputFileVersion) + "\")");
      if (version != kInputFileVersion)
        return fail("unsupported version " + w[1] + " (this build reads version " +
                    std::to_string(kInputFileVersion) + ")");
      sawHeader = true;
      continue;
    }
    if (sawEnd) return fail("nothing may follow the \"end\" line");
    if (w[0] == "end") {
      std::uint64_t ticks = 0;
      if (w.size() != 2 || !ParseNumber(w[1], ticks)) return fail("bad \"end\" line");
      if (ticks > kMaxInputTick)
        return fail("end " + w[1] + " is past tick " + std::to_string(kMaxInputTick) +
                    " (a day of play)");
      // The length covers ticks 0 to ticks - 1, so it must exceed the last event's tick: after an
      // event at 70, the smallest accepted end is 71.
      if (!rec.events.empty() && ticks <= rec.events.back().tick)
        return fail("end " + w[1] + " comes before the last event's tick");
      rec.ticks = ticks;
      sawEnd = true;
      continue;
    }
    TimedInputEvent te;
    if (!ParseNumber(w[0], te.tick)) return fail("bad tick \"" + w[0] + "\"");
    if (te.tick > kMaxInputTick)
      return fail("tick " + w[0] + " is past tick " + std::to_string(kMaxInputTick) +
                  " (a day of play)");
    // Equal ticks are accepted, since several events can arrive in one tick; they keep their order
    // in the file.
    if (!rec.events.empty() && te.tick < rec.events.back().tick)
      return fail("tick " + w[0] + " goes back (the previous event is at tick " +
                  std::to_string(rec.events.back().tick) + ")");
    // Kept apart from error, so that fail can report the reason together with the file and line.
    std::string what;
    if (!ParseEventWords(w, 1, te.event, what)) return fail(what);
    rec.events.push_back(std::move(te));
  }
  // Getting here without a header means the text held nothing but blank lines and comments. The
  // max keeps the reported line at 1 or above.
  if (!sawHeader)
    return lines.FailAt(std::max(lines.Number(), 1),
                        "empty file (no \"" + std::string(kInputFileHeader) + "\" line)");
  out = std::move(rec);
  return true;
}

bool LoadInputFile(const std::string& path, InputRecording& out, std::string& error) {
  std::string text;
  // ParseInput runs only after a successful read, and the path doubles as the file name in its
  // messages.
  return ReadTextFile(path, text, error) && ParseInput(text, path, out, error);
}

bool SaveInputFile(const std::string& path, const InputRecording& recording, std::string& error) {
  // Nothing is checked on the way out: tick order and limits are enforced when the file is parsed.
  return WriteTextFile(path, SerializeInput(recording), error);
}

}  // namespace sl
