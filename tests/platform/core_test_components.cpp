/*
 * Registers the recorder components for lookup by name; GetDamage names two overloads, one without
 * an argument and one taking a float.
 */
#include "core_test_components.h"

namespace sl::test {

SL_DEFINE_COMPONENT(Recorder) {
  b.Field("label", &Recorder::label);
  b.Field("target", &Recorder::target);
  b.Field("peer", &Recorder::peer);
  b.Field("pieces", &Recorder::pieces);
  b.Op("GetDamage", &Recorder::GetDamage);
  b.Op("GetDamage", &Recorder::GetDamageFloat);
  b.Op("SetInt", &Recorder::SetInt);
}
SL_DEFINE_COMPONENT(Quiet) {}
SL_DEFINE_COMPONENT(Early) { b.Priority(10); }

}  // namespace sl::test
