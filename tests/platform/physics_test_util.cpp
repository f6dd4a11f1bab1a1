/*
 * Describes ContactLog to the component system, with label as a named field.
 */
#include "physics_test_util.h"

namespace sl::test {
SL_DEFINE_COMPONENT(ContactLog) { b.Field("label", &ContactLog::label); }
}  // namespace sl::test
