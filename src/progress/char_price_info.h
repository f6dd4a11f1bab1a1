// The fighter price list, catalogue "charpriceinfo": one price in coins per roster entry.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct CharPriceInfo {
  static constexpr char kCatalogue[] = "charpriceinfo";
  static constexpr char kRoot[] = "PriceInfo";

  std::vector<int> charPrices;  // by character index; 0 means free

  // Reads the resource afresh. Empty when it is missing, not well-formed or has another
  // root; error then says which.
  static std::optional<CharPriceInfo> Load(const std::string& path);
  static std::optional<CharPriceInfo> Load(const std::string& path, std::string& error);
  static std::optional<CharPriceInfo> LoadFromText(const std::string& text, std::string& error);
};

}  // namespace sl
