// The simulation's sine, cosine and arc cosine, of our own: computed from +, -, *, / and sqrt
// in double precision (operations IEEE arithmetic rounds the same everywhere), so that a
// match gives the same bits on every desktop and in the browser, whatever the system's maths
// library does in its last bit. Accurate to the float's last bit or so.
#pragma once

namespace sl {

float Sin(float radians);
float Cos(float radians);
// For x in [-1, 1], in [0, pi]; NaN outside.
float Acos(float x);

}  // namespace sl
