// Pictures in the browser build: it links no PNG library, so saving or reading a picture
// says so instead (the page itself is what a player looks at).
#include "platform/headless/png_file.h"

namespace sl {

namespace {
bool NoPictures(const std::string& path, std::string& error) {
  error = path + ": pictures are not saved by the browser build";
  return false;
}
}  // namespace

bool WritePng(const SoftwareCanvas&, const std::string& path, std::string& error) {
  return NoPictures(path, error);
}

bool WritePngRgba(const std::string& path, int, int, const std::uint8_t*, std::string& error) {
  return NoPictures(path, error);
}

bool ReadPng(const std::string& path, SoftwareCanvas&, std::string& error) {
  return NoPictures(path, error);
}

}  // namespace sl
