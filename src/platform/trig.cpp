#include "platform/trig.h"

#include <cmath>

// A fused multiply-add would round differently from the two operations it replaces.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace sl {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi / 2 in two parts: the first has 33 significant bits, so k times it is exact for the
// quarter turns k an angle of a game ever reaches, and the second carries the rest.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;

// Taylor series on |r| <= pi / 4, far past double precision there.
double SinKernel(double r) {
  const double r2 = r * r;
  double p = 1.0 / 355687428096000.0;  // 1/17!
  p = p * r2 - 1.0 / 1307674368000.0;
  p = p * r2 + 1.0 / 6227020800.0;
  p = p * r2 - 1.0 / 39916800.0;
  p = p * r2 + 1.0 / 362880.0;
  p = p * r2 - 1.0 / 5040.0;
  p = p * r2 + 1.0 / 120.0;
  p = p * r2 - 1.0 / 6.0;
  return r + r * r2 * p;
}

double CosKernel(double r) {
  const double r2 = r * r;
  double p = 1.0 / 6402373705728000.0;  // 1/18!
  p = p * r2 - 1.0 / 20922789888000.0;
  p = p * r2 + 1.0 / 87178291200.0;
  p = p * r2 - 1.0 / 479001600.0;
  p = p * r2 + 1.0 / 3628800.0;
  p = p * r2 - 1.0 / 40320.0;
  p = p * r2 + 1.0 / 720.0;
  p = p * r2 - 1.0 / 24.0;
  p = p * r2 + 1.0 / 2.0;
  return 1.0 - r2 * p;
}

// The angle as a remainder in [-pi/4, pi/4] and the quarter turn it lies in (0 to 3).
double Reduce(double x, int& quarter) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const double turns = k - 4.0 * std::floor(k / 4.0);
  quarter = static_cast<int>(turns);
  return r;
}

// atan of t in [0, 1]: two halvings of the angle bring it under 0.2, where the series is short.
double AtanUnit(double t) {
  double base = 0;
  if (t > 0.41421356237309503) {  // tan(pi/8)
    base = kQuarterPi;
    t = (t - 1.0) / (t + 1.0);
  }
  const double v = t / (1.0 + std::sqrt(1.0 + t * t));
  const double v2 = v * v;
  double p = 1.0 / 25.0;
  for (int n = 23; n >= 3; n -= 2) p = p * v2 * -1.0 + 1.0 / n;
  // p now holds 1/3 - v2/5 + ...: atan(v) = v - v^3 (1/3 - v^2/5 + ...).
  const double atanV = v - v * v2 * p;
  return base + 2.0 * atanV;
}

}  // namespace

float Sin(float radians) {
  const double x = radians;
  if (!std::isfinite(x)) return radians - radians;
  if (x == 0) return radians;  // keeps the sign of zero
  int q = 0;
  const double r = Reduce(x, q);
  const double s = q == 0   ? SinKernel(r)
                   : q == 1 ? CosKernel(r)
                   : q == 2 ? -SinKernel(r)
                            : -CosKernel(r);
  return static_cast<float>(s);
}

float Cos(float radians) {
  const double x = radians;
  if (!std::isfinite(x)) return radians - radians;
  if (x == 0) return 1.0f;  // what the kernel gives, without the reduction
  int q = 0;
  const double r = Reduce(x, q);
  const double c = q == 0   ? CosKernel(r)
                   : q == 1 ? -SinKernel(r)
                   : q == 2 ? -CosKernel(r)
                            : SinKernel(r);
  return static_cast<float>(c);
}

float Acos(float x) {
  const double d = x;
  if (!(d >= -1.0 && d <= 1.0)) return std::nanf("");
  if (d == -1.0) return static_cast<float>(kPi);
  // acos(x) = 2 atan(sqrt((1 - x) / (1 + x))), the root at most 1 for x >= 0.
  const double t = std::sqrt((1.0 - d) / (1.0 + d));
  const double a = t <= 1.0 ? AtanUnit(t) : kHalfPi - AtanUnit(1.0 / t);
  return static_cast<float>(2.0 * a);
}

}  // namespace sl
