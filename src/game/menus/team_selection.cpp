/*
 * Builds the team-selection panel, restores the mode's last teams and difficulty, and hands the
 * set-up to the next screen. The chosen teams live in the CONTROLLER globals, not in the class:
 * the arrows compute a new pair with the team_memory rules, write it to the globals and redraw
 * from them. showMe reads the store into the globals before it draws. Continue checks the teams
 * and then calls PaidContinue, which opens the mode's screen, sets its marker and stores the
 * teams. Back stores them too, so arrow moves survive either way out.
 */
#include "game/menus/team_selection.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/core/squad_page.h"
#include "game/core/xml_reader.h"
#include "game/menus/entry_fees_and_rewards.h"
#include "game/menus/game_mode.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/progress_texts.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/text_utils.h"
#include "game/presentation/toss_rules.h"

namespace crease {

using C = CONTROLLER;

namespace {

// Signed on purpose: a negative index compared with the unsigned size() would turn into a huge
// number.
int TeamCount() { return static_cast<int>(C::TeamList.size()); }

// One side's team: name, flag and the two arrows.
Panel& AddSide(engine::ui::Element& parent, const char* name, float x,
               std::function<void()> left, std::function<void()> right) {
  // ShowTeam finds "Name" and "Flag" by these names, and the refresh methods find the side by its
  // own, so a rename has to be made in both places.
  Panel& side = AddPanel(parent, name, {Anchor::Center, x, -40, 420, 260});
  AddLabel(side, "Name", {Anchor::Top, 0, 10, 360, 40});
  side.Add<Image>("Flag").SetLayout({Anchor::Center, 0, 0, 160, 100});
  AddButton(side, "Left", "<", {Anchor::Left, 0, 0, 60, 60}, std::move(left));
  AddButton(side, "Right", ">", {Anchor::Right, 0, 0, 60, 60}, std::move(right));
  return side;
}

// The click handlers keep a reference to the screen, so it must outlive the buttons. The names
// Easy, Medium and Hard are looked up again by ShowDifficulty.
void AddDifficulty(engine::ui::Element& parent, TeamSelectionTWO& screen) {
  Panel& set = AddPanel(parent, "Difficulty", {Anchor::Bottom, 0, -90, 640, 70});
  AddButton(set, "Easy", "EASY", {Anchor::Left, 0, 0, 180, 56},
            [&screen] { screen.EasyButtonOnClicked(); });
  AddButton(set, "Medium", "MEDIUM", {Anchor::Center, 0, 0, 180, 56},
            [&screen] { screen.MediumButtonOnClicked(); });
  AddButton(set, "Hard", "HARD", {Anchor::Right, 0, 0, 180, 56},
            [&screen] { screen.HardButtonOnClicked(); });
}

// A team shown by name in capitals and its flag; an index outside the list shows nothing.
void ShowTeam(engine::ui::Element& side, int index) {
  auto& name = side.Get<Label>("Name");
  auto& flag = side.Get<Image>("Flag");
  // The list can be empty or shorter than the index, so the range is checked before TeamList is
  // read. Clearing name and flag also removes the team shown before.
  if (index < 0 || index >= TeamCount()) {
    name.SetText("");
    flag.SetVisible(false);
    return;
  }
  const TeamInfo& team = C::TeamList[index];
  name.SetText(UpperCase(team.teamName));
  flag.SetPicture(team.abbrevation);
  flag.SetVisible(true);
}

}  // namespace

// For "1&4&2&3&x&a&b&c" the stage is 1, the team 4, the overs index 2 and the match index 3; a, b
// and c become the three lists. The team index is not compared with the team list here, so
// ReadRememberedTeams does that after the call.
void LoadStoredKnockout(const std::string& tour) {
  auto fields = SplitText(tour, '&');
  int* const numbers[] = {&C::TournamentStage, &C::myTeamIndex, &C::oversSelectedIndex,
                          &C::matchIndex};
  for (size_t i = 0; i < std::size(numbers) && i < fields.size(); ++i) {
    if (!ParseIntField(fields[i], *numbers[i]))
      engine::log::Warn("stored tournament: field " + std::to_string(i + 1) +
                        " is not a number and is left as it was");
  }
  // The field at index 4 has no global of its own here; it is carried along in the joined text
  // only.
  if (fields.size() > 5) C::quaterFinalList = fields[5];
  if (fields.size() > 6) C::semiFinalList = fields[6];
  if (fields.size() > 7) C::finalList = fields[7];
  std::string joined;
  // At most eight fields are joined, so a longer text is cut in tournamentStr.
  for (size_t i = 0; i < fields.size() && i < 8; ++i) joined += (i ? "&" : "") + fields[i];
  C::tournamentStr = joined;
}

// Builds the layouts of all modes once and leaves the panel hidden; showMe later picks the layout
// to show. The arrow and button handlers capture this, so the object must stay at its address
// while the panel exists.
TeamSelectionTWO::TeamSelectionTWO(MenuScene scene) : scene_(scene) {
  panel_ = &AddPanel(scene_.ui.root(), kPanel, {Anchor::Center, 0, 0, 1200, 680});
  AddLabel(*panel_, "Title", {Anchor::Top, 0, 10, 600, 50});
  AddLabel(*panel_, "SubTitle", {Anchor::Top, 0, 60, 600, 36});

  Panel& outer = AddPanel(*panel_, "Outer", {Anchor::Center, 0, 0, 1200, 520});
  Panel& two = AddPanel(outer, "TwoTeams", {Anchor::Center, 0, 0, 1200, 520});
  AddSide(two, "My", -300, [this] { myTeamLeftArrowSelected(); },
          [this] { myTeamRightArrowSelected(); });
  AddSide(two, "Opp", 300, [this] { oppTeamLeftArrowSelected(); },
          [this] { oppTeamRightArrowSelected(); });
  AddDifficulty(two, *this);
  Panel& one = AddPanel(outer, "OneTeam", {Anchor::Center, 0, 0, 1200, 520});
  AddSide(one, "My", 0, [this] { myTeamLeftArrowSelected(); },
          [this] { myTeamRightArrowSelected(); });
  AddDifficulty(one, *this);

  // A sibling of Outer rather than a child, so that showMe can hide Outer, difficulty buttons
  // included, and still show the challenge teams.
  Panel& challenge = AddPanel(*panel_, "Challenge", {Anchor::Center, 0, 0, 1200, 520});
  AddSide(challenge, "My", -300, [this] { myTeamLeftArrowSelected(); },
          [this] { myTeamRightArrowSelected(); });
  AddSide(challenge, "Opp", 300, [this] { oppTeamLeftArrowSelected(); },
          [this] { oppTeamRightArrowSelected(); });

  AddButton(*panel_, "Continue", "CONTINUE", {Anchor::BottomRight, -20, -20, 180, 56},
            [this] { Continue(); });
  AddButton(*panel_, "Back", "BACK", {Anchor::BottomLeft, 20, -20, 180, 56}, [this] { Back(); });
  panel_->SetVisible(false);
}

// Takes down the panel whose buttons call back into this object.
TeamSelectionTWO::~TeamSelectionTWO() { scene_.ui.root().Remove(kPanel); }

// The difficulty set exists twice, once in each layout under Outer. Modes other than quick play
// get the one-team set, which stays hidden with Outer in the challenges.
Panel& TeamSelectionTWO::DifficultyPanel() const {
  return panel_->Get<Panel>(C::PlayModeSelected == 0 ? "Outer/TwoTeams/Difficulty"
                                                     : "Outer/OneTeam/Difficulty");
}

// Prepares the screen for the current mode, so PlayModeSelected and, for mode 2, tournamentType
// must be set before the call.
void TeamSelectionTWO::showMe() {
  const int mode = C::PlayModeSelected;
  C::GameStartsFromSave = false;
  C::pageName = "teamSelection";
  LoadPlayerPrefs::InitializeGame();

  auto& title = panel_->Get<Label>("Title");
  auto& subTitle = panel_->Get<Label>("SubTitle");
  if (mode == 1 || mode == 3) {
    title.SetText("COUNTRY SELECTION");
    subTitle.SetText("CHOOSE YOUR COUNTRY");
  } else if (mode == 2) {
    title.SetText("TEAM SELECTION");
    subTitle.SetText("CHOOSE YOUR TEAM");
  }

  // The highlight is drawn from the global, so the stored difficulty has to be restored first.
  ReadRememberedDifficulty();
  ShowDifficulty();

  const bool challenge = mode == 4 || mode == 5;
  panel_->Get("Outer/TwoTeams").SetVisible(mode == 0);
  panel_->Get("Outer/OneTeam").SetVisible(mode >= 1 && mode <= 3);
  panel_->Get("Outer").SetVisible(!challenge);
  panel_->Get("Challenge").SetVisible(challenge);

  // Same order for the teams: the indices are restored and repaired before they are drawn.
  ReadRememberedTeams();
  RefreshTeams();

  panel_->SetVisible(true);
  C::CurrentMenu = "teamselection";
  C::menuTitle = "TEAM SELECTION";
}

void TeamSelectionTWO::hideMe() { panel_->SetVisible(false); }

// The stored choice of the mode is restored; a stored text that is not a difficulty is left
// unused (logged) and the current one kept.
void TeamSelectionTWO::ReadRememberedDifficulty() {
  // The challenges have no difficulty key, so they keep the difficulty already in the global.
  auto key = DifficultyKey(C::PlayModeSelected, C::tournamentType);
  if (!key) return;
  auto stored = ReadText(ProgressStores::Secure(), *key);
  if (!stored) return;
  if (IsDifficulty(*stored)) C::difficultyMode = *stored;
  else engine::log::Warn("remembered difficulty '" + *stored + "' under " + *key + " is not used");
}

void TeamSelectionTWO::ShowDifficulty() {
  // With an unknown value the three buttons keep their colours. Otherwise all three are set, which
  // clears the previous highlight.
  if (!IsDifficulty(C::difficultyMode)) return;
  Panel& set = DifficultyPanel();
  for (auto [name, value] : {std::pair{"Easy", "easy"}, std::pair{"Medium", "medium"},
                             std::pair{"Hard", "hard"}})
    set.Get(name).SetColour(C::difficultyMode == value ? "selected" : "");
}

// Restores the mode's teams into the globals, replacing indices that fall outside the list.
// Opponent modes store a text and start from the current globals, so a missing or unreadable field
// keeps its present value. The other modes store one integer and fall back to team 0.
void TeamSelectionTWO::ReadRememberedTeams() {
  const int mode = C::PlayModeSelected;
  const int n = TeamCount();
  auto& secure = ProgressStores::Secure();
  auto key = RememberedTeamsKey(mode, C::tournamentType);
  TeamPair pair{C::myTeamIndex, C::opponentTeamIndex};
  if (HasOpponentChoice(mode)) {
    if (key) {
      if (auto text = ReadText(secure, *key); text && !ApplyTeamPairText(*text, pair))
        engine::log::Warn("remembered teams '" + *text + "' under " + *key + " read in part");
    }
    // Range repair comes before the separating rule, which cannot mend an index beyond the list.
    // With 8 teams, "12|12" becomes 0|1 here, while "3|3" passes and is parted to 3|2 by the next
    // step.
    if (KeepTeamsInList(pair, n, true))
      engine::log::Warn("remembered teams outside the team list; the first teams are shown");
    pair = mode == 0 ? SeparateQuickPlayTeams(pair, n) : SettleChallengeTeams(pair, n);
  } else {
    pair.my = key ? ReadInt(secure, *key, 0) : 0;
    if (KeepTeamsInList(pair, n, false))
      engine::log::Warn("remembered team outside the team list; the first team is shown");
  }
  SetPair(pair);
  // A running knockout overrides the remembered team. This has to follow SetPair, which would
  // otherwise write the remembered index over the tournament's. The loader writes the globals
  // directly, so the team is checked again and corrected there.
  if (mode == 1) {
    if (auto tour = ReadText(secure, "tour")) {
      LoadStoredKnockout(*tour);
      pair.my = C::myTeamIndex;
      if (KeepTeamsInList(pair, n, false)) {
        engine::log::Warn("stored tournament names a team outside the team list");
        C::myTeamIndex = pair.my;
      }
    }
  }
}

// Changes the globals only. Callers redraw with RefreshTeams, and the store is not updated until
// setTeams runs.
void TeamSelectionTWO::SetPair(const TeamPair& pair) {
  C::myTeamIndex = pair.my;
  C::opponentTeamIndex = pair.opp;
}

// Serves the challenges as well as quick play: both layouts have a "My" and an "Opp" side, so only
// the parent differs.
void TeamSelectionTWO::SetQuickPlay() {
  Panel& two = panel_->Get<Panel>(C::PlayModeSelected == 0 ? "Outer/TwoTeams" : "Challenge");
  ShowTeam(two.Get("My"), C::myTeamIndex);
  ShowTeam(two.Get("Opp"), C::opponentTeamIndex);
}

void TeamSelectionTWO::SetTournamentPlay() {
  ShowTeam(panel_->Get("Outer/OneTeam/My"), C::myTeamIndex);
}

void TeamSelectionTWO::RefreshTeams() {
  if (HasOpponentChoice(C::PlayModeSelected)) SetQuickPlay();
  else SetTournamentPlay();
}

// The four arrow handlers follow one pattern: compute the pair, put it in the globals, redraw. The
// player's arrows pass the mode because the opponent is skipped only in modes that show one.
void TeamSelectionTWO::myTeamLeftArrowSelected() {
  SetPair(MyTeamLeft(C::PlayModeSelected, {C::myTeamIndex, C::opponentTeamIndex}, TeamCount()));
  RefreshTeams();
}

void TeamSelectionTWO::myTeamRightArrowSelected() {
  SetPair(MyTeamRight(C::PlayModeSelected, {C::myTeamIndex, C::opponentTeamIndex}, TeamCount()));
  RefreshTeams();
}

void TeamSelectionTWO::oppTeamLeftArrowSelected() {
  SetPair(OppTeamLeft({C::myTeamIndex, C::opponentTeamIndex}, TeamCount()));
  RefreshTeams();
}

void TeamSelectionTWO::oppTeamRightArrowSelected() {
  SetPair(OppTeamRight({C::myTeamIndex, C::opponentTeamIndex}, TeamCount()));
  RefreshTeams();
}

// Unlike the teams, a difficulty is stored at the moment of the click, provided the mode has a
// key.
void TeamSelectionTWO::ChooseDifficulty(const std::string& difficulty) {
  C::difficultyMode = difficulty;
  ShowDifficulty();
  if (auto key = DifficultyKey(C::PlayModeSelected, C::tournamentType))
    WriteText(ProgressStores::Secure(), *key, difficulty);
}

void TeamSelectionTWO::Continue() {
  const int mode = C::PlayModeSelected;
  const int n = TeamCount();
  // A set-up that names no real team (an empty or unreadable team list) goes no further.
  const bool myOk = C::myTeamIndex >= 0 && C::myTeamIndex < n;
  const bool oppOk = !HasOpponentChoice(mode) ||
                     (C::opponentTeamIndex >= 0 && C::opponentTeamIndex < n &&
                      C::opponentTeamIndex != C::myTeamIndex);
  // Stopping here leaves the screen open and stores nothing. An empty list fails the first test; a
  // list of one team fails the second in opponent modes, as no different opponent exists.
  if (!myOk || !oppOk) {
    engine::log::Warn("team selection: no valid teams to continue with");
    return;
  }
  if (mode == 4) {
    MenuLinks::Run(scene_.links.loadSuperOverLadder, "super-over ladder");
    // Copied after the ladder link has run, so a level count that the link changes is the one
    // used.
    C::LevelId = C::CurrentLevelCompleted;
  } else if (mode == 5) {
    MenuLinks::Run(scene_.links.loadChaseLadder, "chase ladder");
  }
  PaidContinue();
  MenuLinks::Run(scene_.links.showLoadingOverlay, "loading overlay");
}

// Opens the mode's next screen, then marks the teams as selected, hides this screen, settles the
// overs index and stores the teams. It does not check the teams itself; Continue does that before
// calling it.
void TeamSelectionTWO::PaidContinue() {
  const int mode = C::PlayModeSelected;
  auto& secure = ProgressStores::Secure();
  // Becomes empty when the mode has no overs key, so that a key left from an earlier mode is not
  // used below.
  oversText = TossOversKey(mode, C::tournamentType).value_or("");
  switch (mode) {
    case 0:
      if (auto* squads = scene_.ui.FindScreen<SquadPageTWO>()) squads->showMe(1);
      break;
    case 1:
      if (auto tour = ReadText(secure, "tour")) {
        // A running tournament is played with its own team, whatever the arrows show.
        LoadStoredKnockout(*tour);
        // The loader has just stored a rejoined text of at most eight fields; this puts the
        // complete stored text back.
        C::tournamentStr = *tour;
        MenuLinks::Run(scene_.links.openFixtures, "knockout fixtures");
      } else {
        MenuLinks::Run(scene_.links.newKnockoutDraw, "knockout draw");
      }
      break;
    case 2:
      // Called directly because it returns a value, which MenuLinks::Run cannot pass on. An
      // unwired link or an empty result leaves the present table alone.
      if (scene_.links.setPointsTable) {
        if (auto table = scene_.links.setPointsTable(TeamCount())) C::ZenithIndiaPointsTable = *table;
      }
      MenuLinks::Run(scene_.links.openLeague, "league table");
      break;
    case 3: MenuLinks::Run(scene_.links.openWorldCupLeague, "World Cup groups"); break;
    case 4: MenuLinks::Run(scene_.links.openSuperOverLevels, "super-over levels"); break;
    case 5: MenuLinks::Run(scene_.links.openChaseMainMenu, "chase levels"); break;
    default: break;
  }
  // Written even if the link above was unwired and merely logged. Modes 0, 4 and 5 have no such
  // marker.
  if (auto marker = TeamsSelectedKey(mode, C::tournamentType)) SetSecureInt(*marker, 1);
  hideMe();
  if (mode >= 0 && mode <= 3 && !oversText.empty()) {
    auto stored = SecureInt(oversText);
    // Only 0 to 5 is accepted; a missing or other value keeps the index. In mode 1 this runs after
    // the tournament was loaded, so a usable choice replaces the overs index from "tour".
    if (stored && *stored >= 0 && *stored <= 5) C::oversSelectedIndex = *stored;
    else engine::log::Warn("no usable overs choice under " + oversText + "; overs index kept");
  }
  // Comes last because loading a tournament may have changed the player's team, and that team is
  // the one to remember.
  setTeams();
}

// Modes 0 to 3 go back to the entry-fee screen, the challenges to the mode menu. If the target
// screen is not found, this one is still hidden and the teams are still stored.
void TeamSelectionTWO::Back() {
  const int mode = C::PlayModeSelected;
  if (mode >= 0 && mode <= 3) {
    if (auto* lengths = scene_.ui.FindScreen<EntryFeesAndRewards>())
      lengths->ShowMe(mode == 0 && ProgressStores::Secure().HasKey("freeEntry"));
  } else if (mode == 4 || mode == 5) {
    C::pageName = "landingPage";
    if (auto* menu = scene_.ui.FindScreen<GameModeTWO>()) menu->Show();
  }
  hideMe();
  setTeams();
  MenuLinks::Run(scene_.links.showLoadingOverlay, "loading overlay");
}

// The format has to match what ReadRememberedTeams expects: a text such as "3|5" with an opponent,
// a plain integer without.
void TeamSelectionTWO::setTeams() {
  const int mode = C::PlayModeSelected;
  auto key = RememberedTeamsKey(mode, C::tournamentType);
  if (!key) return;
  auto& secure = ProgressStores::Secure();
  if (HasOpponentChoice(mode)) WriteText(secure, *key, TeamPairText({C::myTeamIndex, C::opponentTeamIndex}));
  else WriteInt(secure, *key, C::myTeamIndex);
}

// Ranks are texts counted from 1 while n counts from 0, so n = 0 finds rank "1". Ranks that do not
// parse are skipped and the first match wins. Callers must test for -1 before indexing the list.
int TeamSelectionTWO::getCorrectTeam(int n) {
  for (size_t i = 0; i < C::TeamList.size(); ++i) {
    int rank = 0;
    if (ParseIntField(C::TeamList[i].rank, rank) && rank == n + 1) return static_cast<int>(i);
  }
  return -1;
}

void TeamSelectionTWO::ChooseOtherLeague(int index) {
  if (index != 0 && index != 1) return;
  XMLReader reader(scene_.resources, ProgressStores::Secure());
  // The reader numbers the editions the other way round: index 0 calls LoadTeams(1), index 1 calls
  // LoadTeams(0).
  reader.LoadTeams(index == 0 ? 1 : 0);
}

}  // namespace crease
