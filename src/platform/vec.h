// Small value types for positions, sizes and colours.
#pragma once
#include <cmath>

namespace sl {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  // Compares exactly, with no tolerance, so results of different calculations may differ in the
  // last bit.
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Scales to length 1: (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-9 or less gives
  // the zero vector, which avoids dividing by zero.
  Vec2 Normalized() const {
    float l = Length();
    return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit on purpose of use: a Vec2 converts by itself wherever a Vec3 is expected, at z =
  // 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  bool operator==(const Vec3&) const = default;
  Vec2 xy() const { return {x, y}; }
  // Depth counts too: from (0, 0, 0) to (1, 2, 2) is 3. For distance in the plane, compare the
  // xy() parts.
  static float Distance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }
};

struct Color {
  // Opaque white unless set.
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// Reads "#rrggbb" or "#rrggbbaa" (the colours of every data file); false for anything else.
bool ParseHexColor(const char* text, Color& out);

// c seen through tint, channel by channel (a white tint leaves it as it is).
inline Color Tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
// From a (t = 0) to b (t = 1).
inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace sl
