// The recorded input text format: a full round trip and refused files.
#include "platform/input_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace sl {
namespace {

using E = InputEvent;

// Checks the text form of an InputRecording in both directions, on strings with SerializeInput and
// ParseInput and on disk with SaveInputFile and LoadInputFile. Round trips compare whole
// recordings, so the ticks count as well as the events. Refused texts stand in a table of BadFile
// rows that one parameterized body runs through, looking for the line number and the fault in the
// error.
TEST(InputFile, EveryKindOfEventSurvivesARoundTrip) {
  InputRecording rec;
  // Ticks may repeat but not go back. -0.1f has no exact binary form, so the comparison holds only
  // if the text carries enough digits to restore the same float.
  rec.events = {{0, E::KeyDown("Space")},
                {0, E::KeyUp("Back")},
                {1, E::PointerDown(-3, 719)},
                {1, E::PointerMove(4, 5)},
                {2, E::PointerUp(6, 7)},
                {2, E::TouchDown(0, 100, 200)},
                {3, E::TouchMove(0, 101, 201)},
                {3, E::TouchUp(0, 102, 202)},
                {4, E::PadAdded(1)},
                {4, E::PadButtonDown(1, "DPadLeft")},
                {5, E::PadButtonUp(1, "Start")},
                {5, E::PadAxis(1, "LeftY", -0.1f)},
                {5, E::PadAxis(1, "RightX", 1)},
                {6, E::PadRemoved(1)},
                {7, E::Screen(2340, 1080)},
                {9, E::FocusLost()}};
  // Lies past the last event's tick 9, so a parser that took the length from the events would fail
  // the comparison.
  rec.ticks = 12;
  const std::string text = SerializeInput(rec);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("strikeline-input 1\n", 0), 0u);
  InputRecording back;
  std::string error;
  ASSERT_TRUE(ParseInput(text, "rec.txt", back, error)) << error;
  EXPECT_EQ(back, rec);
  EXPECT_EQ(SerializeInput(back), text);
}

TEST(InputFile, CommentsBlankLinesAndNoEndLine) {
  InputRecording rec;
  std::string error;
  // Covers a comment and a blank line ahead of the header, a CRLF ending, and leading, repeated
  // and trailing spaces.
  ASSERT_TRUE(ParseInput("# recorded by hand\r\n\nstrikeline-input 1\n  3   key-down  A \n", "x",
                         rec, error))
      << error;
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0], (TimedInputEvent{3, E::KeyDown("A")}));
  // Without an end line the length stays 0; it is not worked out from the event on tick 3.
  EXPECT_EQ(rec.ticks, 0u);
}

struct BadFile {
  const char* name;
  const char* text;
  const char* fault;  // the message must hold it, after "bad.txt:<line>: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadFile's namespace; it
// makes failures show the case's name.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadInputFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadInputFiles, AreRefusedWithFileLineAndFault) {
  InputRecording rec;
  // A mark that none of the bad texts contains, so a parser that writes its result before it fails
  // is noticed.
  rec.ticks = 77;
  std::string error;
  EXPECT_FALSE(ParseInput(GetParam().text, "bad.txt", rec, error));
  // The fault text begins with the line number itself: "2: bad x" is searched for as "bad.txt:2:
  // bad x".
  EXPECT_NE(error.find(std::string("bad.txt:") + GetParam().fault), std::string::npos) << error;
  EXPECT_EQ(rec.ticks, 77u);  // untouched on failure
}

INSTANTIATE_TEST_SUITE_P(
    InputFile, BadInputFiles,
    ::testing::Values(
        BadFile{"Empty", "", "1: empty file"},
        BadFile{"NoHeader", "0 key-down A\n", "1: not a recorded input file"},
        BadFile{"NewerVersion", "strikeline-input 2\n", "1: unsupported version 2"},
        BadFile{"UnknownKind", "strikeline-input 1\n0 key-press A\n", "2: unknown event kind"},
        BadFile{"UnknownKey", "strikeline-input 1\n0 key-down Enter\n", "2: unknown key"},
        BadFile{"UnknownPadButton", "strikeline-input 1\n0 pad-down 0 Z\n",
                "2: unknown gamepad button"},
        BadFile{"MissingValue", "strikeline-input 1\n0 touch-down 1 5\n",
                "2: \"touch-down\" takes 3 values, not 2"},
        BadFile{"ExtraValue", "strikeline-input 1\n0 focus-lost now\n",
                "2: \"focus-lost\" takes 0"},
        BadFile{"FractionalPixel", "strikeline-input 1\n0 pointer-down 1.5 2\n", "2: bad x"},
        BadFile{"NegativeFinger", "strikeline-input 1\n0 touch-up -1 5 5\n", "2: bad id"},
        BadFile{"AxisOutOfRange", "strikeline-input 1\n0 pad-axis 0 LeftX 1.5\n",
                "2: bad axis value"},
        BadFile{"ZeroScreen", "strikeline-input 1\n0 screen 0 720\n", "2: screen size"},
        BadFile{"BadTick", "strikeline-input 1\nx key-down A\n", "2: bad tick"},
        BadFile{"TickNear2To64", "strikeline-input 1\n18446744073709551615 key-down A\n",
                "2: tick 18446744073709551615 is past tick 5184000"},
        BadFile{"EndNear2To64", "strikeline-input 1\nend 18446744073709551000\n",
                "2: end 18446744073709551000 is past tick 5184000"},
        BadFile{"TickGoesBack", "strikeline-input 1\n5 key-down A\n4 key-up A\n",
                "3: tick 4 goes back"},
        BadFile{"EndBeforeLastEvent", "strikeline-input 1\n5 key-down A\nend 5\n",
                "3: end 5 comes before"},
        BadFile{"LinesAfterEnd", "strikeline-input 1\nend 5\n6 key-down A\n",
                "3: nothing may follow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputFile, SavedFileLoadsBackAndAMissingOneIsNamed) {
  sl::test::TempFolder dir;
  const std::string path = dir / "session.txt";
  InputRecording rec;
  rec.events = {{2, E::TouchDown(4, 1, 2)}};
  // One past the event's tick; an end of 2 would be refused on loading.
  rec.ticks = 3;
  std::string error;
  ASSERT_TRUE(SaveInputFile(path, rec, error)) << error;
  InputRecording back;
  ASSERT_TRUE(LoadInputFile(path, back, error)) << error;
  EXPECT_EQ(back, rec);

  const std::string missing = dir / "none.txt";
  EXPECT_FALSE(LoadInputFile(missing, back, error));
  EXPECT_EQ(error, missing + ": cannot be read");
}

}  // namespace
}  // namespace sl
