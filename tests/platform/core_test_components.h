// Small components used by the engine core tests.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl::test {

// Every hook appends "<name>.<Hook>" to a shared journal.
inline std::vector<std::string>& Journal() {
  // One journal for the whole process: entries stay from test to test until somebody clears them.
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
  SL_COMPONENT(Recorder, Component)
 public:
  std::string label = "r";
  int intArg = 0;
  float floatArg = 0;
  int noArgCalls = 0;
  Ref<GameObject> target;
  Ref<Recorder> peer;
  std::vector<Ref<GameObject>> pieces;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // The two GetDamage forms leave different traces, a count here and the value in floatArg, so a
  // test can tell which one was called.
  void GetDamage() { ++noArgCalls; }
  void GetDamageFloat(float f) { floatArg = f; }
  void SetInt(int i) { intArg = i; }
  // The label is read at each call, so relabelling changes only later entries; with the default
  // label Awake writes "r.Awake".
  void Note(const std::string& hook) { Journal().push_back(label + "." + hook); }
};

// Its other hooks still write to the journal; only Update leaves no entry.
class Quiet : public Recorder {
  SL_COMPONENT(Quiet, Recorder)
 public:
  void Update() override {}  // replaces the base hook entirely
};

class Early : public Recorder {
  SL_COMPONENT(Early, Recorder)
};

}  // namespace sl::test
