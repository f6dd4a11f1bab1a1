// Feeds arbitrary bytes to the template and scene loaders: they must refuse bad input with a
// message, never crash. The text before a "<scene" is read as templates, the rest as a scene
// that may use them; each input runs on a fresh engine.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/data/scene_loader.h"
#include "platform/data/template_loader.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace sl::fuzz {

class FuzzBox : public Component {
  SL_COMPONENT(FuzzBox, Component)
 public:
  float width = 1;
  std::vector<std::string> parts;
};

class FuzzProbe : public Component {
  SL_COMPONENT(FuzzProbe, Component)
 public:
  enum class Mode { A, B };
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec3 offset;
  Mode mode = Mode::A;
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<std::string> names;
  Ref<GameObject> anchor;
  Ref<FuzzBox> box;
  std::vector<Ref<GameObject>> pieces;
  std::vector<Ref<FuzzBox>> boxes;
  void Awake() override {
    // Touch what the references point at, as game code would.
    if (anchor) label += anchor->name;
    for (auto& b : boxes)
      if (b) speed += b->width;
  }
};

SL_DEFINE_COMPONENT(FuzzBox) {
  b.Field("width", &FuzzBox::width);
  b.LoadData([](FuzzBox& box, const pugi::xml_node& node, std::string& error) {
    for (auto p : node.children("part")) {
      if (!p.attribute("name")) return error = "a <part> needs a name", false;
      box.parts.push_back(p.attribute("name").value());
    }
    return true;
  });
}

SL_DEFINE_COMPONENT(FuzzProbe) {
  b.Field("count", &FuzzProbe::count);
  b.Field("speed", &FuzzProbe::speed);
  b.Field("flag", &FuzzProbe::flag);
  b.Field("label", &FuzzProbe::label);
  b.Field("offset", &FuzzProbe::offset);
  b.Field("mode", &FuzzProbe::mode);
  b.Field("ints", &FuzzProbe::ints);
  b.Field("floats", &FuzzProbe::floats);
  b.Field("names", &FuzzProbe::names);
  b.Field("anchor", &FuzzProbe::anchor);
  b.Field("box", &FuzzProbe::box);
  b.Field("pieces", &FuzzProbe::pieces);
  b.Field("boxes", &FuzzProbe::boxes);
}

}  // namespace sl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (sl::Log::SetEcho(false), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t split = text.find("<scene");
  std::string templates = text.substr(0, split);
  std::string scene = split == std::string::npos ? text : text.substr(split);

  sl::Engine engine;
  std::vector<std::string> errors;
  sl::LoadTemplatesFromText(engine, templates, "fuzz-templates.xml", errors);
  if (auto data = sl::ParseSceneText(scene, "fuzz-scene.xml", errors)) {
    auto lookup = [&engine](const std::string& n) {
      return sl::FindTemplateIn(engine.templates(), n);
    };
    if (sl::CheckScene(engine, *data, lookup, errors)) {
      engine.RegisterScene(1, data->name, [&engine, data](sl::Scene& s) {
        std::vector<std::string> faults;
        sl::BuildSceneFrom(engine, *data, s, faults);
      });
      engine.LoadSceneNow(1);
      engine.RunTicks(2);
    }
  }
  // Every refusal must say where.
  for (auto& e : errors)
    if (e.rfind("fuzz-", 0) != 0) __builtin_trap();
  return 0;
}
