/*
 * Checks how team and squad texts become CONTROLLER::TeamList and how that list is stored and read
 * again. A mode file supplies the teams, and the squads then fill them by position from the mode's
 * stored copy or, failing that, from the shipped resource; a squad text can also supply the whole
 * list. Generated texts name players after their source, so the first player tells which text was
 * used. Mode, edition and team list are static state shared by the tests, which is why the fixture
 * resets them afterwards.
 */
#include "game/core/xml_reader.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/core/team_xml.h"

namespace crease {
namespace {

// Resources from a table, so each test chooses exactly which texts exist.
class TableResources : public engine::Resources {
 public:
  std::map<std::string, std::string> texts;
  // A name that is not in the table gives nullopt, so erasing an entry makes that resource missing
  // for the reader.
  std::optional<std::string> LoadText(const std::string& name) const override {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
};

// A store whose writes fail, like a full disk.
class RefusingStore : public engine::MemoryStore {
 public:
  // Refuses text writes alone; the other operations are those of the in-memory store.
  bool SetString(const std::string&, const std::string&) override { return false; }
};

// The extra text goes straight after the hand, so it must bring its own leading space, as in "
// isKeeper=\"1\"".
std::string Player(const std::string& name, const std::string& extra = "") {
  return "<player name=\"" + name + "\" battingHand=\"R\"" + extra + " />";
}

// A squad text whose teams have players named <tag><team>_<n>, so a test can tell which
// source a team list came from.
std::string Squads(const std::string& tag, int teams, int players = 2) {
  // Squads("wc", 3) yields teams "wc Team 0" to "wc Team 2", and the first player is "wc0_0".
  // Rankings start at 1.
  std::string out = "<cricket><schedule><League>";
  for (int t = 0; t < teams; ++t) {
    out += "<team name=\"" + tag + " Team " + std::to_string(t) + "\" abbrevation=\"T" +
           std::to_string(t) + "\" ranking=\"" + std::to_string(t + 1) + "\"><PlayerDetails>";
    for (int p = 0; p < players; ++p) out += Player(tag + std::to_string(t) + "_" + std::to_string(p));
    out += "</PlayerDetails></team>";
  }
  return out + "</League></schedule></cricket>";
}

// Builds the text that lists a mode's teams without players. Names have uneven case and a double
// space, so a result of "Mode Team 0" proves that the reader tidies them.
std::string ModeTeams(int teams) {
  std::string out = "<cricket>";
  for (int t = 0; t < teams; ++t)
    out += "<team name=\"mode  TEAM " + std::to_string(t) + "\" abbr=\"M" + std::to_string(t) +
           "\" ranking=\"" + std::to_string(teams - t) + "\" id=\"" + std::to_string(t) +
           "\" group=\"B\"><match>" + std::to_string((t + 1) % teams) + "</match></team>";
  return out + "</cricket>";
}

class XMLReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each mode file lists as many teams as its squad file, three or two, because squads are
    // refused when the counts differ.
    resources.texts = {{XMLReader::kWorldCupTeams, ModeTeams(3)},
                       {XMLReader::kZenithIndiaTeams, ModeTeams(3)},
                       {XMLReader::kZenithPakTeams, ModeTeams(2)},
                       {XMLReader::kWorldCupSquads, Squads("wc", 3)},
                       {XMLReader::kIndiaSquads, Squads("che", 3)},
                       {XMLReader::kPakSquads, Squads("pak", 2)}};
  }
  // CONTROLLER's state is static and would otherwise leak into the next test.
  void TearDown() override { CONTROLLER::ResetToDefaults(); }
  void Mode(int mode, const std::string& edition) {
    CONTROLLER::PlayModeSelected = mode;
    CONTROLLER::tournamentType = edition;
  }
  // Gives a marker for an empty list or team, so a case can expect that no squad was read.
  std::string FirstPlayer() const {
    if (CONTROLLER::TeamList.empty() || CONTROLLER::TeamList[0].PlayerList.empty()) return "<none>";
    return CONTROLLER::TeamList[0].PlayerList[0].PlayerName;
  }
  TableResources resources;
  engine::MemoryStore store;
  // Declared last because members are built in declaration order and the reader is constructed
  // from the two above.
  XMLReader reader{resources, store};
};

TEST_F(XMLReaderTest, StoreKeyByMode) {
  // The edition counts for mode 2 and is matched exactly: "PAK" has a key, "pak" has none. Modes 0
  // and 1 share a copy, as do 4 and 6.
  const struct {
    int mode;
    const char* edition;
    const char* key;  // nullptr: no copy
  } cases[] = {{0, "", "teamlist"},          {1, "x", "teamlist"},      {2, "Zenith", "teamlistZenith"},
               {2, "PAK", "teamlistPak"},    {2, "pak", nullptr},       {2, "", nullptr},
               {3, "worldcup", "teamlistWC"}, {4, "", "teamlistArcade"}, {6, "", "teamlistArcade"},
               {-1, "", nullptr}};
  for (const auto& c : cases) {
    auto key = XMLReader::SquadCopyKey(c.mode, c.edition);
    if (c.key) EXPECT_EQ(key.value_or("<none>"), c.key) << c.mode << c.edition;
    else EXPECT_FALSE(key.has_value()) << c.mode << c.edition;
  }
}

// Which text each menu read takes, with and without stored copies.
TEST_F(XMLReaderTest, EachReadTakesTheStoredCopyOfItsModeOrTheResource) {
  enum Read { WorldCup, League, LoadIndia, LoadPak, PlayerTeams };
  // Each row names a read, the mode and edition it runs in and the copies already stored. Copies
  // belonging to other modes are there as decoys: PlayerTeams in mode 4 ignores "teamlist" and
  // takes the shipped squads. The edition "other" selects no squads, so its teams come from the
  // mode file and have no players.
  const struct {
    Read read;
    int mode;
    const char* edition;
    std::vector<std::string> stored;  // keys that hold a copy (named after the key)
    const char* expectFirst;
    const char* expectTeamName;  // team names come from the mode file when squads fill by position
  } cases[] = {
      {WorldCup, 3, "worldcup", {}, "wc0_0", "Mode Team 0"},
      {WorldCup, 3, "worldcup", {"teamlistWC", "teamlist"}, "teamlistWC0_0", "Mode Team 0"},
      {WorldCup, 0, "", {}, "wc0_0", "wc Team 0"},
      {WorldCup, 1, "", {"teamlist", "teamlistWC"}, "teamlist0_0", "teamlist Team 0"},
      {WorldCup, 4, "superover", {"teamlist"}, "teamlist0_0", "teamlist Team 0"},
      {League, 2, "Zenith", {}, "che0_0", "Mode Team 0"},
      {League, 2, "Zenith", {"teamlistZenith", "teamlistPak"}, "teamlistZenith0_0", "Mode Team 0"},
      {League, 2, "PAK", {"teamlistZenith"}, "pak0_0", "Mode Team 0"},
      {League, 2, "PAK", {"teamlistPak"}, "teamlistPak0_0", "Mode Team 0"},
      {League, 2, "other", {"teamlistZenith"}, "<none>", "Mode Team 0"},
      {League, 5, "", {"teamlistArcade"}, "teamlistArcade0_0", "teamlistArcade Team 0"},
      {League, 5, "", {}, "che0_0", "che Team 0"},
      {LoadIndia, 2, "Zenith", {"teamlistZenith"}, "teamlistZenith0_0", "Mode Team 0"},
      {LoadIndia, 2, "PAK", {}, "che0_0", "Mode Team 0"},
      {LoadPak, 2, "PAK", {}, "pak0_0", "Mode Team 0"},
      {PlayerTeams, 0, "", {}, "wc0_0", "wc Team 0"},
      {PlayerTeams, 3, "", {"teamlistWC", "teamlist"}, "teamlistWC0_0", "teamlistWC Team 0"},
      {PlayerTeams, 2, "PAK", {}, "pak0_0", "pak Team 0"},
      {PlayerTeams, 4, "", {"teamlist"}, "che0_0", "che Team 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.read) + " mode " + std::to_string(c.mode) + " " + c.edition);
    // Every row starts from default state and an empty store, so a copy left by an earlier row
    // cannot supply the answer.
    CONTROLLER::ResetToDefaults();
    store.DeleteAll();
    Mode(c.mode, c.edition);
    // The stored copies must have as many squads as the mode file has teams, two for the PAK
    // edition and three elsewhere, or they would be refused as broken.
    const int teams = c.read == LoadPak || (c.read == League && std::string(c.edition) == "PAK") ? 2 : 3;
    for (const std::string& key : c.stored) store.SetString(key, Squads(key, teams));
    bool ok = false;
    switch (c.read) {
      case WorldCup: ok = reader.ParseWorldCupTeams(*resources.LoadText(XMLReader::kWorldCupTeams)); break;
      case League:
        ok = reader.ParseZenithIndiaTeams(*resources.LoadText(teams == 2 ? XMLReader::kZenithPakTeams
                                                                         : XMLReader::kZenithIndiaTeams));
        break;
      case LoadIndia: ok = reader.LoadTeams(0); break;
      case LoadPak: ok = reader.LoadTeams(1); break;
      case PlayerTeams: ok = reader.LoadPlayerTeamList(); break;
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(FirstPlayer(), c.expectFirst);
    // Stops here if nothing was read, since the next check indexes the first team.
    ASSERT_FALSE(CONTROLLER::TeamList.empty());
    EXPECT_EQ(CONTROLLER::TeamList[0].teamName, c.expectTeamName);
  }
}

TEST_F(XMLReaderTest, ModeTeamFileFields) {
  Mode(3, "worldcup");
  ASSERT_TRUE(reader.ParseWorldCupTeams(ModeTeams(3)));
  // Looks at team 1 of 3, whose values differ from its neighbours': the ranking is 3 - 1 = 2 and
  // the match entry is (1 + 1) % 3 = 2.
  const TeamInfo& t = CONTROLLER::TeamList[1];
  EXPECT_EQ(t.teamName, "Mode Team 1");
  EXPECT_EQ(t.abbrevation, "M1");
  EXPECT_EQ(t.rank, "2");
  EXPECT_EQ(t.teamId, 1);
  EXPECT_EQ(t.teamGroup, "B");
  ASSERT_EQ(t.MatchList.size(), 1u);
  EXPECT_EQ(t.MatchList[0].teamID, 2);
  // Six entries are in place as soon as the file has been read, though the text does not mention
  // them.
  EXPECT_EQ(t.ballUpdate.size(), 6u);
}

TEST_F(XMLReaderTest, PlayerFieldsMarksAndConfidence) {
  // Two players carry marks and bowling fields and ten plain ones follow, which makes twelve: one
  // more than the eleven that get confidence values.
  std::string text = "<cricket><schedule><League><team name=\"A\"><PlayerDetails>";
  text += Player("Keeper Man", " isKeeper=\"1\" bowlingOrder=\"\"");
  text += Player("Cap Tain", " isCaptain=\"1\" isKeeper=\"yes\" bowlingHand=\"L\" bowlingStyle=\"Slow left-arm orthodox\""
                             " bowlingType=\"2\" bowlingOrder=\"3\"");
  for (int j = 2; j < 12; ++j) text += Player("P" + std::to_string(j));
  text += "</PlayerDetails></team></League></schedule></cricket>";
  ASSERT_TRUE(reader.ParseXML(text));
  const auto& players = CONTROLLER::TeamList.at(0).PlayerList;
  ASSERT_EQ(players.size(), 12u);
  EXPECT_TRUE(players[0].isKeeper);
  EXPECT_FALSE(players[1].isKeeper);  // only "1" marks
  EXPECT_TRUE(players[1].isCaptain);
  // The indices are worked out from the marks in the text. Player 1's "yes" does not count, so the
  // keeper stays player 0.
  EXPECT_EQ(CONTROLLER::TeamList[0].KeeperIndex, 0);
  EXPECT_EQ(CONTROLLER::TeamList[0].CaptainIndex, 1);
  // An empty order counts as 0 and is no error, unlike a text that is not a number.
  EXPECT_EQ(players[0].BowlerList.bowlingOrder, 0);  // empty order
  EXPECT_EQ(players[1].BowlerList.bowlingOrder, 3);
  EXPECT_EQ(players[1].BowlerList.BowlingHand, "L");
  EXPECT_EQ(players[1].BowlerList.Style, "Slow left-arm orthodox");
  EXPECT_EQ(players[1].BowlerList.bowlingRank, "2");
  // Confidence depends on the position in the list: 0 to 3, 4 to 7 and 8 to 10 have their own
  // values, and the twelfth player gets zeros. The positions tested sit at the edges of these
  // bands.
  const struct {
    size_t j;
    float level, inc, dec;
  } confidence[] = {{0, 5, 3, 0.2f}, {3, 5, 3, 0.2f}, {4, 4, 2, 0.5f}, {7, 4, 2, 0.5f},
                    {8, 3, 1, 0.8f}, {10, 3, 1, 0.8f}, {11, 0, 0, 0}};
  for (const auto& c : confidence) {
    EXPECT_FLOAT_EQ(players[c.j].ConfidenceLevel, c.level) << c.j;
    EXPECT_FLOAT_EQ(players[c.j].ConfidenceInc, c.inc) << c.j;
    EXPECT_FLOAT_EQ(players[c.j].ConfidenceDec, c.dec) << c.j;
  }
}

TEST_F(XMLReaderTest, SquadsWithoutMarksKeepTheTeamsIndices) {
  // ParsePlayerDetails fills teams that already exist, so the list is sized first. The squads here
  // have no keeper or captain mark, and the indices set beforehand must survive.
  CONTROLLER::TeamList.resize(2);
  CONTROLLER::TeamList[0].KeeperIndex = 3;
  CONTROLLER::TeamList[0].CaptainIndex = 2;
  CONTROLLER::TeamList[0].teamName = "Kept";
  ASSERT_TRUE(reader.ParsePlayerDetails(Squads("x", 2)));
  EXPECT_EQ(CONTROLLER::TeamList[0].KeeperIndex, 3);
  EXPECT_EQ(CONTROLLER::TeamList[0].CaptainIndex, 2);
  EXPECT_EQ(CONTROLLER::TeamList[0].teamName, "Kept");  // team attributes are not read
  EXPECT_EQ(CONTROLLER::TeamList[1].PlayerList.at(1).PlayerName, "x1_1");
}

TEST_F(XMLReaderTest, LoaderIsToldAfterParseXML) {
  std::vector<std::string> messages;
  reader.Loader = [&](const std::string& m) { messages.push_back(m); };
  // One team for the one squad; a different count would be refused and the silence below would
  // prove nothing.
  CONTROLLER::TeamList.resize(1);
  reader.ParsePlayerDetails(Squads("a", 1));
  EXPECT_TRUE(messages.empty());
  // ParseXML announces a finished read through the callback, while ParsePlayerDetails stays
  // silent.
  reader.ParseXML(Squads("a", 1));
  EXPECT_EQ(messages, std::vector<std::string>{"XMLLoaded"});
  // Captures the log while the unreadable text is refused.
  engine::log::Capture log;
  reader.ParseXML("<cricket/>");
  EXPECT_EQ(messages.size(), 1u);  // a text that is not read tells nobody
}

// Texts that cannot be read change nothing and say why.
TEST_F(XMLReaderTest, BadSquadTextsAreRefusedWhole) {
  // The reason names the first part that could not be found, going from the outside in. The last
  // text stops inside the team tag, which still counts as a team, so the complaint is about its
  // player details. An order such as "2nd" is refused, not read as 2.
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "missing <cricket>"},
      {"<cricket><schedule></schedule></cricket>", "missing <League>"},
      {"<cricket><schedule><League></League></schedule></cricket>", "missing <team>"},
      {"<cricket><schedule><League><team name=\"a\"></team></League></schedule></cricket>", "missing <PlayerDetails>"},
      {"<cricket><schedule><League><team><PlayerDetails></PlayerDetails></team></League></schedule></cricket>",
       "missing <player>"},
      {"<cricket><schedule><League><team><PlayerDetails>" + Player("x", " bowlingOrder=\"2nd\"") +
           "</PlayerDetails></team></League></schedule></cricket>",
       "not a number"},
      {Squads("a", 1).substr(0, 60), "missing <PlayerDetails>"},
  };
  for (const auto& c : cases) {
    // Set afresh for each text, so a partial write would show up as a changed name or size.
    CONTROLLER::TeamList = {TeamInfo()};
    CONTROLLER::TeamList[0].teamName = "untouched";
    engine::log::Capture log;
    EXPECT_FALSE(reader.ParseXML(c.text)) << c.text;
    EXPECT_TRUE(log.Contains(c.why)) << c.text;
    EXPECT_EQ(CONTROLLER::TeamList.size(), 1u);
    EXPECT_EQ(CONTROLLER::TeamList[0].teamName, "untouched");
  }
  // Two squads for one team: the text itself is readable, but the counts differ, so the team must
  // not receive any players.
  CONTROLLER::TeamList.resize(1);
  engine::log::Capture log;
  EXPECT_FALSE(reader.ParsePlayerDetails(Squads("a", 2)));
  EXPECT_TRUE(log.Contains("2 squads for 1 teams"));
  EXPECT_TRUE(CONTROLLER::TeamList[0].PlayerList.empty());
}

TEST_F(XMLReaderTest, BadModeTextsAndMissingResources) {
  // Two teams stand in the list beforehand, and a refused read must leave them there. The last two
  // texts fail because an id and a match entry are not numbers.
  CONTROLLER::TeamList = {TeamInfo(), TeamInfo()};
  for (const char* text : {"", "<cricket></cricket>", "<cricket><team id=\"x\"/></cricket>",
                           "<cricket><team id=\"1\"><match>two</match></team></cricket>"}) {
    engine::log::Capture log;
    EXPECT_FALSE(reader.ParseWorldCupTeams(text)) << text;
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(CONTROLLER::TeamList.size(), 2u) << text;
  }
  // With the mode file gone LoadTeams(1) has nothing to read, and 7 is not a team file it knows.
  // Both must fail and leave the list alone.
  resources.texts.erase(XMLReader::kZenithPakTeams);
  engine::log::Capture log;
  EXPECT_FALSE(reader.LoadTeams(1));
  EXPECT_FALSE(reader.LoadTeams(7));
  EXPECT_EQ(CONTROLLER::TeamList.size(), 2u);
}

// A broken stored copy is logged and the shipped squads are read; the copy itself is kept.
TEST_F(XMLReaderTest, BrokenStoredCopyFallsBackToTheShippedSquads) {
  // The copies with two and four squads are readable on their own. They count as broken because
  // the mode file lists three teams.
  const std::string broken[] = {
      "garbage",
      Squads("teamlistWC", 3).substr(0, 120),
      Squads("teamlistWC", 2),  // fewer squads than teams
      Squads("teamlistWC", 4),  // more
      "<cricket><schedule><League><team><PlayerDetails>" + Player("x", " bowlingOrder=\"?\"") + "</PlayerDetails></team>",
  };
  Mode(3, "worldcup");
  for (const std::string& copy : broken) {
    SCOPED_TRACE(copy);
    store.SetString("teamlistWC", copy);
    engine::log::Capture log;
    ASSERT_TRUE(reader.ParseWorldCupTeams(*resources.LoadText(XMLReader::kWorldCupTeams)));
    EXPECT_TRUE(log.Contains("stored squad copy 'teamlistWC'"));
    ASSERT_EQ(CONTROLLER::TeamList.size(), 3u);
    // Exactly two players per team shows that nothing from the refused copy was left in front of
    // the shipped squads.
    for (const TeamInfo& t : CONTROLLER::TeamList) ASSERT_EQ(t.PlayerList.size(), 2u);
    EXPECT_EQ(FirstPlayer(), "wc0_0");
    // The fallback must not overwrite the copy with the shipped squads.
    EXPECT_EQ(store.GetString("teamlistWC", ""), copy);
  }
}

TEST_F(XMLReaderTest, PlayerTeamListIsStoredForItsMode) {
  // With the store empty, the first load takes the shipped squads and also saves them under the
  // mode's own key, not under the quick play key.
  Mode(2, "Zenith");
  ASSERT_TRUE(reader.LoadPlayerTeamList());
  ASSERT_TRUE(store.HasKey("teamlistZenith"));
  EXPECT_FALSE(store.HasKey("teamlist"));
  // Read again from the copy: the same list.
  std::string copy = store.GetString("teamlistZenith", "");
  // Emptied so that the second load has to fill the list from the copy.
  CONTROLLER::TeamList.clear();
  ASSERT_TRUE(reader.LoadPlayerTeamList());
  EXPECT_EQ(FirstPlayer(), "che0_0");
  // Loading a copy and storing it again must give identical text; otherwise the copy would drift
  // with each load.
  EXPECT_EQ(store.GetString("teamlistZenith", ""), copy);

  Mode(2, "another");  // an edition without a copy: read, nothing stored
  store.DeleteAll();
  ASSERT_TRUE(reader.LoadPlayerTeamList());
  EXPECT_TRUE(store.Keys().empty());
  {
    engine::log::Capture quiet;
    // Saving reports failure when the mode and edition have no key, and the log says so.
    EXPECT_FALSE(reader.SaveSquadCopy());
    EXPECT_TRUE(quiet.Contains("no squad copy"));
  }

  RefusingStore full;
  XMLReader onFullDisk(resources, full);
  // Mode 0 does have a key, so the failure below comes from the refused write and not from a
  // missing key.
  Mode(0, "");
  engine::log::Capture log;
  // The result covers the save as well as the read: it is false here although the teams were
  // loaded.
  EXPECT_FALSE(onFullDisk.LoadPlayerTeamList());
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_EQ(CONTROLLER::TeamList.size(), 3u);  // the list read is still usable
}

// Saving a squad and reading it back gives the same squad, field by field.
void ExpectSameSquads(const std::vector<TeamInfo>& a, const std::vector<TeamInfo>& b) {
  // Guards the indexing of b below. A failed ASSERT leaves this helper but not the test that
  // called it.
  ASSERT_EQ(a.size(), b.size());
  for (size_t t = 0; t < a.size(); ++t) {
    SCOPED_TRACE(a[t].teamName);
    EXPECT_EQ(a[t].teamName, b[t].teamName);
    EXPECT_EQ(a[t].abbrevation, b[t].abbrevation);
    EXPECT_EQ(a[t].rank, b[t].rank);
    EXPECT_EQ(a[t].KeeperIndex, b[t].KeeperIndex);
    EXPECT_EQ(a[t].CaptainIndex, b[t].CaptainIndex);
    ASSERT_EQ(a[t].PlayerList.size(), b[t].PlayerList.size());
    for (size_t j = 0; j < a[t].PlayerList.size(); ++j) {
      // Compares the names, hands, bowling entry and marks, which are the fields the squad editor
      // or Continue can change.
      const PlayerInfo &p = a[t].PlayerList[j], &q = b[t].PlayerList[j];
      EXPECT_EQ(p.PlayerName, q.PlayerName);
      EXPECT_EQ(p.BatsmanList.BattingHand, q.BatsmanList.BattingHand);
      EXPECT_EQ(p.BowlerList.BowlingHand, q.BowlerList.BowlingHand);
      EXPECT_EQ(p.BowlerList.Style, q.BowlerList.Style);
      EXPECT_EQ(p.BowlerList.bowlingRank, q.BowlerList.bowlingRank);
      EXPECT_EQ(p.BowlerList.bowlingOrder, q.BowlerList.bowlingOrder);
      EXPECT_EQ(p.isKeeper, q.isKeeper);
      EXPECT_EQ(p.isCaptain, q.isCaptain);
    }
  }
}

TEST_F(XMLReaderTest, SavedSquadsReadBackExactly) {
  // Uses the real asset files in place of the table, so the round trip runs on full squads; the
  // store is still the in-memory one.
  engine::FolderResources shipped(engine::paths::AssetsDir());
  XMLReader real(shipped, store);
  for (const char* file : {XMLReader::kWorldCupSquads, XMLReader::kIndiaSquads, XMLReader::kPakSquads}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(real.ParseXML(*shipped.LoadText(file)));
    // An edit as the squad editor makes it: a new name in another script, hands, kinds,
    // order, keeper and captain moved.
    TeamInfo& team = CONTROLLER::TeamList[1];
    team.PlayerList[0].PlayerName = "Zoë Ñandú 山田";
    // Flips the hand, so the saved value differs from the shipped one whichever that was.
    team.PlayerList[0].BatsmanList.BattingHand = team.PlayerList[0].BatsmanList.BattingHand == "L" ? "R" : "L";
    // Resets the entry first, so nothing of the shipped bowler remains beside the new values.
    team.PlayerList[2].BowlerList = {};
    team.PlayerList[2].BowlerList.BowlingHand = "L";
    team.PlayerList[2].BowlerList.Style = "Left Arm offbreak";
    team.PlayerList[2].BowlerList.bowlingRank = "1";
    team.PlayerList[2].BowlerList.bowlingOrder = 9;
    // Clears every mark before one keeper and one captain are set. Marks and indices are changed
    // together because the comparison checks both.
    for (auto& p : team.PlayerList) p.isKeeper = p.isCaptain = false;
    team.KeeperIndex = 10, team.PlayerList[10].isKeeper = true;
    team.CaptainIndex = 6, team.PlayerList[6].isCaptain = true;
    // A copy by value, needed because the live list is cleared before the stored one is read.
    const std::vector<TeamInfo> saved = CONTROLLER::TeamList;

    // Mode 0 makes the save and the load use the same key, "teamlist".
    CONTROLLER::PlayModeSelected = 0;
    ASSERT_TRUE(real.SaveSquadCopy());
    CONTROLLER::TeamList.clear();
    ASSERT_TRUE(real.LoadPlayerTeamList());  // takes the stored copy
    ExpectSameSquads(saved, CONTROLLER::TeamList);
    store.DeleteAll();
  }
}

TEST_F(XMLReaderTest, QuotesInNamesCannotBreakTheStoredCopy) {
  ASSERT_TRUE(reader.ParseXML(Squads("q", 2)));
  // Both quote characters appear because the parser ends an attribute value at either of them. The
  // writer turns each into the typographic apostrophe U+2019, so the name changes slightly but the
  // text stays readable.
  CONTROLLER::TeamList[0].PlayerList[0].PlayerName = "Sean O'Dowd \"Quick\"";
  CONTROLLER::TeamList[0].teamName = "Rock's";
  std::string copy = WriteSquadCopy(CONTROLLER::TeamList);
  ASSERT_TRUE(reader.ParseXML(copy));
  EXPECT_EQ(CONTROLLER::TeamList[0].PlayerList[0].PlayerName, "Sean O\u2019Dowd \u2019Quick\u2019");
  EXPECT_EQ(CONTROLLER::TeamList[0].teamName, "Rock\u2019s");
  // The next player and the second team must come through intact; a quote that ended a value early
  // would disturb what follows it.
  EXPECT_EQ(CONTROLLER::TeamList[0].PlayerList[1].PlayerName, "q0_1");
  EXPECT_EQ(CONTROLLER::TeamList[1].PlayerList.size(), 2u);
}

TEST_F(XMLReaderTest, StoredCopyLayout) {
  TeamInfo team;
  team.teamName = "N";
  team.abbrevation = "A";
  team.rank = "3";
  // The marks in the text come from these indices: no player's own flag is set here, yet player 1
  // is written as keeper and player 0 as captain.
  team.KeeperIndex = 1;
  team.CaptainIndex = 0;
  team.PlayerList.resize(2);
  team.PlayerList[0].PlayerName = "P";
  team.PlayerList[0].BatsmanList.BattingHand = "R";
  // An order is written even for a player without a bowling type.
  team.PlayerList[1].BowlerList.bowlingOrder = 2;
  // Fixes the exact text, down to the attribute order and the 50s written for untouched players.
  // The closing tags run cricket, schedule, League; the parser closes by position and not by name,
  // so this reads back as properly nested.
  EXPECT_EQ(WriteSquadCopy({team}),
            "<cricket><schedule><League><team name=\"N\" abbrevation=\"A\" ranking=\"3\"><PlayerDetails>"
            "<player name=\"P\" battingHand=\"R\" bowlingHand=\"\" bowlingStyle=\"\" bowlingType=\"\" "
            "bowlingOrder=\"0\" batting=\"50\" bowling=\"50\" keeping=\"50\" isKeeper=\"0\" isCaptain=\"1\"/>"
            "<player name=\"\" battingHand=\"\" bowlingHand=\"\" bowlingStyle=\"\" bowlingType=\"\" "
            "bowlingOrder=\"2\" batting=\"50\" bowling=\"50\" keeping=\"50\" isKeeper=\"1\" isCaptain=\"0\"/>"
            "</PlayerDetails></team></cricket></schedule></League>");
}

}  // namespace
}  // namespace crease
