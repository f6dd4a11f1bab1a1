/*
 * Disabling the object sets its local scale to (0.5, 0.5, 0), so it next appears from there.
 */
#include "ai/android_barier.h"

namespace sl {

SL_DEFINE_COMPONENT(AndroidBarier) {}

void AndroidBarier::OnDisable() { gameObject()->transform.SetLocalScale({0.5f, 0.5f, 0}); }

}  // namespace sl
