/*
 * Keeps one table from names to drawing functions, which registration, lookup and drawing share.
 */
#include "platform/ui/pictures.h"

#include <map>

namespace sl {

namespace {
std::map<std::string, PictureDraw>& Pictures() {
  // Built on first use, so a registration during static initialisation finds a constructed table.
  static std::map<std::string, PictureDraw> pictures;
  return pictures;
}
}  // namespace

void RegisterPicture(const std::string& name, PictureDraw draw) {
  Pictures()[name] = std::move(draw);
}

bool HasPicture(const std::string& name) { return Pictures().count(name) > 0; }

bool DrawPicture(const std::string& name, Canvas& canvas, const Rect& screenRect, Color tint) {
  auto it = Pictures().find(name);
  // Calling an empty std::function would throw, so an empty entry reports false like an unknown
  // name.
  if (it == Pictures().end() || !it->second) return false;
  it->second(canvas, screenRect, tint);
  return true;
}

}  // namespace sl
