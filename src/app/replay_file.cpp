/*
 * Turns a recorded match into plain text, one "key value" line at a time, and back again. Saving
 * serializes the record and writes the text; loading reads the text and hands it to the parser
 * with the path as the name for error messages. The parser judges each line as it comes, then
 * checks the rules that span lines (length, spacing of the state checks, a team's fighters) once
 * the text is read. It works on a local record, so a refused replay leaves the caller's record as
 * it was. Both directions share one table of level names.
 */
#include "app/replay_file.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "match/catalogue_check.h"
#include "platform/data/line_reader.h"
#include "platform/data/numbers.h"
#include "platform/input_file.h"
#include "platform/resources.h"

namespace sl {

namespace {

const char* kMagic = "strikeline-replay";

// Succeeds only when the whole string is hex digits that fit 64 bits: "1f" gives 31, while "1fz"
// and "0x1f" stop short of the end and are refused.
bool ParseHex(const std::string& s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// A roster index as the spawner takes it; anything else is bad data, not a mismatch.
bool IsRosterIndex(int index) { return index >= 0 && index < kRosterFighterCount; }

std::string RosterRange() { return "(0 to " + std::to_string(kRosterFighterCount - 1) + ")"; }

}  // namespace

// Searches through LevelName so that the spellings live in one table. The bound must match that
// table: past its end LevelName answers "normal". The match is exact, case included.
int LevelIndex(const std::string& name) {
  for (int i = 0; i < 3; ++i)
    if (name == LevelName(i)) return i;
  return -1;
}

// An index outside 0 to 2 reads as "normal" instead of running past the table.
const char* LevelName(int level) {
  static const char* const kNames[] = {"easy", "normal", "hard"};
  return level >= 0 && level < 3 ? kNames[level] : "normal";
}

namespace {

// Clears the list first, so a repeated team line replaces the earlier picks instead of adding to
// them.
bool ParseIntList(const std::string& s, std::vector<int>& out) {
  out.clear();
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) {
    int v = 0;
    if (!ParseNumber(part, v)) return false;
    out.push_back(v);
  }
  return !out.empty();
}

}  // namespace

std::string SerializeReplay(const ReplayFile& r) {
  std::ostringstream out;
  out << kMagic << ' ' << ReplayFile::kVersion << '\n';
  out << "seed " << r.seed << '\n';
  out << "mode " << r.picks.mode << '\n';
  out << "player " << r.picks.player << '\n';
  out << "enemy " << r.picks.enemy << '\n';
  if (!r.picks.team.empty()) {
    out << "team ";
    for (std::size_t i = 0; i < r.picks.team.size(); ++i) out << (i ? "," : "") << r.picks.team[i];
    out << '\n';
  }
  out << "stage " << r.picks.stage << '\n';
  // A record without a level is written as normal, and so comes back with level 1 set.
  out << "level " << LevelName(r.picks.level.value_or(kNormalLevel)) << '\n';
  out << "steer " << (r.computerLead ? "computer" : "keys") << '\n';
  out << "ticks " << r.ticks << '\n';
  for (const TimedInputEvent& e : r.input.events)
    out << "event " << e.tick << ' ' << FormatInputEvent(e.event) << '\n';
  // The hash is in hex but the tick in decimal. The stream keeps its base, so without the switch
  // back the next mark's tick 120 would be written as 78.
  for (const StateHashMark& h : r.hashes)
    out << "hash " << h.tick << ' ' << std::hex << h.hash << std::dec << '\n';
  out << "end\n";
  return out.str();
}

bool ParseReplay(const std::string& text, const std::string& fileName, ReplayFile& out,
                 std::string& error) {
  ReplayFile r;
  LineReader lines(text, fileName, error);
  bool sawEnd = false;
  // Decides which keys are known: level and steer count as unknown lines in a version 1 file,
  // where computerLead keeps its default of true.
  int fileVersion = ReplayFile::kVersion;
  r.picks.level = kNormalLevel;  // older files were all played at normal
  std::uint64_t lastTick = 0;
  // Line numbers kept so that the checks after the loop can point back at the line concerned; 0
  // means the line was not seen.
  int ticksLine = 0, lastTickLine = 0, modeLine = 0;
  std::vector<int> hashLines;  // the line of each state check
  auto fail = [&lines](const std::string& what) { return lines.Fail(what); };
  while (lines.Next()) {
    const std::string& line = lines.Line();
    const int lineNo = lines.Number();
    // Blank lines may follow "end", anything else is refused.
    if (sawEnd) {
      if (!line.empty()) return fail("text after \"end\"");
      continue;
    }
    // Splits at the first space only: "event 12 x" gives key "event" and rest "12 x". A line
    // without a space is all key, with an empty rest.
    std::string key = line.substr(0, line.find(' '));
    std::string rest = line.size() > key.size() ? line.substr(key.size() + 1) : "";
    if (lineNo == 1) {
      if (key != kMagic) return fail("not a replay file");
      int version = 0;
      if (!ParseNumber(rest, version)) return fail("unreadable version \"" + rest + "\"");
      if (version < ReplayFile::kFirstVersion || version > ReplayFile::kVersion)
        return fail("replay version " + rest + " is not known (this game reads versions " +
                    std::to_string(ReplayFile::kFirstVersion) + " to " +
                    std::to_string(ReplayFile::kVersion) + ")");
      fileVersion = version;
      continue;
    }
    if (key == "seed") {
      if (!ParseNumber(rest, r.seed)) return fail("bad seed \"" + rest + "\"");
    } else if (key == "mode") {
      if (rest != "solo" && rest != "team" && rest != "survival" && rest != "training")
        return fail("unknown mode \"" + rest + "\"");
      r.picks.mode = rest;
      modeLine = lineNo;
    } else if (key == "player") {
      if (!ParseNumber(rest, r.picks.player)) return fail("bad player \"" + rest + "\"");
      if (!IsRosterIndex(r.picks.player))
        return fail("player " + rest + " is not a roster index " + RosterRange());
      if (IsOpponentOnly(r.picks.player))
        return fail("player " + RosterLabel(r.picks.player) + " is an opponent only");
    } else if (key == "enemy") {
      if (!ParseNumber(rest, r.picks.enemy)) return fail("bad enemy \"" + rest + "\"");
      if (!IsRosterIndex(r.picks.enemy))
        return fail("enemy " + rest + " is not a roster index " + RosterRange());
    } else if (key == "team") {
      if (!ParseIntList(rest, r.picks.team) || r.picks.team.size() != 4)
        return fail("team needs four fighters, as I,J,K,L");
      for (std::size_t i = 0; i < r.picks.team.size(); ++i) {
        const int pick = r.picks.team[i];
        if (!IsRosterIndex(pick))
          return fail("team fighter " + std::to_string(pick) + " is not a roster index " +
                      RosterRange());
        // The first two picks are the player's side, so a fighter reserved for opponents is
        // refused there but allowed in the last two places.
        if (i < 2 && IsOpponentOnly(pick))
          return fail("team fighter " + RosterLabel(pick) + " is an opponent only");
      }
    } else if (key == "stage") {
      // Stage 0 passes, as it asks for a random stage.
      if (!ParseNumber(rest, r.picks.stage) || r.picks.stage < 0)
        return fail("bad stage \"" + rest + "\"");
    } else if (key == "level" && fileVersion >= 2) {
      const int level = LevelIndex(rest);
      if (level < 0) return fail("unknown level \"" + rest + "\" (easy, normal or hard)");
      r.picks.level = level;
    } else if (key == "steer" && fileVersion >= 2) {
      if (rest != "computer" && rest != "keys")
        return fail("unknown steer \"" + rest + "\" (computer or keys)");
      r.computerLead = rest == "computer";
    } else if (key == "ticks") {
      if (!ParseNumber(rest, r.ticks)) return fail("bad tick count \"" + rest + "\"");
      if (r.ticks > ReplayFile::kMaxTicks)
        return fail("tick count " + rest + " is more than " +
                    std::to_string(ReplayFile::kMaxTicks) + " (a day of game time)");
      ticksLine = lineNo;
    } else if (key == "event") {
      std::string tickText = rest.substr(0, rest.find(' '));
      TimedInputEvent e;
      if (!ParseNumber(tickText, e.tick)) return fail("bad event tick \"" + tickText + "\"");
      // Several events may share a tick, so only a smaller one is refused. Events and hashes are
      // ordered separately and may be mixed in the file.
      if (e.tick < lastTick) return fail("events go back in time");
      lastTick = e.tick;
      std::string why;
      // The size test comes first because substr would throw when nothing follows the tick.
      if (rest.size() <= tickText.size() ||
          !ParseInputEvent(rest.substr(tickText.size() + 1), e.event, why))
        return fail("bad event: " + why);
      r.input.events.push_back(e);
      lastTickLine = std::max(lastTickLine, lineNo);
    } else if (key == "hash") {
      std::istringstream parts(rest);
      std::string tickText, hashText, extra;
      // The third word is read only to notice surplus text on the line.
      parts >> tickText >> hashText >> extra;
      StateHashMark h;
      if (!ParseNumber(tickText, h.tick) || !ParseHex(hashText, h.hash) || !extra.empty())
        return fail("bad hash line");
      // Unlike events, two state checks may not share a tick.
      if (!r.hashes.empty() && h.tick <= r.hashes.back().tick)
        return fail("hashes go back in time");
      r.hashes.push_back(h);
      hashLines.push_back(lineNo);
      lastTickLine = std::max(lastTickLine, lineNo);
    } else if (key == "end") {
      sawEnd = true;
    } else if (!line.empty()) {
      return fail("unknown line \"" + key + "\"");
    }
  }
  if (lines.Number() == 0) return fail("empty file");
  if (!sawEnd) return fail("the file is cut short (no \"end\")");
  // Nothing may lie past the recorded length, and a replay must have something to prove.
  std::uint64_t last = std::max(lastTick, r.hashes.empty() ? 0 : r.hashes.back().tick);
  if (last > r.ticks) {
    // At the line of the latest event or check.
    return lines.FailAt(lastTickLine,
                        "tick " + std::to_string(last) + " is past the recorded length of " +
                            std::to_string(r.ticks) + " ticks" +
                            (ticksLine ? " (line " + std::to_string(ticksLine) + ")" : ""));
  }
  if (r.hashes.empty())
    return fail("no state checks (\"hash\" lines): nothing to check the replay against");
  // A state check every 60 ticks over the whole length: one missing or off the grid would
  // let a replay pass with nothing checked where it was cut or stretched.
  const std::uint64_t every = ReplayFile::kHashEvery;
  // Mark i must sit at 60 * (i + 1): 60, 120, 180. A mark at 90 is off the grid; 60 followed by
  // 180 is on it but leaves 120 missing. Tick 0 is refused too, as the first is due at 60.
  for (std::size_t i = 0; i < r.hashes.size(); ++i) {
    const std::uint64_t due = every * (i + 1);
    if (r.hashes[i].tick % every != 0)
      return lines.FailAt(hashLines[i], "state check at tick " + std::to_string(r.hashes[i].tick) +
                                            " is off the " + std::to_string(every) + "-tick grid");
    if (r.hashes[i].tick != due)
      return lines.FailAt(hashLines[i], "no state check at tick " + std::to_string(due) +
                                            " (one is due every " + std::to_string(every) +
                                            " ticks)");
  }
  // The loop above cannot see marks missing at the tail. With 150 ticks a last mark at 120 is
  // enough, as 180 lies beyond the end; with 180 ticks it is not. A ticks line was surely seen by
  // now, since a mark at 60 or later passed the length check.
  if (r.hashes.back().tick + every <= r.ticks) {
    return lines.FailAt(ticksLine, "state checks stop at tick " +
                                       std::to_string(r.hashes.back().tick) + " of " +
                                       std::to_string(r.ticks) + " (one is due every " +
                                       std::to_string(every) + " ticks)");
  }
  if (r.picks.mode == "team" && r.picks.team.empty()) {
    return lines.FailAt(modeLine, "mode team has no \"team\" line naming its four fighters");
  }
  // The length is stored once in the file but held twice in the record, so the input's copy is
  // filled here.
  r.input.ticks = r.ticks;
  out = std::move(r);
  return true;
}

bool LoadReplayFile(const std::string& path, ReplayFile& out, std::string& error) {
  std::string text;
  return ReadTextFile(path, text, error) && ParseReplay(text, path, out, error);
}

bool SaveReplayFile(const std::string& path, const ReplayFile& replay, std::string& error) {
  return WriteTextFile(path, SerializeReplay(replay), error);
}

}  // namespace sl
