// The number grammar every reader shares, and the float printer: what is a number, that
// reading rounds correctly, and that printing gives the shortest text that reads back.
#include "platform/data/numbers.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/temp_folder.h"

namespace sl::test {
namespace {

using sl::test::TempFolder;

float FromBits(std::uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

TEST(Numbers, OneGrammarForEveryType) {
  struct Case {
    const char* text;
    bool isInt, isFloat;
  } cases[] = {
      {"7", true, true},       {"+7", true, true},           {" -7\t", true, true},
      {"+-7", false, false},   {"-+7", false, false},        {"++7", false, false},
      {"", false, false},      {" ", false, false},          {"+", false, false},
      {"7 7", false, false},   {"0x10", false, false},       {"1.5", false, true},
      {".5", false, true},     {"5.", false, true},          {".", false, false},
      {"-1.5e2", false, true}, {"1E-3", false, true},        {"1e", false, false},
      {"1e+", false, false},   {"e5", false, false},         {"1,5", false, false},
      {"nan", false, false},   {"inf", false, false},        {"-infinity", false, false},
      {"1e40", false, false},  {"1e-50", false, false},      {"0e-50", false, true},
      {"0x1p3", false, false}, {"99999999999", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInt(c.text).has_value(), c.isInt) << "'" << c.text << "'";
    EXPECT_EQ(ParseFloat(c.text).has_value(), c.isFloat) << "'" << c.text << "'";
  }
  EXPECT_EQ(ParseInteger<std::uint64_t>("18446744073709551615"),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(ParseInteger<std::uint64_t>("-1"));
  EXPECT_FALSE(ParseInteger<std::uint64_t>("18446744073709551616"));
  EXPECT_EQ(ParseDouble("1e300"), 1e300);
  EXPECT_FALSE(ParseDouble("1e400"));
  std::optional<std::vector<float>> list = ParseFloats(" 1\n-2.5\t+3 ");
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<float>{1, -2.5f, 3}));
  EXPECT_FALSE(ParseFloats("1 nan 3"));
}

TEST(Numbers, ReadingRoundsToTheNearestAndTiesToEven) {
  const float one = 1.0f, afterOne = std::nextafter(1.0f, 2.0f);
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"16777217", 16777216.0f},  // halfway: to the even neighbour
      {"16777219", 16777220.0f},
      {"1.0000000596046447753906", one},        // just below halfway
      {"1.00000005960464477539063", afterOne},  // just above
      {"0.1", 0.1f},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1.4e-45", std::numeric_limits<float>::denorm_min()},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.text), c.expected) << c.text;
  EXPECT_EQ(ParseDouble("0.1"), 0.1);
  EXPECT_FALSE(ParseFloat("3.5e38"));  // rounds past the largest float
}

// Reading takes a quick path and a long one; both give what the C library's reader gives, on
// long mantissas, every exponent and the edges of the range.
TEST(Numbers, ReadingAgreesWithTheCLibraryEverywhere) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  std::mt19937 random(20270105);
  auto digits = [&](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>('0' + random() % 10);
    return out;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : (random() % 8 == 0 ? "+" : "");
    text += digits(1 + static_cast<int>(random() % (i % 3 == 0 ? 30 : 9)));
    if (random() % 2) text += "." + digits(static_cast<int>(random() % 12));
    if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    SCOPED_TRACE(text);
    const float f = strtof_l(text.c_str(), nullptr, c);
    const std::optional<float> got = ParseFloat(text);
    if (std::isfinite(f) && !(f == 0 && text.find_first_of("123456789") < text.find('e'))) {
      ASSERT_TRUE(got);
      ASSERT_EQ(std::memcmp(&*got, &f, sizeof f), 0);
    } else {
      ASSERT_FALSE(got);  // out of range either way
    }
    const double d = strtod_l(text.c_str(), nullptr, c);
    const std::optional<double> gotDouble = ParseDouble(text);
    if (std::isfinite(d) && !(d == 0 && text.find_first_of("123456789") < text.find('e'))) {
      ASSERT_TRUE(gotDouble);
      ASSERT_EQ(std::memcmp(&*gotDouble, &d, sizeof d), 0);
    } else {
      ASSERT_FALSE(gotDouble);
    }
  }
  freelocale(c);
}

TEST(Numbers, PrintsTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* plain;
    const char* fixed;
  } cases[] = {
      {0.0f, "0", "0"},
      {-0.0f, "-0", "-0"},
      {90.0f, "90", "90"},
      {22.5f, "22.5", "22.5"},
      {0.1f, "0.1", "0.1"},
      {-1.25f, "-1.25", "-1.25"},
      {0.0001f, "1e-04", "0.0001"},
      {1e-5f, "1e-05", "0.00001"},
      {100000000.0f, "1e+08", "100000000"},
      {1234567.0f, "1234567", "1234567"},
      {2.5e9f, "2.5e+09", "2500000000"},
      {123456789012.0f, "123456790528", "123456790528"},  // from 2^24 up: every digit
      {1e20f, "1e+20", "100000002004087734272"},
      {std::numeric_limits<float>::max(), "3.4028235e+38",
       "340282346638528859811704183484516925440"},
      {std::numeric_limits<float>::denorm_min(), "1e-45",
       "0.000000000000000000000000000000000000000000001"},
      // Powers of two, where the decimal nearest the value reads back as the float below and
      // the shortest text is the one above.
      {FromBits(0x0f800000), "1.2621775e-29", "0.000000000000000000000000000012621775"},
      {FromBits(0x6b000000), "1.5474251e+26", "154742504910672534362390528"},
      {std::numeric_limits<float>::infinity(), "inf", "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf", "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan", "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.value), c.plain);
    EXPECT_EQ(FormatFloatFixed(c.value), c.fixed);
  }
}

TEST(Numbers, EveryPrintedFloatReadsBackExactly) {
  // A spread over every exponent and sign, subnormals included.
  for (std::uint64_t bits = 1; bits < 0x100000000u; bits += 0x10001u * 7) {
    const float v = FromBits(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(v)) continue;
    const std::string text = FormatFloat(v);
    std::optional<float> back = ParseFloat(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(std::memcmp(&*back, &v, sizeof v), 0) << text;
    EXPECT_EQ(ParseFloat(FormatFloatFixed(v)), back) << text;
  }
}

TEST(Numbers, ALocaleWithADecimalCommaChangesNothing) {
  // A German locale built for this test (localedef, from the system's locale sources).
  TempFolder dir;
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + dir.path() + "/de_DE.UTF-8' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_EQ(setenv("LOCPATH", dir.path().c_str(), 1), 0);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  EXPECT_STREQ(probe, "2,5");  // the locale is in force
  EXPECT_EQ(ParseFloat("2.5"), 2.5f);
  EXPECT_FALSE(ParseFloat("2,5"));
  EXPECT_EQ(ParseDouble("-0.125e1"), -1.25);
  EXPECT_EQ(FormatFloat(2.5f), "2.5");
  EXPECT_EQ(FormatFloat(1.2345e-7f), "1.2345e-07");
  EXPECT_EQ(FormatFloatFixed(1e-5f), "0.00001");
  std::setlocale(LC_NUMERIC, before.c_str());
  unsetenv("LOCPATH");
}

}  // namespace
}  // namespace sl::test
