// Reading a line-based text file (recorded input, replays): one line at a time with its number,
// a Windows line end dropped, and every fault worded "<file>:<line>: <what>" in one place.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace sl {

class LineReader {
 public:
  // text must outlive the reader; a fault is written to error.
  LineReader(std::string_view text, std::string fileName, std::string& error)
      : text_(text), fileName_(std::move(fileName)), error_(error) {}

  // The next line into Line(), without its "\n" or "\r\n"; false at the end of the text.
  bool Next();
  const std::string& Line() const { return line_; }
  // The current line's number, from 1 (0 before the first).
  int Number() const { return number_; }

  // Writes "<file>:<line>: <what>" for the current line (or the one given) and returns false,
  // so a parser can `return lines.Fail(...)`.
  bool Fail(const std::string& what) const { return FailAt(number_, what); }
  bool FailAt(int line, const std::string& what) const;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string line_;
  int number_ = 0;
  std::string fileName_;
  std::string& error_;
};

}  // namespace sl
