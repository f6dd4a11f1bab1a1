// Small components for the data loader tests: every field kind, references of each sort and a
// class-specific payload.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"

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

// A folder of data files under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("sl_data_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Write(const std::string& relPath, const std::string& text) const {
    auto p = path_ / relPath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace sl::test
