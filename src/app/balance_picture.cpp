/*
 * Sizes a canvas from the table's row and column counts, paints title, column names, cells and
 * footer from top to bottom, then hands it to WritePng, whose result and error text go straight
 * back to the caller. Heat picks a cell's colour and Percent its text, both from the same two
 * counts. The overall column is summed here while a row is drawn; the table does not supply it.
 */
#include "app/balance_picture.h"

#include <algorithm>
#include <cstdio>

#include "platform/headless/png_file.h"
#include "platform/software_canvas.h"

namespace sl {

namespace {

constexpr float kCellW = 66, kCellH = 30, kLabelW = 104, kTitleH = 40, kHeaderH = 30;
constexpr float kGapH = 14, kFooterH = 44, kMargin = 12, kText = 13;

const Color kInk{0.1f, 0.1f, 0.12f, 1};
const Color kPaper{1, 1, 1, 1};
const Color kNone{0.85f, 0.85f, 0.85f, 1};

// Red at 0 %, white at an even fight, blue at 100 %.
Color Heat(double rate) {
  const Color red{0.84f, 0.19f, 0.15f, 1}, white{0.97f, 0.97f, 0.97f, 1},
      blue{0.19f, 0.35f, 0.78f, 1};
  // Each half of the range is stretched to a full blend: 0.25 lands midway between red and white,
  // 0.75 midway between white and blue.
  const float t = static_cast<float>(std::clamp(rate, 0.0, 1.0));
  return t < 0.5f ? Mix(red, white, t * 2) : Mix(white, blue, (t - 0.5f) * 2);
}

// played must be above 0, which the caller checks first; 2 of 3 gives "67".
std::string Percent(int wins, int played) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f", 100.0 * wins / played);
  return text;
}

}  // namespace

bool WriteBalancePicture(const BalanceTable& t, const std::string& path, std::string& error) {
  const int columns = static_cast<int>(t.columns.size()) + 1;  // and the overall column
  const int rows = static_cast<int>(t.rows.size());
  // An index of -1, or one past the last row, leaves no gap, so the height and the row offsets
  // below agree.
  const bool gap = t.firstSpecialRow >= 0 && t.firstSpecialRow < rows;
  const float width = kMargin * 2 + kLabelW + columns * kCellW;
  const float height =
      kMargin * 2 + kTitleH + kHeaderH + rows * kCellH + (gap ? kGapH : 0) + kFooterH;
  SoftwareCanvas canvas(static_cast<int>(width), static_cast<int>(height));
  canvas.Clear(kPaper);
  // Laid out from the top; the canvas counts from the bottom.
  auto box = [&](float x, float top, float w, float h) { return Rect{x, height - top - h, w, h}; };

  canvas.DrawText(t.title, box(kMargin, kMargin, width - 2 * kMargin, kTitleH), 16, kInk,
                  TextAlign::Left);
  const float headerTop = kMargin + kTitleH, gridLeft = kMargin + kLabelW;
  for (int c = 0; c < columns; ++c) {
    const std::string name =
        c + 1 < columns ? t.columns[static_cast<std::size_t>(c)] : std::string("overall");
    canvas.DrawText(name, box(gridLeft + c * kCellW, headerTop, kCellW, kHeaderH), kText - 2, kInk,
                    TextAlign::Center);
  }
  for (int r = 0; r < rows; ++r) {
    const float top =
        headerTop + kHeaderH + r * kCellH + (gap && r >= t.firstSpecialRow ? kGapH : 0);
    canvas.DrawText(t.rows[static_cast<std::size_t>(r)], box(kMargin, top, kLabelW - 6, kCellH),
                    kText, kInk, TextAlign::Right);
    // The overall cell pools matches instead of averaging percentages: 9 of 10 and 10 of 30 make
    // 19 of 40. It has to be the last column, since the sums grow as the others are drawn.
    int rowWins = 0, rowPlayed = 0;
    for (int c = 0; c <= columns - 1; ++c) {
      int w = 0, p = 0;
      if (c + 1 < columns) {
        w = t.wins[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        p = t.played[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        rowWins += w;
        rowPlayed += p;
      } else {
        w = rowWins;
        p = rowPlayed;
      }
      // The inset of 1 on every side leaves a line of paper 2 wide between neighbouring cells.
      const Rect cell = box(gridLeft + c * kCellW + 1, top + 1, kCellW - 2, kCellH - 2);
      canvas.FillRect(cell, p > 0 ? Heat(static_cast<double>(w) / p) : kNone);
      canvas.DrawText(p > 0 ? Percent(w, p) : "-", cell, kText, kInk, TextAlign::Center);
    }
  }
  const float footerTop = height - kMargin - kFooterH;
  canvas.DrawText(t.footer, box(kMargin, footerTop, width - 2 * kMargin, kFooterH / 2), kText - 1,
                  kInk, TextAlign::Left);
  canvas.DrawText(
      "win rate in % of the row's fighter against the column's: red below 50, blue above",
      box(kMargin, footerTop + kFooterH / 2, width - 2 * kMargin, kFooterH / 2), kText - 1, kInk,
      TextAlign::Left);
  return WritePng(canvas, path, error);
}

}  // namespace sl
