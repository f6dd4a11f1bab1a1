// The catalogues as shipped, the readers' contract, and the start-up check's one message
// naming the catalogue and its fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "match/catalogue_check.h"
#include "platform/data/asset_check.h"
#include "progress/char_price_info.h"
#include "progress/data_script.h"
#include "progress/skill_status_info.h"
#include "support/saved_world.h"

namespace sl::test {
namespace {

// Every test runs on a copy of the shipped catalogues that it may spoil.
class CatalogueTest : public SavedWorld {
 protected:
  // The base set-up runs first. The copy is in place before the root is switched to it, so a
  // catalogue looked up by its bare name resolves to a file the test may overwrite or delete
  // without touching the shipped one.
  void SetUp() override {
    SavedWorld::SetUp();
    std::filesystem::copy(assetsRoot + "/catalogues", assets / "catalogues",
                          std::filesystem::copy_options::recursive);
    Resources::SetRoot(assets.path());
  }
  // Takes the bare catalogue name, the same one the loaders take, and replaces that file's whole
  // text. A test can call it again between two loads to change what the next one should see.
  void Put(const std::string& name, const std::string& text) {
    WriteFile(assets / ("catalogues/" + name + ".xml"), text);
  }
  // The root itself, with the catalogues one folder below it; a file written directly in here
  // therefore lies outside the catalogues folder.
  TempFolder assets;
};

TEST_F(CatalogueTest, ShippedCataloguesPassTheCheckAndPriceTheRoster) {
  std::string error;
  EXPECT_TRUE(CheckCatalogues(error)) << error;

  auto cooldowns = SkillStatusInfo::Load("skillinfo");
  ASSERT_TRUE(cooldowns);
  ASSERT_EQ(cooldowns->skillCooldown.size(), 6u);
  for (float s : cooldowns->skillCooldown) EXPECT_GT(s, 0);

  auto prices = CharPriceInfo::Load("charpriceinfo");
  ASSERT_TRUE(prices);
  // An assertion that stops the test, because the loop below indexes the list by fighter number
  // and would run past the end of a shorter one.
  ASSERT_EQ(prices->charPrices.size(), std::size_t(kRosterFighterCount));
  // Each starts at the far end of its range, so the first price seen replaces it. Were no dear
  // fighter for sale, cheapestDear would stay at INT32_MAX and the 500 coin limit below would
  // fail.
  int dearestCheap = 0, cheapestDear = INT32_MAX;
  for (int i = 0; i < kRosterFighterCount; ++i) {
    int price = prices->charPrices[std::size_t(i)];
    // Opponents only are left out before the comparison, otherwise their -1 would become the
    // cheapest dear price and spoil both limits below.
    if (IsOpponentOnly(i)) {
      EXPECT_EQ(price, kNotForSalePrice) << i << ": an opponent only is never sold";
      continue;
    }
    EXPECT_GT(price, 0) << i;
    // The roster's order matters here: the numbers below kStartUnlockedChars form the cheap group,
    // and the other fighters for sale the dear one.
    if (i < DataScript::kStartUnlockedChars)
      dearestCheap = std::max(dearestCheap, price);
    else
      cheapestDear = std::min(cheapestDear, price);
  }
  // Strictly less, so the two groups may not even share a price: with a dearest cheap fighter at
  // 200, the cheapest dear one must cost at least 201.
  EXPECT_LT(dearestCheap, cheapestDear);
  // Only the cheapest of the dear fighters is held to 500 coins; the others may cost more.
  EXPECT_LE(cheapestDear, 5 * 100) << "a dear fighter should take a few wins";
}

// The loaders are more lenient than the start-up check: text that is no number, or a list of the
// wrong length, still loads here, while CheckCatalogues reports both as faults.
TEST_F(CatalogueTest, ReadersTakeAbsentOrEmptyElementsAsZeroAndReadAfreshEachTime) {
  Put("skillinfo",
      "<SkillInfo><skillCooldowns><skillCooldown>2.5</skillCooldown><skillCooldown/>"
      "<skillCooldown>x</skillCooldown></skillCooldowns></SkillInfo>");
  Put("charpriceinfo", "<PriceInfo><characters><price>30</price><price/></characters></PriceInfo>");
  auto cooldowns = SkillStatusInfo::Load("skillinfo");
  ASSERT_TRUE(cooldowns);
  // The three entries are a number, an empty element and the text x. The last two become 0 but
  // keep their places, so later slots do not shift down.
  EXPECT_EQ(cooldowns->skillCooldown, (std::vector<float>{2.5f, 0, 0}));
  // No start given: a slot starts on its whole cooldown.
  EXPECT_EQ(cooldowns->startCooldown, cooldowns->skillCooldown);
  auto prices = CharPriceInfo::Load("charpriceinfo");
  ASSERT_TRUE(prices);
  EXPECT_EQ(prices->charPrices, (std::vector<int>{30, 0}));

  Put("charpriceinfo", "<PriceInfo/>");  // no list at all: an empty one
  // The second load under the same name must see the new text; a loader that kept its first result
  // would still give 30 and 0.
  prices = CharPriceInfo::Load("charpriceinfo");
  ASSERT_TRUE(prices);
  EXPECT_TRUE(prices->charPrices.empty());
}

TEST_F(CatalogueTest, ReadersGiveNothingForAWrongRootAMalformedOrAMissingFile) {
  // One string serves all three loads. Each search is for different words, so a message left over
  // from an earlier load cannot satisfy a later one.
  std::string error;
  // Well-formed XML with a valid price list, but under the skill catalogue's name: the root
  // element alone must be enough to refuse it.
  Put("skillinfo", "<PriceInfo><characters><price>3</price></characters></PriceInfo>");
  EXPECT_FALSE(SkillStatusInfo::Load("skillinfo", error));
  EXPECT_NE(error.find("<PriceInfo>, expected <SkillInfo>"), std::string::npos) << error;

  Put("charpriceinfo", "<PriceInfo><characters>");
  EXPECT_FALSE(CharPriceInfo::Load("charpriceinfo", error));
  EXPECT_NE(error.find("not well-formed"), std::string::npos) << error;

  std::filesystem::remove(assets / "catalogues/charpriceinfo.xml");
  EXPECT_FALSE(CharPriceInfo::Load("charpriceinfo", error));
  EXPECT_NE(error.find("is missing"), std::string::npos) << error;
}

// A price list of count entries, 100 coins each and -1 for the opponents only, with changes.
std::string Prices(int count, const std::map<int, std::string>& changes) {
  // Changes are text rather than numbers so that a case can put in something like "none". They are
  // keyed by fighter number from 0, and a key at or beyond count has no effect. Prices(16, {{7,
  // "-5"}}) gives sixteen entries of which only the eighth is spoilt.
  std::string text = "<PriceInfo><characters>";
  for (int i = 0; i < count; ++i) {
    std::string price = IsOpponentOnly(i) ? "-1" : "100";
    if (auto it = changes.find(i); it != changes.end()) price = it->second;
    text += "<price>" + price + "</price>";
  }
  return text + "</characters></PriceInfo>";
}

TEST_F(CatalogueTest, StartUpCheckNamesTheCatalogueAndTheFault) {
  struct Case {
    std::string catalogue;
    std::optional<std::string> text;  // nullopt: the file is removed
    // A part of the message that must appear after the catalogue's name, which the loop checks
    // separately.
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"skillinfo", std::nullopt, "is missing: "},
      {"skillinfo", "<SkillInfo><skillCooldowns>", "is not well-formed XML: "},
      {"skillinfo", "", "is not well-formed XML: "},
      {"skillinfo", "<Skills/>", "has the root element <Skills>, expected <SkillInfo>"},
      {"skillinfo", "<SkillInfo/>", "<SkillInfo> has no <skillCooldowns>"},
      {"skillinfo",
       "<SkillInfo><skillCooldowns><skillCooldown>1.0</skillCooldown><skillCooldown>1.0</"
       "skillCooldown>"
       "<skillCooldown>1.0</skillCooldown><skillCooldown>1.0</skillCooldown>"
       "<skillCooldown>1.0</skillCooldown></skillCooldowns></SkillInfo>",
       "holds 5 cooldowns, needs 6"},
      {"skillinfo",
       "<SkillInfo><skillCooldowns>\n<skillCooldown>1.0</skillCooldown>\n"
       "<skillCooldown>soon</skillCooldown><skillCooldown>1</skillCooldown>"
       "<skillCooldown>1</skillCooldown><skillCooldown>1</skillCooldown>"
       "<skillCooldown>1</skillCooldown></skillCooldowns></SkillInfo>",
       "skillinfo.xml:3): skillCooldown 1 is \"soon\", not a number of seconds"},
      // A slot may start part-way, never past its own cooldown.
      {"skillinfo",
       "<SkillInfo><skillCooldowns>\n<skillCooldown start=\"9\">5</skillCooldown>"
       "<skillCooldown>1</skillCooldown><skillCooldown>1</skillCooldown>"
       "<skillCooldown>1</skillCooldown><skillCooldown>1</skillCooldown>"
       "<skillCooldown>1</skillCooldown></skillCooldowns></SkillInfo>",
       "start \"9\" is not a number of seconds from 0 to the slot's cooldown"},
      {"skillinfo",
       "<SkillInfo><skillCooldowns>\n<skillCooldown start=\"soon\">5</skillCooldown>"
       "<skillCooldown>1</skillCooldown><skillCooldown>1</skillCooldown>"
       "<skillCooldown>1</skillCooldown><skillCooldown>1</skillCooldown>"
       "<skillCooldown>1</skillCooldown></skillCooldowns></SkillInfo>",
       "start \"soon\" is not a number of seconds from 0 to the slot's cooldown"},
      {"charpriceinfo", std::nullopt, "is missing: "},
      {"charpriceinfo", "<PriceInfo><characters><price>1</price></PriceInfo>",
       "is not well-formed XML: "},
      {"charpriceinfo", Prices(kRosterFighterCount - 1, {}),
       "holds 15 prices, the roster has 16 fighters"},
      {"charpriceinfo", Prices(kRosterFighterCount, {{7, "-5"}}),
       "price 7 (Rubeck) is -5, below 0 (-1 alone means not for sale)"},
      {"charpriceinfo", Prices(kRosterFighterCount, {{3, "-1"}}),
       "price 3 (Vaskor) is -1 (not for sale), but only opponent-only fighters are never sold"},
      {"charpriceinfo", Prices(kRosterFighterCount, {{14, "300"}}),
       "price 14 (Umbra) is 300; an opponent-only fighter is never sold, its price must be -1"},
      {"charpriceinfo", Prices(kRosterFighterCount, {{13, "0"}}),
       "price 13 (Warden) is 0; an opponent-only fighter is never sold"},
      {"charpriceinfo", Prices(kRosterFighterCount, {{15, "none"}}),
       "price 15 (Cogwright) is \"none\", not a whole number of coins"},
      {"charpriceinfo", "<CharacterInfo/>", "root element <CharacterInfo>, expected <PriceInfo>"},
      {"characterInfo", std::nullopt, "is missing: "},
      {"characterInfo", "<PriceInfo/>", "root element <PriceInfo>, expected <CharacterInfo>"},
      {"characterInfo_Team", "<CharacterInfo></aiInfo>", "is not well-formed XML: "},
      {"characterInfo_Team", "<CharacterInfo/>", "<CharacterInfo> has no <aiInfo>"},
      {"characterInfo_Team",
       "<CharacterInfo><aiInfo><maxTimeChangeDirection>3.5</maxTimeChangeDirection></aiInfo>"
       "</CharacterInfo>",
       "maxTimeChangeDirection is \"3.5\", not a whole number"},
      // Tuning an opponent cannot play with: a chance beyond certain, a wait of ages.
      {"characterInfo",
       "<CharacterInfo><aiInfo>\n<percentJump>85</percentJump></aiInfo></CharacterInfo>",
       "characterInfo.xml:2): percentJump is 85; it must be from 0 to 1"},
      {"characterInfo_Team",
       "<CharacterInfo><aiInfo><idleCooldown>1e30</idleCooldown></aiInfo></CharacterInfo>",
       "idleCooldown is 1e+30; it must be from 0 to 60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catalogue + " / " + c.fault);
    // Start each case from the shipped files, or the previous case's fault would be reported too.
    // The folder must go first, since a plain copy fails on files that already exist.
    std::filesystem::remove_all(assets / "catalogues");
    std::filesystem::copy(assetsRoot + "/catalogues", assets / "catalogues");
    if (c.text)
      Put(c.catalogue, *c.text);
    else
      std::filesystem::remove(assets / ("catalogues/" + c.catalogue + ".xml"));

    std::string error;
    EXPECT_FALSE(CheckCatalogues(error));
    // A search from the end limited to position 0 matches only at the start, so the message must
    // open with the catalogue's name.
    EXPECT_EQ(error.rfind("catalogue \"" + c.catalogue + "\"", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    // The other catalogues are as shipped, so a second entry would mean that one fault was
    // reported twice or blamed on a sound file.
    EXPECT_EQ(CatalogueFaults().size(), 1u) << "only the spoilt catalogue is reported";
  }
}

TEST_F(CatalogueTest, MalformedXmlFaultGivesFileAndLine) {
  Put("skillinfo", "<SkillInfo>\n<skillCooldowns>\n<skillCooldown>1.0</skillCool>\n");
  std::string error;
  ASSERT_FALSE(CheckCatalogues(error));
  // The full path is asked of Resources, because the message is expected to name the file as it
  // was opened, directly followed by the line.
  std::string file = Resources::PathOf("skillinfo");
  EXPECT_NE(error.find(file + ":3: "), std::string::npos) << error;
}

TEST_F(CatalogueTest, DataObjectRunsWithoutPricesWhenTheListCannotBeRead) {
  // Only the price list is removed; the object must still get through a tick, leaving its list
  // empty and a message in the log.
  std::filesystem::remove(assets / "catalogues/charpriceinfo.xml");
  auto* data = Spawn<DataScript>("data");
  engine->Tick();
  EXPECT_TRUE(data->charPriceInfo.empty());
  EXPECT_FALSE(data->HasUnlockChar(0));  // nothing is for sale or unlocked, and nothing crashes
  EXPECT_TRUE(Log::Contains("catalogue \"charpriceinfo\" is missing"));
}

TEST_F(CatalogueTest, AssetCheckReportsCatalogueFaultsAndStrayCatalogueFiles) {
  std::ostringstream good;
  EXPECT_EQ(CheckAssets(assets.path(), good), 0) << good.str();

  // The list is present but empty, so the fault is its count of 0, not a missing <skillCooldowns>.
  Put("skillinfo", "<SkillInfo><skillCooldowns/></SkillInfo>");
  std::filesystem::remove(assets / "catalogues/characterInfo_Team.xml");
  // The file sits in the root, outside the catalogues folder, and is recognised by its root
  // element.
  WriteFile(assets / "stray.xml", "<PriceInfo/>");
  std::ostringstream bad;
  // The result is a status and not a count: 0 above with nothing wrong, 2 here although three
  // problems are reported.
  EXPECT_EQ(CheckAssets(assets.path(), bad), 2);
  EXPECT_NE(bad.str().find("catalogue \"skillinfo\""), std::string::npos) << bad.str();
  EXPECT_NE(bad.str().find("holds 0 cooldowns"), std::string::npos) << bad.str();
  EXPECT_NE(bad.str().find("catalogue \"characterInfo_Team\" is missing"), std::string::npos);
  EXPECT_NE(bad.str().find("stray.xml:1: <PriceInfo> belongs in one of the catalogues"),
            std::string::npos)
      << bad.str();
  EXPECT_NE(bad.str().find("3 problems in"), std::string::npos) << bad.str();
  EXPECT_EQ(Resources::Root(), assets.path());  // the check leaves the root as it was
}

}  // namespace
}  // namespace sl::test
