// The asset check and the game's start-up agree on the files the game needs: one that is
// missing, or a folder standing in its place, is named by both.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "match/game_data.h"
#include "platform/data/asset_check.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// Spoils copies of the game's data and requires the asset check and the game's start-up to refuse
// them alike. Each test copies the whole resource tree into a temporary folder and changes it
// there, so the real data stays as it was. CheckAssets answers with a return code and text in a
// stream, LoadGameData with a bool and a list of errors, which is joined into one string for
// searching. The last test leaves the asset check out and varies only the scope handed to
// LoadGameData. Log echo is off while a test provokes its errors and on again at its end.
TEST(GameFilesTest, AMissingOrReplacedFileIsNamedByTheCheckAndTheStart) {
  Log::SetEcho(false);
  const struct {
    const char* file;
    bool folderInstead;
    const char* fault;
  } cases[] = {
      {"physics.xml", false, "physics.xml: missing (the layers and gravity)"},
      {"settings.xml", false, "settings.xml: missing (the game's settings)"},
      {"scenes/battle.xml", false, "scenes/battle.xml: missing (the scene the game plays)"},
      {"physics.xml", true, "physics.xml: is a folder, not a file"},
      {"fighters/oskel.xml", true, "fighters/oskel.xml: is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.folderInstead ? " as a folder" : " missing"));
    test::TempFolder dir;
    fs::copy(Resources::Root(), dir.path(), fs::copy_options::recursive);
    // The file goes in both kinds of case, because create_directory cannot make a folder under a
    // name that a regular file still holds.
    fs::remove(dir / c.file);
    if (c.folderInstead) fs::create_directory(dir / c.file);

    std::ostringstream out;
    EXPECT_EQ(CheckAssets(dir.path(), out, GameRequiredFiles()), 2);
    // The fault text begins with the relative file name, so joining it to the folder gives the
    // full expected message: the temporary path, then "physics.xml: missing (the layers and
    // gravity)".
    EXPECT_NE(out.str().find(dir / c.fault), std::string::npos) << out.str();

    Engine engine;
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadGameData(engine, dir.path(), errors));
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    // The start is held only to the full path of the file, not to the wording the asset check uses
    // for the same fault.
    EXPECT_NE(all.find(dir / c.file), std::string::npos) << all;
  }
  Log::SetEcho(true);
}

// One set of checks: what the asset check refuses, the start-up of a match refuses too, also
// one that reads only its own fighters' files.
TEST(GameFilesTest, TheCheckAndAMatchStartRefuseTheSameData) {
  Log::SetEcho(false);
  const struct {
    const char* what;
    const char* file;
    const char* from;  // replaced in file (in copy when given)
    const char* to;
    const char* copy;           // file is copied to it first
    std::vector<int> fighters;  // the match's
    const char* fault;
  } cases[] = {
      {"a fighter that cannot see across a stage",
       "fighters/oskel.xml",
       "findTargetLength=\"30\"",
       "findTargetLength=\"1\"",
       nullptr,
       {2, 0},
       "FindTarget findTargetLength 1 does not reach across stage"},
      {"a fighter defined twice, neither of them playing",
       "fighters/oskel.xml",
       nullptr,
       nullptr,
       "fighters/oskel_again.xml",
       {0, 1},
       "template 'Oskel' is defined twice"},
      {"a fighter defined twice in a file the quick look at names leaves to the reader",
       "fighters/oskel.xml",
       "<template ",
       "<!DOCTYPE template>\n<template ",
       "fighters/oskel_again.xml",
       {0, 1},
       "template 'Oskel' is defined twice"},
      {"a fighter file that is not well-formed, neither playing",
       "fighters/oskel.xml",
       "</template>",
       "</templat>",
       nullptr,
       {0, 1},
       "Start-end tags mismatch"},
      {"a world without gravity",
       "physics.xml",
       "gravity=\"-30\"",
       "gravity=\"0\"",
       nullptr,
       {0, 1},
       "physics.xml:4: gravity is 0; it must be from -200 to -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    fs::copy(Resources::Root(), dir.path(), fs::copy_options::recursive);
    // The copy is made before the edit, so the original stays intact beside it. With no text to
    // replace, the plain copy is itself the fault, since both files then define 'Oskel'.
    if (c.copy) fs::copy_file(dir / c.file, dir / c.copy);
    if (c.from) {
      const std::string changed = dir / (c.copy ? c.copy : c.file);
      std::string text = test::ReadFile(changed);
      const std::size_t at = text.find(c.from);
      // Without this stop, data that no longer holds the text would go through unspoiled and the
      // checks below would fail for a misleading reason.
      ASSERT_NE(at, std::string::npos) << c.from;
      // Only the first match is replaced: gravity="-30" becomes gravity="0" and the rest of the
      // file keeps its content.
      test::WriteFile(changed, text.replace(at, std::string(c.from).size(), c.to));
    }

    std::ostringstream out;
    EXPECT_EQ(CheckAssets(dir.path(), out, GameRequiredFiles()), 2);
    EXPECT_NE(out.str().find(c.fault), std::string::npos) << out.str();

    Engine engine;
    std::vector<std::string> errors;
    // The narrowest start: no text measuring, no menu scenes, only the case's fighters. The cases
    // with {0, 1} still expect a fault in a fighter file that is not part of the match.
    GameDataScope scope{.measureTexts = false, .menuScenes = false, .fighters = c.fighters};
    EXPECT_FALSE(LoadGameData(engine, dir.path(), errors, nullptr, scope));
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    // Here both sides must give the same fault text, not just name the same file.
    EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
  Log::SetEcho(true);
}

// The battle's texts are measured on the build its other checks use: a text too long for its
// box stops a start that draws, not one that draws nothing.
TEST(GameFilesTest, ABattleTextTooLongForItsBoxStopsAStartThatDraws) {
  Log::SetEcho(false);
  test::TempFolder dir;
  fs::copy(Resources::Root(), dir.path(), fs::copy_options::recursive);
  const std::string battle = dir / "scenes/battle.xml";
  std::string text = test::ReadFile(battle);
  const std::string from = "text=\"FOE TO MIDDLE\"";
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  test::WriteFile(
      battle,
      text.replace(at, from.size(), "text=\"THE FOE GOES BACK TO THE MIDDLE OF THE STAGE NOW\""));
  for (const bool draws : {true, false}) {
    SCOPED_TRACE(draws ? "a start that draws" : "a start that draws nothing");
    // A new engine for each pass, so the refused load leaves nothing behind for the one expected
    // to succeed.
    Engine engine;
    std::vector<std::string> errors;
    GameDataScope scope{.measureTexts = draws, .menuScenes = false, .fighters = {0, 1}};
    // The same spoiled folder serves both passes: with draws true the load must fail, with draws
    // false it must succeed.
    EXPECT_EQ(LoadGameData(engine, dir.path(), errors, nullptr, scope), !draws);
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    if (draws) {
      EXPECT_NE(all.find(battle + ": "), std::string::npos) << all;
      EXPECT_NE(all.find("THE FOE GOES BACK"), std::string::npos) << all;
    } else {
      // Success alone is not enough for the start that draws nothing; it must not report the long
      // text as an error either.
      EXPECT_EQ(all, "");
    }
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sl
