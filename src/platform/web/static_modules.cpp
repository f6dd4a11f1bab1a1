// The browser's modules: nothing is opened at run time there (dlopen aborts), so the font
// shaping is linked in and found here by the names the desktop looks up in its files; the
// network is not part of the page (the browser plays offline).
#include <cstring>

#include "platform/font_shaper.h"
#include "platform/module.h"

extern "C" const sl::FontShaper* StrikelineFontShaper();

namespace sl {

std::string ModulePath(const std::string& file) { return "(built in)/" + file; }

void* ModuleEntry(const std::string& file, const char* entry, std::string& error) {
  if (file == kFontModuleFile && std::strcmp(entry, kFontModuleEntry) == 0)
    return reinterpret_cast<void*>(&StrikelineFontShaper);
  error = file + ": not part of the browser build";
  return nullptr;
}

}  // namespace sl
