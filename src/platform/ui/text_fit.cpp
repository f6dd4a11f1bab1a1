#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

std::vector<std::string> SplitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Greedy: as many words on a line as its width allows (a single long word stands alone).
void Wrap(const std::string& paragraph, float width, float size, const MeasureLine& measure,
          std::vector<std::string>& lines) {
  std::string line;
  for (const std::string& word : SplitAt(paragraph, ' ')) {
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (line.empty() || measure(longer, size).x <= width) {
      line = longer;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  lines.push_back(line);
}

FittedText LayOut(const std::string& text, Vec2 box, float size, bool wrap,
                  const MeasureLine& measure) {
  FittedText out;
  out.size = size;
  for (const std::string& paragraph : SplitAt(text, '\n')) {
    if (wrap)
      Wrap(paragraph, box.x, size, measure, out.lines);
    else
      out.lines.push_back(paragraph);
  }
  float widest = 0;
  for (const std::string& line : out.lines) {
    const Vec2 m = measure(line, size);
    widest = std::max(widest, m.x);
    out.lineHeight = std::max(out.lineHeight, m.y);
  }
  // One line may reach past its box's height (a bar's label); more lines must stack inside.
  const float tall = out.lines.size() > 1 ? out.lineHeight * out.lines.size() : 0;
  out.fits = widest <= box.x + 0.5f && tall <= box.y + 0.5f;
  return out;
}

}  // namespace

FittedText FitText(const std::string& text, Vec2 box, float size, bool wrap,
                   const MeasureLine& measure) {
  FittedText fitted = LayOut(text, box, size, wrap, measure);
  if (fitted.fits || text.empty()) return fitted;
  const float floor = std::max(4.0f, size * kTextShrinkFloor);
  for (float s = std::floor(size) - 1; s >= floor; s -= 1) {
    fitted = LayOut(text, box, s, wrap, measure);
    if (fitted.fits) return fitted;
  }
  return fitted;  // at the floor, still too big: drawn so, and reported by the data check
}

}  // namespace sl
