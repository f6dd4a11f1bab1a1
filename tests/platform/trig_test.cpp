// The simulation's own sine, cosine and arc cosine against the system's double-precision ones:
// within a float's last bit over the angles a match meets, exact where a game relies on it.
#include "platform/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace sl {
namespace {

// One float step at the size of v.
float Step(float v) { return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v); }

TEST(Trig, SineAndCosineWithinAFloatStepOfTheExactValue) {
  int worst = 0;
  for (float x = -200.0f; x <= 200.0f; x += 0.0173f) {
    const double exactSin = std::sin(static_cast<double>(x));
    const double exactCos = std::cos(static_cast<double>(x));
    // Off by less than one step of the float nearest the exact value.
    EXPECT_LE(std::fabs(Sin(x) - exactSin), Step(static_cast<float>(exactSin))) << x;
    EXPECT_LE(std::fabs(Cos(x) - exactCos), Step(static_cast<float>(exactCos))) << x;
    worst += Sin(x) != static_cast<float>(exactSin) || Cos(x) != static_cast<float>(exactCos);
  }
  EXPECT_LT(worst, 5) << "rounded like the exact value nearly always";
}

TEST(Trig, ArcCosineWithinAFloatStepOfTheExactValue) {
  for (float x = -1.0f; x <= 1.0f; x += 0.00037f) {
    const double exact = std::acos(static_cast<double>(x));
    EXPECT_LE(std::fabs(Acos(x) - exact), Step(static_cast<float>(exact))) << x;
  }
}

TEST(Trig, ValuesTheGameLeansOn) {
  const float pi = std::numbers::pi_v<float>;
  struct Case {
    const char* name;
    float got, want;
  } cases[] = {
      {"sin 0", Sin(0.0f), 0.0f},
      {"cos 0", Cos(0.0f), 1.0f},
      {"cos -0", Cos(-0.0f), 1.0f},
      {"cos pi", Cos(pi), -1.0f},
      {"sin pi", Sin(pi), static_cast<float>(std::sin(static_cast<double>(pi)))},
      {"sin pi/2", Sin(pi / 2), 1.0f},
      {"cos -pi/2", Cos(-pi / 2), static_cast<float>(std::cos(static_cast<double>(-pi / 2)))},
      {"acos 1", Acos(1.0f), 0.0f},
      {"acos -1", Acos(-1.0f), pi},
      {"acos 0", Acos(0.0f), pi / 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  EXPECT_TRUE(std::signbit(Sin(-0.0f))) << "sin keeps the sign of zero";
  EXPECT_TRUE(std::isnan(Sin(INFINITY)));
  EXPECT_TRUE(std::isnan(Cos(NAN)));
  EXPECT_TRUE(std::isnan(Acos(1.5f)));
  EXPECT_TRUE(std::isnan(Acos(NAN)));
}

}  // namespace
}  // namespace sl
