// The line reader under recorded input and replays: where lines start and end, their numbers,
// and the "<file>:<line>: <what>" wording of a fault.
#include "platform/data/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sl::test {
namespace {

TEST(LineReader, SplitsAsAFileIsWritten) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {}},
      {"one newline", "\n", {""}},
      {"no final newline", "a\nb", {"a", "b"}},
      {"final newline adds no line", "a\nb\n", {"a", "b"}},
      {"windows line ends", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a lone carriage return inside stays", "a\rb\n", {"a\rb"}},
      {"blank lines count", "\n\nc", {"", "", "c"}},
  };
  for (const Case& c : cases) {
    std::string error;
    LineReader reader(c.text, "f.txt", error);
    EXPECT_EQ(reader.Number(), 0) << c.name;
    std::vector<std::string> got;
    while (reader.Next()) {
      got.push_back(reader.Line());
      EXPECT_EQ(reader.Number(), static_cast<int>(got.size())) << c.name;
    }
    EXPECT_EQ(got, c.lines) << c.name;
    EXPECT_FALSE(reader.Next()) << c.name << ": the end stays the end";
    EXPECT_TRUE(error.empty()) << c.name;
  }
}

TEST(LineReader, FaultsNameTheFileAndLine) {
  const std::string text = "one\ntwo\nthree\n";
  std::string error;
  LineReader reader(text, "dir/f.txt", error);
  EXPECT_FALSE(reader.Fail("before any line"));
  EXPECT_EQ(error, "dir/f.txt:0: before any line");
  reader.Next();
  reader.Next();
  EXPECT_FALSE(reader.Fail("bad two"));
  EXPECT_EQ(error, "dir/f.txt:2: bad two");
  EXPECT_FALSE(reader.FailAt(1, "the first line was wrong after all"));
  EXPECT_EQ(error, "dir/f.txt:1: the first line was wrong after all");
  EXPECT_EQ(reader.Number(), 2) << "naming another line does not move the reader";
}

}  // namespace
}  // namespace sl::test
