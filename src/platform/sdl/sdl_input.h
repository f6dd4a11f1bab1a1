// SDL events into the engine's input events: keys by the game's names, the mouse as the one
// pointer (the mouse events SDL makes up from touches are dropped), touches by finger,
// gamepads through the game-controller API. Positions are output pixels, origin bottom left.
#pragma once
#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace sl {

std::optional<std::string> KeyNameOf(SDL_Keycode key);

class SdlInput {
 public:
  ~SdlInput();
  // Window points to output pixels (HiDPI) and the output size, per frame.
  void SetScale(float sx, float sy, int pixelWidth, int pixelHeight);
  // The events one SDL event stands for (often none).
  std::vector<InputEvent> Translate(const SDL_Event& e);

 private:
  int FingerId(SDL_FingerID id, bool down);
  IVec2 Pixel(int x, int y) const;
  IVec2 FromNormalized(float x, float y) const;

  float sx_ = 1, sy_ = 1;
  int w_ = 1, h_ = 1;
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace sl
