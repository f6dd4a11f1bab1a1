// Named physics layers, the layer collision matrix and gravity: the project's physics
// settings, read from data (assets/physics.xml) so that tuning never needs a rebuild.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/vec.h"

namespace sl {

constexpr int kMaxLayers = 32;

// A set of layers, one bit per layer index.
struct LayerMask {
  std::uint32_t value = 0;

  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static LayerMask GetMask(std::initializer_list<std::string> names);  // unknown names skipped
  bool Contains(int layer) const {
    return layer >= 0 && layer < kMaxLayers && (value >> layer) & 1u;
  }
  bool operator==(const LayerMask&) const = default;
};

struct PhysicsSettings {
  std::array<std::string, kMaxLayers> layerNames;   // "" for an unused index
  std::array<std::uint32_t, kMaxLayers> touches{};  // bit j of row i: layers i and j may touch
  Vec2 gravity{0, -30};

  // Only "Default" (0) and "IgnoreRaycast", every pair touching: what runs without data.
  static PhysicsSettings Builtin();

  int NameToLayer(const std::string& name) const;  // -1 when no layer has that name
  std::string LayerToName(int layer) const;        // "" for an unused or bad index
  bool CanTouch(int a, int b) const;
  void SetTouch(int a, int b, bool touch);
};

// Parses settings text. On a fault fills error with "<file>:<line>: <fault>" and returns false.
bool ParsePhysicsSettings(const std::string& text, const std::string& fileName,
                          PhysicsSettings& out, std::string& error);
bool LoadPhysicsSettingsFile(const std::string& path, PhysicsSettings& out, std::string& error);

// The settings in use. On first use they are read from "<assets>/physics.xml"; a bad file
// is logged and the built-in settings stand in. Start-up calls LoadProjectPhysicsSettings
// to stop on a bad file instead.
const PhysicsSettings& CurrentPhysicsSettings();
void SetPhysicsSettings(const PhysicsSettings& settings);
bool LoadProjectPhysicsSettings(std::string& error);
std::string ProjectPhysicsSettingsPath();
// Bumped whenever the settings in use change, so worlds can re-filter their contacts.
std::uint64_t PhysicsSettingsVersion();

int NameToLayer(const std::string& name);
std::string LayerToName(int layer);

}  // namespace sl
