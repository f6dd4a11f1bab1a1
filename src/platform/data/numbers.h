// The one number grammar every reader of the game uses (data files, recordings, replays, the
// command line), and the one way floats are written as text.
//
// A number is an optional sign ('+' or '-'), decimal digits and, for a decimal number, an
// optional fraction ".digits" and exponent "e[+-]digits" (".5" and "5." too), with white space
// around it allowed and none inside. No hexadecimal, no "inf" or "nan": an infinity or NaN in
// data is always a typing slip, and a value beyond the type's range is refused, not clamped.
// Reading and writing are exact and never depend on the locale.
#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sl {

std::string_view TrimSpace(std::string_view text);

// Any integer type. A '-' is refused by unsigned types.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
  static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
  text = TrimSpace(text);
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && !(text.front() >= '0' && text.front() <= '9'))) return std::nullopt;
  Int v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(std::string_view text);
// Correctly rounded to the nearest float or double.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// The number of out's type (any integer, float or double) into out; false, with out as it
// was, when text is not one.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
  std::optional<N> v;
  if constexpr (std::is_same_v<N, float>)
    v = ParseFloat(text);
  else if constexpr (std::is_same_v<N, double>)
    v = ParseDouble(text);
  else
    v = ParseInteger<N>(text);
  if (v) out = *v;
  return v.has_value();
}

// Numbers separated by white space; nothing when any word is not one.
std::optional<std::vector<float>> ParseFloats(std::string_view text);
std::vector<std::string_view> SplitWords(std::string_view text);

// The shortest text that reads back as exactly v, in whichever of "123.5" and "1.5e+20" is
// shorter ("0", "-0", "0.1", "1e-05"; "inf", "-inf", "nan" for values that are not finite).
std::string FormatFloat(float v);
// The same without an exponent: "0.0001", and whole numbers from 2^24 up with every digit
// ("100000002004087734272" for 1e20f).
std::string FormatFloatFixed(float v);

}  // namespace sl
