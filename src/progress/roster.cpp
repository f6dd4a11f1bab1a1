// Messages about roster entries.
#include "progress/roster.h"

namespace sl {

std::string RosterLabel(int index) {
  std::string out = std::to_string(index);
  if (InRoster(index))
    out += " (" + std::string(kRoster[static_cast<std::size_t>(index)].name) + ")";
  return out;
}

}  // namespace sl
