/*
 * Cuts a text into lines by moving a position forward, counting each so that a fault can name it.
 */
#include "platform/data/line_reader.h"

namespace sl {

bool LineReader::Next() {
  if (pos_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  line_.assign(text_.substr(pos_, end - pos_));
  // Past text_.size() after an unended last line; >= above covers that.
  pos_ = end + 1;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  ++number_;
  return true;
}

bool LineReader::FailAt(int line, const std::string& what) const {
  error_ = fileName_ + ":" + std::to_string(line) + ": " + what;
  return false;
}

}  // namespace sl
