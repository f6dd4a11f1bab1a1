/*
 * Turns SDL events into the game's input events, at most one for each SDL event. Translate picks
 * the case, and helpers name keys, convert mouse and finger positions to pixels counted from the
 * bottom left, and give fingers small numbers. Two tables carry state between calls: the fingers
 * now down and the controllers now open. SetScale has to follow the window's size, because
 * positions are scaled and clamped by the values it stores.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>

namespace sl {

// Letters, digits and F1 to F12 are each a run of consecutive SDL keycodes, so the offset from the
// first gives the name: SDLK_c is 2 past SDLK_a and becomes "C". Other keys go through the table,
// and a key found nowhere gives nullopt, which Translate drops.
std::optional<std::string> KeyNameOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9)
    return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
  // Two keycodes may share a name: both Enter keys give "Return", so the game cannot tell them
  // apart.
  static const std::map<SDL_Keycode, const char*> named = {{SDLK_LEFT, "Left"},
                                                           {SDLK_RIGHT, "Right"},
                                                           {SDLK_UP, "Up"},
                                                           {SDLK_DOWN, "Down"},
                                                           {SDLK_SPACE, "Space"},
                                                           {SDLK_ESCAPE, "Escape"},
                                                           {SDLK_RETURN, "Return"},
                                                           {SDLK_KP_ENTER, "Return"},
                                                           {SDLK_AC_BACK, "Back"},
                                                           {SDLK_TAB, "Tab"},
                                                           {SDLK_BACKSPACE, "Backspace"},
                                                           {SDLK_DELETE, "Delete"},
                                                           {SDLK_INSERT, "Insert"},
                                                           {SDLK_HOME, "Home"},
                                                           {SDLK_END, "End"},
                                                           {SDLK_PAGEUP, "PageUp"},
                                                           {SDLK_PAGEDOWN, "PageDown"},
                                                           {SDLK_LSHIFT, "LeftShift"},
                                                           {SDLK_RSHIFT, "RightShift"},
                                                           {SDLK_LCTRL, "LeftControl"},
                                                           {SDLK_RCTRL, "RightControl"},
                                                           {SDLK_LALT, "LeftAlt"},
                                                           {SDLK_RALT, "RightAlt"},
                                                           {SDLK_MINUS, "Minus"},
                                                           {SDLK_EQUALS, "Equals"},
                                                           {SDLK_LEFTBRACKET, "LeftBracket"},
                                                           {SDLK_RIGHTBRACKET, "RightBracket"},
                                                           {SDLK_SEMICOLON, "Semicolon"},
                                                           {SDLK_QUOTE, "Quote"},
                                                           {SDLK_COMMA, "Comma"},
                                                           {SDLK_PERIOD, "Period"},
                                                           {SDLK_SLASH, "Slash"},
                                                           {SDLK_BACKSLASH, "Backslash"},
                                                           {SDLK_BACKQUOTE, "Backquote"}};
  if (auto it = named.find(key); it != named.end()) return std::string(it->second);
  return std::nullopt;
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// The scales take window coordinates to output pixels, which differ on high-density displays: a
// window 800 wide with 1600 pixels has sx 2. Sizes are kept at 1 or more so that the clamps below
// have a valid range.
void SdlInput::SetScale(float sx, float sy, int pixelWidth, int pixelHeight) {
  sx_ = sx, sy_ = sy;
  w_ = std::max(1, pixelWidth), h_ = std::max(1, pixelHeight);
}

// With sy 2 and a height of 1200, mouse y 10 is pixel row 20 from the top, so 1179 from the
// bottom. Positions outside the window, as in a drag past its edge, stick to the nearest pixel.
IVec2 SdlInput::Pixel(int x, int y) const {
  const int px = static_cast<int>(std::floor(x * sx_)), py = static_cast<int>(std::floor(y * sy_));
  return {std::clamp(px, 0, w_ - 1), std::clamp(h_ - 1 - py, 0, h_ - 1)};
}

// SDL reports fingers as fractions of the window, so the window scale plays no part. In 1600 by
// 1200 pixels, (0.5, 0.25) gives (800, 899); a fraction of exactly 1 would land one past the end,
// and the clamp brings it back.
IVec2 SdlInput::FromNormalized(float x, float y) const {
  const int px = static_cast<int>(std::floor(x * w_)), py = static_cast<int>(std::floor(y * h_));
  return {std::clamp(px, 0, w_ - 1), std::clamp(h_ - 1 - py, 0, h_ - 1)};
}

// Only a finger going down gets a new number; for an unknown finger that moves or lifts the result
// is -1. If fingers 0 and 1 are down and 0 lifts, the next one down becomes 0 while the other
// stays 1.
int SdlInput::FingerId(SDL_FingerID id, bool down) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!down) return -1;
  // The smallest number not in use, so ids stay small and stable while a finger is down.
  int n = 0;
  for (bool taken = true; taken; ++n) {
    taken = false;
    for (auto& [k, v] : fingers_) taken = taken || v == n;
    // Leaving here skips the loop's increment, so n is still the free number.
    if (!taken) break;
  }
  fingers_[id] = n;
  return n;
}

std::vector<InputEvent> SdlInput::Translate(const SDL_Event& e) {
  std::vector<InputEvent> out;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL repeat the key-down event; dropping repeats leaves one KeyDown for
      // each press.
      if (e.key.repeat) break;
      if (auto name = KeyNameOf(e.key.keysym.sym))
        out.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(*name)
                                            : InputEvent::KeyUp(*name));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events under this id. The finger cases handle them
      // already, so passing these on would deliver a touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const IVec2 p = Pixel(e.button.x, e.button.y);
      out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(p.x, p.y)
                                                  : InputEvent::PointerUp(p.x, p.y));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const IVec2 p = Pixel(e.motion.x, e.motion.y);
      out.push_back(InputEvent::PointerMove(p.x, p.y));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      const IVec2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) out.push_back(InputEvent::TouchDown(id, p.x, p.y));
      if (e.type == SDL_FINGERMOTION) out.push_back(InputEvent::TouchMove(id, p.x, p.y));
      if (e.type == SDL_FINGERUP) {
        out.push_back(InputEvent::TouchUp(id, p.x, p.y));
        // Frees the number only after the TouchUp has been made with it, so the next finger down
        // can take it.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device, which is an index into the current device list; the events that
      // follow carry the instance id instead, so the table is keyed by that.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.count(id)) {
          // Opening a controller that is already open raises SDL's reference count, and this close
          // gives the extra reference back. The pad stays open and no second PadAdded is sent.
          SDL_GameControllerClose(pad);
          break;
        }
        pads_[id] = pad;
        out.push_back(InputEvent::PadAdded(static_cast<int>(id)));
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here which is already the instance id. A controller that was never opened is not in the
      // table and gives no event.
      const SDL_JoystickID id = e.cdevice.which;
      if (auto it = pads_.find(id); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        out.push_back(InputEvent::PadRemoved(static_cast<int>(id)));
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // By the controller API's button order, which the game's button names follow.
      const int pad = static_cast<int>(e.cbutton.which);
      InputEvent ev = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::PadButtonDown(pad, {})
                                                         : InputEvent::PadButtonUp(pad, {});
      // The event is made without a button name; the button travels as its number in x.
      ev.x = e.cbutton.button;
      out.push_back(std::move(ev));
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // By the controller API's axis order, as the buttons.
      const int a = e.caxis.axis;
      // SDL's range is -32768 to 32767, so the lowest value would come out just under -1 without
      // the clamp. Triggers run from 0 up and so give 0 to 1.
      float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
      // SDL's stick axes grow downwards: a stick pushed fully up reads -32768 and becomes +1.
      if (a == SDL_CONTROLLER_AXIS_LEFTY || a == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;  // up is +
      InputEvent ev = InputEvent::PadAxis(static_cast<int>(e.caxis.which), {}, v);
      ev.x = a;
      out.push_back(std::move(ev));
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace sl
