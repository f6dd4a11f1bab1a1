// Holds the match layer's link for the fighters and the AI below it.
#include "fighter/match_link.h"

namespace sl {

namespace {
MatchLink*& Registered() {
  static MatchLink* link = nullptr;
  return link;
}
}  // namespace

MatchLink& CurrentMatch() {
  static MatchLink none;
  MatchLink* link = Registered();
  return link ? *link : none;
}

void RegisterMatchLink(MatchLink& link) { Registered() = &link; }

}  // namespace sl
