// The balance report as a picture: the win-rate matrix as a heat map, red below an even
// fight and blue above, with the fighters' names on both axes and the overall column, in
// the game's own typeface.
#pragma once
#include <string>
#include <vector>

namespace sl {

struct BalanceTable {
  std::string title;
  std::vector<std::string> columns;  // the opponents, left to right
  std::vector<std::string> rows;     // each row's fighter: the table's, then the special ones
  int firstSpecialRow = -1;          // rows from here on are the special opponents; -1 none
  std::vector<std::vector<int>> wins, played;  // [row][column]; played 0: no such match
  std::string footer;                          // a line under the matrix
};

// Writes the PNG; false with a message naming the file when it cannot.
bool WriteBalancePicture(const BalanceTable& table, const std::string& path, std::string& error);

}  // namespace sl
