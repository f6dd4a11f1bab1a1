// A touch button the player may move, resize and fade. Its place, size and opacity come
// from data; the player's own are kept in the store as whole numbers under
// "ui.<key>.x", ".y" (anchored position), ".w", ".h" (size, canvas units) and ".alpha"
// (percent of full opacity). An erased store brings the data's layout back at the next
// load, and ResetToDefault does it at once. It works on the RectTransform and Image of its
// object, so code adds it after them (data builds every component before any Awake).
#pragma once
#include <string>

#include "platform/object.h"

namespace sl {

class Store;

class TouchLayoutItem : public Component {
  SL_COMPONENT(TouchLayoutItem, Component)

 public:
  std::string key;  // names the button's entries in the store; empty keeps nothing

  void Awake() override;  // notes the data's layout, then applies the player's
  void ApplySaved();
  void Save();  // the current place, size and opacity, flushed
  void ResetToDefault();
  bool HasSaved() const;

 private:
  Store* store() const;
  std::string Key(const char* part) const { return "ui." + key + "." + part; }
  struct Layout {
    Vec3 position, size;
    float alpha = 1;
  };
  Layout Current() const;
  void Apply(const Layout& l);
  Layout defaults_;
  bool haveDefaults_ = false;
};

}  // namespace sl
