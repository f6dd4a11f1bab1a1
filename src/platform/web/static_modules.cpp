// The browser's modules: nothing is opened at run time there (dlopen aborts), and what the
// desktop opens is linked in (the window with its typeface) or not part of the page (the
// network: the browser plays offline).
#include "platform/module.h"

namespace sl {

std::string ModulePath(const std::string& file) { return "(built in)/" + file; }

void* ModuleEntry(const std::string& file, const char*, std::string& error) {
  error = file + ": not part of the browser build";
  return nullptr;
}

}  // namespace sl
