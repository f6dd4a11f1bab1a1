// Clip XML from arbitrary bytes: parsing, validation and pose sampling never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/animation_xml.h"
#include "platform/xml_source.h"

// Loads the bytes as XML, parses a controller, validates it and samples its clips. Input that
// fails to load or parse ends early with 0. Sample times include one before the start, both ends
// and one past the end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return 0;
  sl::XmlSourceScope source(doc, text);
  sl::AnimatorController controller;
  std::string error;
  if (!sl::ParseAnimatorController(doc.first_child(), controller, error)) return 0;
  sl::ValidateController(controller);
  for (const sl::AnimationClip& clip : controller.clips)
    for (float t : {-1.0f, 0.0f, clip.duration * 0.5f, clip.duration, clip.duration + 1})
      sl::SamplePose(clip, t);
  return 0;
}
