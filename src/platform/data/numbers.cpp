#include "platform/data/numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace sl {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The "C" locale, so that a point is the decimal point whatever the process's locale says.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Whether s (trimmed) is a decimal number of the grammar; nonZero tells whether any digit of
// its mantissa is other than 0.
bool IsDecimal(std::string_view s, bool& nonZero) {
  std::size_t i = 0, digits = 0;
  nonZero = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) nonZero = nonZero || s[i] != '0';
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && IsDigit(s[i]); ++i, ++digits) nonZero = nonZero || s[i] != '0';
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

template <class F>
std::optional<F> ParseDecimal(std::string_view text, F (*strto)(const char*, char**, locale_t)) {
  text = TrimSpace(text);
  bool nonZero = false;
  if (!IsDecimal(text, nonZero)) return std::nullopt;
  F v{};
  bool read = false;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  // from_chars rounds correctly as strtof does, without a copy or the locale; what it does
  // not take (a '+', a value out of range) goes the long way, as does every number where the
  // standard library has no from_chars for floats (the web build's).
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  const auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  read = ec == std::errc() && at == digits.data() + digits.size();
#endif
  if (!read) {
    const std::string s(text);
    char* end = nullptr;
    v = strto(s.c_str(), &end, CLocale());
    if (end != s.c_str() + s.size()) return std::nullopt;
  }
  if (!std::isfinite(v)) return std::nullopt;
  if (v == 0 && nonZero) return std::nullopt;  // too small to tell from 0
  return v;
}

// A decimal of up to 9 digits: d[0].d[1]d[2]... times 10^exp.
struct Digits {
  char d[10] = {};
  int n = 0;
  int exp = 0;
};

// a (finite, above 0) correctly rounded to n digits. Only the digits and the exponent are
// taken from printf, never its decimal point, which follows the locale.
Digits Rounded(double a, int n) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", n - 1, a);
  Digits out;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (IsDigit(*p)) out.d[out.n++] = *p;
  out.exp = std::atoi(p + 1);
  return out;
}

// The next decimal of as many digits up (+1) or down (-1).
Digits Step(Digits x, int by) {
  int i = x.n - 1;
  if (by > 0) {
    while (i >= 0 && x.d[i] == '9') x.d[i--] = '0';
    if (i >= 0) {
      ++x.d[i];
    } else {  // 9.99 -> 10.0: one more power of ten
      x.d[0] = '1';
      ++x.exp;
    }
  } else {
    while (i >= 0 && x.d[i] == '0') x.d[i--] = '9';
    if (i > 0 || (i == 0 && x.d[0] != '1')) {
      --x.d[i];
    } else if (i == 0) {  // 1.00 -> 0.999: one power of ten less
      for (int k = 0; k < x.n; ++k) x.d[k] = '9';
      --x.exp;
    }
  }
  return x;
}

bool ReadsBack(const Digits& x, float v) {
  char text[40];
  std::snprintf(text, sizeof text, "%c.%se%d", x.d[0], x.d + 1, x.exp);
  return strtof_l(text, nullptr, CLocale()) == v;
}

// The fewest digits that read back as a (finite, above 0); of those, the nearest to a.
Digits Shortest(float a) {
  for (int n = 1; n < 9; ++n) {
    Digits x = Rounded(a, n);
    if (ReadsBack(x, a)) return x;
    // Where the float's interval is lopsided (a power of two), the nearest decimal can fall
    // outside it while its neighbour on the wider side is in.
    for (int by : {1, -1})
      if (Digits y = Step(x, by); ReadsBack(y, a)) return y;
  }
  return Rounded(a, 9);  // nine digits always read back
}

void StripZeros(Digits& x) {
  while (x.n > 1 && x.d[x.n - 1] == '0') x.d[--x.n] = '\0';
}

std::string Scientific(const Digits& x) {
  std::string out(1, x.d[0]);
  if (x.n > 1) out += '.' + std::string(x.d + 1, x.n - 1);
  const int e = std::abs(x.exp);
  out += x.exp < 0 ? "e-" : "e+";
  if (e < 10) out += '0';
  return out + std::to_string(e);
}

std::string Fixed(const Digits& x) {
  const std::string d(x.d, x.n);
  if (x.exp < 0) return "0." + std::string(-x.exp - 1, '0') + d;
  if (x.n <= x.exp + 1) return d + std::string(x.exp + 1 - x.n, '0');
  return d.substr(0, x.exp + 1) + "." + d.substr(x.exp + 1);
}

// From 2^24 up every float is a whole number, written with all its digits.
constexpr float kWholeFrom = 16777216.0f;

std::string Whole(float a) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(a));
  return text;
}

std::string Special(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  return std::signbit(v) ? "-0" : "0";
}

std::string Format(float v, bool fixedOnly) {
  if (!std::isfinite(v) || v == 0) return Special(v);
  const float a = std::fabs(v);
  Digits x = Shortest(a);
  StripZeros(x);
  std::string fixed = a >= kWholeFrom ? Whole(a) : Fixed(x);
  std::string text = fixed;
  if (!fixedOnly) {
    std::string sci = Scientific(x);
    if (sci.size() < fixed.size()) text = std::move(sci);
  }
  return v < 0 ? "-" + text : text;
}

}  // namespace

std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseDecimal(text, strtof_l); }

std::optional<double> ParseDouble(std::string_view text) { return ParseDecimal(text, strtod_l); }

std::string FormatFloat(float v) { return Format(v, false); }

std::string FormatFloatFixed(float v) { return Format(v, true); }

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

std::optional<std::vector<float>> ParseFloats(std::string_view text) {
  std::vector<float> out;
  for (auto word : SplitWords(text)) {
    auto v = ParseFloat(word);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

}  // namespace sl
