// Parsing of field values written in data, by the field's kind. Pure functions: they read
// text and return a value or a message saying what is wrong with it. Numbers follow the
// grammar of platform/data/numbers.h.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/numbers.h"
#include "platform/reflect.h"

namespace sl {

std::optional<bool> ParseBool(std::string_view text);  // true/false, 1/0
// "x y z", or "x y" with z = 0.
std::optional<Vec3> ParseVec3(std::string_view text);

// A scalar or list value from one attribute text. Ref kinds are not values.
std::optional<FieldValue> ParseFieldValue(FieldKind kind, std::string_view text,
                                          std::string& error);
// A list value from separate item texts (each one element).
std::optional<FieldValue> ParseFieldItems(FieldKind kind, const std::vector<std::string>& items,
                                          std::string& error);
bool IsListKind(FieldKind kind);
bool IsRefKind(FieldKind kind);

}  // namespace sl
