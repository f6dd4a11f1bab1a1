// Writing a whole file so that it is either written in full or left as it was: the bytes go
// to a temporary file beside it, are flushed to the disk and checked, then renamed over it.
#pragma once
#include <string>
#include <string_view>

namespace sl {

// Refuses a target that exists and is not a plain file (a device, a pipe, a folder, a link:
// renaming over one would replace it); every failure (a full disk, no such folder) is an
// error "<path>: ..." and leaves any earlier file untouched.
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace sl
