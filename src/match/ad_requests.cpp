/*
 * Keeps one AdRequests object for the whole program, built on the first call.
 */
#include "match/ad_requests.h"

namespace sl {

AdRequests& GetAdRequests() {
  static AdRequests requests;
  return requests;
}

}  // namespace sl
