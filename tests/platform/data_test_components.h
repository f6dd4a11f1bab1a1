// Small components for the data loader tests: every field kind, references of each sort and a
// class-specific payload.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/temp_folder.h"

namespace sl::test {

enum class DataMood { Calm = 0, Angry = 2 };

class DataBox : public Component {
  SL_COMPONENT(DataBox, Component)
 public:
  float width = 1;
};

class DataProbe : public Component {
  SL_COMPONENT(DataProbe, Component)
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec3 offset;
  DataMood mood = DataMood::Calm;
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<std::string> names;
  Ref<GameObject> anchor;
  Ref<DataProbe> peer;
  Ref<DataBox> box;
  Ref<GameObject> spawn;
  std::vector<Ref<GameObject>> pieces;

  int awakeCalls = 0;
  bool anchorSetAtAwake = false;
  void Awake() override {
    ++awakeCalls;
    anchorSetAtAwake = anchor.get() != nullptr;
  }
};

// Reads <part name=".."/> children as its payload.
class DataFigure : public Component {
  SL_COMPONENT(DataFigure, Component)
 public:
  std::vector<std::string> parts;
  float scale = 1;
};

}  // namespace sl::test
