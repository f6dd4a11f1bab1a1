// Our own optional parts built as shared objects installed next to the binary (the window,
// the font shaping, the network): each is opened on first use, so a run that needs none of
// them never loads their libraries.
#pragma once
#include <string>

namespace sl {

// The module file's full path: the folder of the running binary, then the file's name.
std::string ModulePath(const std::string& file);

// The named entry point of the module, opened once and kept for the run (its libraries may
// hold on to threads and exit handlers, so it is never closed). Null with error "<path>:
// <what failed>" when the file cannot be loaded or lacks the entry.
void* ModuleEntry(const std::string& file, const char* entry, std::string& error);

}  // namespace sl
