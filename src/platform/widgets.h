// Widget logic: this tick's pointer and touch events become press, release and click on
// the topmost interactive control under them (step 4 of the tick). Panels are objects
// shown and hidden with SetActive. Each finger works on its own: one finger may hold a
// control while another presses a second one. Touch and pointer never stand in for each
// other.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/touch_layout.h"

namespace sl {

class Canvas;

class WidgetSystem {
 public:
  void Dispatch();  // step 4: reads the current engine's input and scenes
  // The control a press at this pixel would reach: the topmost interactive control whose
  // rectangle holds it, unless a raycast-target image lies above it. Draw order is the
  // hierarchy's (later siblings and children above), the persistent scene above the
  // active one.
  Selectable* ControlAt(IVec2 pixel) const;
  // Whether a press at this pixel lands on a widget at all: a control or a raycast-target
  // image (a panel's backdrop). Taps read by game code ignore such presses.
  bool BlocksPointerAt(IVec2 pixel) const;
  // Whether a press of this tick at this pixel went to a control, even one that its own
  // click has hidden since.
  bool TookPressAt(IVec2 pixel) const;
  std::size_t heldPointers() const { return holds_.size(); }
  // Draws the shown images (their filled part) and texts (fitted to their boxes) in the same
  // order, faded by the canvas groups above them, for a backend.
  void Draw(Canvas& canvas) const;

 private:
  struct Hold {
    PointerId pointer;
    Ref<Selectable> control;
  };
  void PointerDown(PointerId p, IVec2 pixel);
  void PointerMove(PointerId p, IVec2 pixel);
  void PointerUp(PointerId p, IVec2 pixel);
  void LetGoOfLost();
  void LetGoOfAll();
  Hold* FindHold(PointerId p);
  bool Inside(const Selectable& s, IVec2 pixel) const;

  std::vector<Hold> holds_;
  std::vector<IVec2> taken_;  // this tick's presses that went to a control
};

// Checks the wiring of every control in the tree (a template, a scene's object); adds one
// line per fault and returns how many it found.
int CheckWidgetWiring(const GameObject& root, std::vector<std::string>& problems);

// Checks that every text in the tree fits its box on the 1280 x 720 reference canvas in
// the game's typeface (wrapped and shrunk as it will be drawn), and that the labels of two
// buttons side by side stay at least a letter's height apart; one line per fault, and the
// count. Boxes are narrowest and closest on the reference canvas (other shapes only widen
// the canvas or make it taller), so that one shape is checked. Without the font installed there is
// nothing to measure: 0.
int CheckTextFit(const GameObject& root, std::vector<std::string>& problems);

}  // namespace sl
