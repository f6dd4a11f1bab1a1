/*
 * Holds the physics layer names, the matrix of which layers touch, and gravity, and reads them
 * from XML. Parsing fills a local copy and hands it over only when the whole text is valid. One
 * shared state keeps the settings in use: CurrentPhysicsSettings loads the project file on first
 * need unless SetPhysicsSettings came first, and both raise a version number by which a change can
 * be noticed. The free name lookups go through that state, so they can trigger the load.
 */
#include "platform/layers.h"

#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/data/numbers.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace sl {

namespace {

struct Current {
  PhysicsSettings settings;
  bool loaded = false;
  std::uint64_t version = 1;
};

Current& State() {
  static Current state;
  return state;
}

// Gives a prefix such as "physics.xml:4: ". text must be what the document was parsed from, as the
// node's offset counts into it.
std::string Where(const std::string& text, const std::string& file, const pugi::xml_node& n) {
  return file + ":" + std::to_string(LineOfOffset(text, n.offset_debug())) + ": ";
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
  LayerMask m;
  for (const auto& n : names) {
    int layer = NameToLayer(n);
    // Names without a layer add no bit. Layers 0 and 3 together give 1 + 8 = 9.
    if (layer >= 0) m.value |= 1u << layer;
  }
  return m;
}

PhysicsSettings PhysicsSettings::Builtin() {
  PhysicsSettings s;
  s.layerNames[0] = "Default";
  s.layerNames[1] = "IgnoreRaycast";
  s.touches.fill(0xFFFFFFFFu);
  return s;
}

int PhysicsSettings::NameToLayer(const std::string& name) const {
  // Unused layers have empty names, so without this check an empty name would match the first
  // unused one.
  if (name.empty()) return -1;
  for (int i = 0; i < kMaxLayers; ++i)
    if (layerNames[i] == name) return i;
  return -1;
}

std::string PhysicsSettings::LayerToName(int layer) const {
  if (layer < 0 || layer >= kMaxLayers) return {};
  return layerNames[layer];
}

bool PhysicsSettings::CanTouch(int a, int b) const {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
  // Row a holds one bit per layer. SetTouch writes both directions, so the order of a and b makes
  // no difference for pairs set through it.
  return (touches[a] >> b) & 1u;
}

void PhysicsSettings::SetTouch(int a, int b, bool touch) {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return;
  if (touch) {
    touches[a] |= 1u << b;
    touches[b] |= 1u << a;
  } else {
    // For layers 2 and 5 this clears bit 5 of row 2 and bit 2 of row 5.
    touches[a] &= ~(1u << b);
    touches[b] &= ~(1u << a);
  }
}

// <physics gravity="-30">
//   <layer name="Player"/>            numbered in order after "Default" (0); index="n" picks one
//   <ignore a="Player" b="Enemy"/>    these layers pass through each other; b="*" means every layer
//   <touch a="Player" b="Ground"/>    undoes an earlier ignore
// </physics>
bool ParsePhysicsSettings(const std::string& text, const std::string& fileName,
                          PhysicsSettings& out, std::string& error) {
  pugi::xml_document doc;
  if (!ParseXml(text, fileName, doc, error)) return false;
  pugi::xml_node root = doc.document_element();
  if (std::string(root.name()) != "physics") {
    error =
        Where(text, fileName, root) + "root element must be <physics>, found <" + root.name() + ">";
    return false;
  }

  PhysicsSettings s;
  s.layerNames[0] = "Default";
  // Every pair touches until an ignore says otherwise. Only "Default" is named in advance here, so
  // the text must declare any other layer it uses, "IgnoreRaycast" included.
  s.touches.fill(0xFFFFFFFFu);
  if (pugi::xml_attribute g = root.attribute("gravity")) {
    if (!ParseNumber(g.value(), s.gravity.y)) {
      error = Where(text, fileName, root) + "gravity \"" + g.value() + "\" is not a number";
      return false;
    }
  }

  // Looks a name up among the layers declared so far, so a layer element must come before the
  // rules that name it. "*" gives -1.
  auto layerOf = [&](const pugi::xml_node& n, const char* attr, int& layer) {
    std::string name = n.attribute(attr).value();
    if (name.empty()) {
      error = Where(text, fileName, n) + "<" + n.name() + "> needs attribute \"" + attr + "\"";
      return false;
    }
    if (name == "*") {
      layer = -1;
      return true;
    }
    layer = s.NameToLayer(name);
    if (layer < 0) {
      error = Where(text, fileName, n) + "unknown layer \"" + name + "\"";
      return false;
    }
    return true;
  };

  // Where the search for a free slot resumes; it only moves ahead, past slots already named. With
  // A, then B at index 2, then C, the layers become 1, 2 and 3.
  int nextIndex = 1;
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element) continue;
    std::string tag = n.name();
    if (tag == "layer") {
      std::string name = n.attribute("name").value();
      if (name.empty() || name == "*") {
        error = Where(text, fileName, n) + "<layer> needs a name";
        return false;
      }
      int index = -1;
      if (pugi::xml_attribute a = n.attribute("index")) {
        if (!ParseNumber(a.value(), index) || index < 0 || index >= kMaxLayers) {
          error = Where(text, fileName, n) + "layer index \"" + a.value() + "\" is not in 0.." +
                  std::to_string(kMaxLayers - 1);
          return false;
        }
      } else if (name == "Default") {
        index = 0;
      } else {
        while (nextIndex < kMaxLayers && !s.layerNames[nextIndex].empty()) ++nextIndex;
        if (nextIndex >= kMaxLayers) {
          error = Where(text, fileName, n) + "more than " + std::to_string(kMaxLayers) + " layers";
          return false;
        }
        index = nextIndex;
      }
      if (index == 0 && name != "Default") {
        error = Where(text, fileName, n) + "layer 0 is \"Default\"";
        return false;
      }
      if (index != 0 && name == "Default") {
        error = Where(text, fileName, n) + "\"Default\" is layer 0";
        return false;
      }
      // Repeating a name at its own index passes; the same name at another index is refused.
      int existing = s.NameToLayer(name);
      if (existing >= 0 && existing != index) {
        error = Where(text, fileName, n) + "layer \"" + name + "\" is declared twice";
        return false;
      }
      if (!s.layerNames[index].empty() && s.layerNames[index] != name) {
        error = Where(text, fileName, n) + "layer index " + std::to_string(index) +
                " is already \"" + s.layerNames[index] + "\"";
        return false;
      }
      s.layerNames[index] = name;
    } else if (tag == "ignore" || tag == "touch") {
      int a = 0, b = 0;
      if (!layerOf(n, "a", a) || !layerOf(n, "b", b)) return false;
      if (a < 0 && b < 0) {
        error = Where(text, fileName, n) + "at most one side may be \"*\"";
        return false;
      }
      if (a < 0) std::swap(a, b);
      // Rules apply in document order and the later one wins: an ignore of "*" followed by a touch
      // of one layer leaves just that pair touching. "*" also covers the layer itself and the
      // unnamed slots.
      for (int other = 0; other < kMaxLayers; ++other)
        if (b < 0 || other == b) s.SetTouch(a, other, tag == "touch");
    } else {
      error = Where(text, fileName, n) + "unknown element <" + tag + ">";
      return false;
    }
  }
  out = s;
  return true;
}

bool LoadPhysicsSettingsFile(const std::string& path, PhysicsSettings& out, std::string& error) {
  std::string text;
  if (!ReadTextFile(path, text, error)) return false;
  return ParsePhysicsSettings(text, path, out, error);
}

std::string ProjectPhysicsSettingsPath() { return Resources::Root() + "/physics.xml"; }

bool LoadProjectPhysicsSettings(std::string& error) {
  PhysicsSettings s;
  if (!LoadPhysicsSettingsFile(ProjectPhysicsSettingsPath(), s, error)) return false;
  SetPhysicsSettings(s);
  return true;
}

const PhysicsSettings& CurrentPhysicsSettings() {
  Current& st = State();
  if (!st.loaded) {
    // Set before loading, so a bad file is logged once and the built-in settings then stay,
    // instead of the file being read again on each call.
    st.loaded = true;
    std::string error;
    PhysicsSettings s;
    if (LoadPhysicsSettingsFile(ProjectPhysicsSettingsPath(), s, error)) {
      st.settings = s;
    } else {
      Log::Error(error);
      st.settings = PhysicsSettings::Builtin();
    }
    ++st.version;
  }
  return st.settings;
}

void SetPhysicsSettings(const PhysicsSettings& settings) {
  Current& st = State();
  st.settings = settings;
  // Keeps the first CurrentPhysicsSettings call from replacing these settings with the file's.
  st.loaded = true;
  ++st.version;
}

// Does not trigger a load: it gives 1 until settings are first loaded or set, then 2, and one more
// for each later set.
std::uint64_t PhysicsSettingsVersion() { return State().version; }

int NameToLayer(const std::string& name) { return CurrentPhysicsSettings().NameToLayer(name); }
std::string LayerToName(int layer) { return CurrentPhysicsSettings().LayerToName(layer); }

}  // namespace sl
