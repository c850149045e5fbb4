/*
 * Turns a press on the main menu into a prepared mode and a next screen. An entry writes its mode
 * into CONTROLLER and has a team file parsed, then looks at the secure store and the autosave file
 * to choose where to go. Quick play and the two challenges ask about a saved match through the
 * prompt, while the league and World Cup entries take one as a sign to reopen their own pages. The
 * set-up comes first because points tables are sized by the team list, and the prompt's No
 * re-enters the mode last set.
 */
#include "game/menus/game_mode.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/core/xml_reader.h"
#include "game/menus/entry_fees_and_rewards.h"
#include "game/menus/team_memory.h"
#include "game/menus/team_selection.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/saved_match.h"
#include "game/presentation/screen_kit.h"

namespace crease {

using C = CONTROLLER;

namespace {

// One button of a choice popup. AddChoiceMenu moves run into the button's handler.
struct Choice {
  const char* name;
  const char* text;
  std::function<void()> run;
};

// A hidden popup of two choices side by side and a close button; a choice closes it first.
void AddChoiceMenu(engine::ui::Element& parent, const char* name, Choice left, Choice right) {
  Panel& menu = AddPopup(parent, name, {Anchor::Center, 0, 0, 700, 360});
  float x = -150;
  // The first pass places left at -150, the second places right at 150. Both are by-value
  // parameters that end with this call, so the handlers must own the moved actions rather than
  // refer to them.
  for (Choice* choice : {&left, &right}) {
    AddButton(menu, choice->name, choice->text, {Anchor::Center, x, 0, 240, 64},
              [&menu, run = std::move(choice->run)] {
                menu.SetVisible(false);
                run();
              });
    x = 150;
  }
  AddButton(menu, "Close", "CLOSE", {Anchor::Bottom, 0, -20, 240, 64},
            [&menu] { menu.SetVisible(false); });
  menu.SetVisible(false);
}

// Tests presence, not value: a key stored as 0 still counts. The team markers go through SecureInt
// instead, where 0 and a missing key mean the same.
bool Has(const char* key) { return ProgressStores::Secure().HasKey(key); }
// A non-empty file counts even if LoadGame later fails on it; ContinueSavedMatch handles that
// case. The file is read anew on each call, so a deletion takes effect at once.
bool HasSavedMatch() { return !AutoSave::ReadFile().empty(); }

}  // namespace

GameModeTWO::GameModeTWO(MenuScene scene, engine::IntentService* intents)
    : scene_(scene), intents_(intents) {
  panel_ = &AddPanel(scene_.ui.root(), kPanel, {Anchor::Center, 0, 0, 1280, 720});
  AddLabel(*panel_, "Tickets", {Anchor::TopRight, -20, 20, 200, 40});
  AddLabel(*panel_, "Coins", {Anchor::TopRight, -240, 20, 200, 40});
  AddButton(*panel_, "QuickPlay", "QUICK PLAY", {Anchor::Center, -420, -60, 240, 64},
            [this] { getExhibitionState(); });
  AddButton(*panel_, "Tournament", "TOURNAMENT", {Anchor::Center, -140, -60, 240, 64},
            [this] { getTournamentState(); });
  AddButton(*panel_, "League", "LEAGUE", {Anchor::Center, 140, -60, 240, 64},
            [this] { getZenithState(); });
  AddButton(*panel_, "WorldCup", "WORLD CUP", {Anchor::Center, 420, -60, 240, 64},
            [this] { getWorldCupState(); });
  AddButton(*panel_, "Leagues", "MORE LEAGUES", {Anchor::Center, -140, 80, 240, 64},
            [this] { panel_->Get("LeagueMenu").SetVisible(true); });
  AddButton(*panel_, "Challenges", "CHALLENGES", {Anchor::Center, 140, 80, 240, 64},
            [this] { panel_->Get("ChallengeMenu").SetVisible(true); });

  AddChoiceMenu(*panel_, "LeagueMenu", {"India", "INDIA", [this] { getZenithState(); }},
                {"Pakistan", "PAKISTAN", [this] { getPakState(); }});
  AddChoiceMenu(*panel_, "ChallengeMenu",
                {"SuperOver", "SUPER OVER", [this] { getSuperOverState(); }},
                {"SuperChase", "SUPER CHASE", [this] { getSuperChaseState(); }});

  // The prompt hangs from the root, not from panel_, so it can appear while the main menu is
  // hidden, as when DirectLink enters quick play directly.
  prompt_ = &AddPopup(scene_.ui.root(), kPrompt, {Anchor::Center, 0, 0, 640, 320});
  prompt_->Add<Label>("Heading").SetText("INCOMPLETE MATCH");
  prompt_->Add<Label>("Text");
  AddButton(*prompt_, "Yes", "YES", {Anchor::BottomLeft, 40, -20, 240, 64},
            [this] { ContinueSavedMatch(); });
  AddButton(*prompt_, "No", "NO,END IT", {Anchor::BottomRight, -40, -20, 240, 64},
            [this] { EndSavedMatch(); });
  prompt_->SetVisible(false);
  panel_->SetVisible(false);

  if (intents_) {
    // The text's content is not parsed. Whatever non-empty text arrives, the screen opened is the
    // one screenToDisplay names at that moment.
    intents_->SetListener([this](const std::string& text) {
      if (!text.empty()) DirectLink();
    });
  }
}

// The listener captured this and the service is not owned here, so it is cleared before the panels
// its calls would touch are removed.
GameModeTWO::~GameModeTWO() {
  if (intents_) intents_->SetListener({});
  scene_.ui.root().Remove(kPrompt);
  scene_.ui.root().Remove(kPanel);
}

// Ticket and coin labels are copies taken now; a later change of the totals needs another Show.
// Both choice popups are closed in case one was open when the menu was hidden.
void GameModeTWO::Show() {
  panel_->Get<Label>("Tickets").SetText(std::to_string(C::tickets));
  panel_->Get<Label>("Coins").SetText(std::to_string(C::Coins));
  panel_->Get("LeagueMenu").SetVisible(false);
  panel_->Get("ChallengeMenu").SetVisible(false);
  C::CurrentMenu = "mainmenu";
  panel_->SetVisible(true);
}

void GameModeTWO::Hide() { panel_->SetVisible(false); }

// A null tournamentType or teamType keeps the previous value, as quick play and the knockout do.
// The mode is stored before the file is read, so it changes even when the file is missing. The
// league flag picks the parser, independently of mode.
void GameModeTWO::SetUpMode(int mode, const char* tournamentType, const char* teamType,
                            const char* file, bool league) {
  C::PlayModeSelected = mode;
  if (tournamentType) C::tournamentType = tournamentType;
  if (teamType) C::teamType = teamType;
  auto text = scene_.resources.LoadText(file);
  if (!text) {
    engine::log::Error(std::string("team file ") + file + " is missing; the team list is kept");
    return;
  }
  XMLReader reader(scene_.resources, ProgressStores::Secure());
  if (league) reader.ParseZenithIndiaTeams(*text);
  else reader.ParseWorldCupTeams(*text);
}

// The page name is parked in tempPageName, and both answers put it back. Yes is made visible again
// because a failed ContinueSavedMatch hides it.
void GameModeTWO::ShowUnfinishedPrompt() {
  C::tempPageName = C::pageName;
  C::pageName = "incompletePopup1";
  C::CurrentMenu = "unfinishedmatch";
  prompt_->Get<Label>("Text").SetText("You have an unfinished game. Do you wish to continue?");
  prompt_->Get("Yes").SetVisible(true);
  prompt_->SetVisible(true);
}

void GameModeTWO::OpenMatchLength(bool free) {
  Hide();
  if (auto* lengths = scene_.ui.FindScreen<EntryFeesAndRewards>()) lengths->ShowMe(free);
}

void GameModeTWO::OpenTeamSelection() {
  Hide();
  if (auto* teams = scene_.ui.FindScreen<TeamSelectionTWO>()) teams->showMe();
}

// Keeps the table as it is when the link is unset or returns no value. The size comes from
// TeamList, so SetUpMode must have run for the mode first.
void GameModeTWO::SetPointsTable(std::vector<std::string>& table) {
  if (!scene_.links.setPointsTable) return;
  if (auto fresh = scene_.links.setPointsTable(static_cast<int>(C::TeamList.size()))) table = *fresh;
}

void GameModeTWO::getExhibitionState() {
  SetUpMode(0, nullptr, nullptr, XMLReader::kWorldCupTeams, false);
  if (HasSavedMatch()) {
    ShowUnfinishedPrompt();
    return;
  }
  C::menuTitle = "TEAM SELECTION";
  OpenMatchLength(Has("freeEntry"));
}

void GameModeTWO::getTournamentState() {
  SetUpMode(1, nullptr, nullptr, XMLReader::kWorldCupTeams, false);
  C::TournamentStage = 0;
  // A saved knockout match belongs to the stored tournament; without one it is not resumed
  // from here (the next new match replaces it).
  if (!Has("tour")) {
    C::menuTitle = "TEAM SELECTION";
    Hide();
    // With no stored tournament, the marker tells whether teams were already chosen: 0 or missing
    // asks for the match length, another value goes straight to the fixtures.
    if (SecureInt("T20TeamsSelected").value_or(0) == 0) OpenMatchLength(false);
    else MenuLinks::Run(scene_.links.openFixtures, "knockout fixtures");
    return;
  }
  LoadStoredKnockout(ReadText(ProgressStores::Secure(), "tour").value_or(""));
  Hide();
  MenuLinks::Run(scene_.links.openFixtures, "knockout fixtures");
}

void GameModeTWO::getZenithState() {
  SetUpMode(2, "Zenith", "County", XMLReader::kZenithIndiaTeams, true);
  EnterLeague();
}

void GameModeTWO::getPakState() {
  SetUpMode(2, "PAK", "County", XMLReader::kZenithPakTeams, true);
  EnterLeague();
}

// Both leagues run through here and share the ZenithIndia table and stage variables;
// tournamentType, set just before by the caller, selects the store keys. A value other than
// "Zenith" is taken as the Pakistan league.
void GameModeTWO::EnterLeague() {
  const bool india = C::tournamentType == "Zenith";
  const char* stageKey = india ? "ZenithIndiaLeague" : "ZenithPAK";
  const char* playOffKey = india ? "ZenithIndiaPlayOff" : "ZenithPakPlayoffs";
  const char* marker = india ? "ZenithTeamsSelected" : "PakTeamsSelected";
  // A league is new only if it has no group stage, no play-offs and no saved match. One of the
  // three is enough to take the resume path below.
  if (!Has(stageKey) && !Has(playOffKey) && !HasSavedMatch()) {
    Hide();
    SetPointsTable(C::ZenithIndiaPointsTable);
    if (SecureInt(marker).value_or(0) == 0) OpenMatchLength(false);
    else OpenTeamSelection();
    return;
  }
  // Must run before the test of the stage below, since this link is what brings the stage variable
  // up to date with the store.
  MenuLinks::Run(scene_.links.loadLeagueState, "league state");
  SetPointsTable(C::ZenithIndiaPointsTable);
  Hide();
  // Stage 0 opens the league table; stage 1 or above opens the play-offs.
  if (C::ZenithIndiaTournamentStage < 1) MenuLinks::Run(scene_.links.openLeague, "league table");
  else MenuLinks::Run(scene_.links.openLeaguePlayOff, "league play-offs");
}

// Follows the same pattern as EnterLeague with its own keys, but when teams are already chosen and
// nothing is stored it opens the groups page, not team selection.
void GameModeTWO::getWorldCupState() {
  SetUpMode(3, "worldcup", "National", XMLReader::kWorldCupTeams, false);
  if (Has("worldcup") || Has("wcplayoff") || HasSavedMatch()) {
    MenuLinks::Run(scene_.links.loadWorldCupState, "World Cup state");
    SetPointsTable(C::WCPointsTable);
    Hide();
    if (C::WCTournamentStage < 1) MenuLinks::Run(scene_.links.openWorldCupLeague, "World Cup groups");
    else MenuLinks::Run(scene_.links.openWorldCupPlayOff, "World Cup play-offs");
    return;
  }
  Hide();
  SetPointsTable(C::WCPointsTable);
  if (SecureInt("WCTeamsSelected").value_or(0) != 0)
    MenuLinks::Run(scene_.links.openWorldCupLeague, "World Cup groups");
  else OpenMatchLength(false);
}

void GameModeTWO::getSuperOverState() { EnterChallenge(4, "superover"); }

void GameModeTWO::getSuperChaseState() { EnterChallenge(5, "superchase"); }

void GameModeTWO::EnterChallenge(int mode, const char* tournamentType) {
  SetUpMode(mode, tournamentType, "County", XMLReader::kWorldCupTeams, false);
  if (HasSavedMatch()) {
    ShowUnfinishedPrompt();
    return;
  }
  // The match scene reads this flag to decide whether to resume, so a value left from an earlier
  // match must not reach the new one.
  C::GameStartsFromSave = false;
  OpenTeamSelection();
}

// Covers just the modes whose entries raise the prompt; the other modes log a warning and open
// nothing.
void GameModeTWO::EnterMode(int mode) {
  switch (mode) {
    case 0: getExhibitionState(); break;
    case 4: getSuperOverState(); break;
    case 5: getSuperChaseState(); break;
    default: engine::log::Warn("no unfinished-match prompt in mode " + std::to_string(mode));
  }
}

// On success the ground is loaded with GameStartsFromSave still set, which makes the match resume.
// On failure the flag is taken back and the prompt stays open with No as the remaining answer.
void GameModeTWO::ContinueSavedMatch() {
  C::GameStartsFromSave = true;
  if (!AutoSave::LoadGame()) {
    // The entry cannot be resumed; it is kept, and the player may end it.
    C::GameStartsFromSave = false;
    engine::log::Error("the unfinished match could not be read");
    prompt_->Get<Label>("Text").SetText("The unfinished match could not be read.");
    prompt_->Get("Yes").SetVisible(false);
    return;
  }
  prompt_->SetVisible(false);
  C::pageName = C::tempPageName;
  Hide();
  MenuLinks::Run(scene_.links.loadScene, "scene loader", "Ground");
}

void GameModeTWO::EndSavedMatch() {
  // The file has to go before EnterMode below: the entry checks for it again and would otherwise
  // raise the same prompt.
  AutoSave::DeleteFile();
  C::GameStartsFromSave = false;
  C::isFreeHitBall = false;
  SetSecureInt("QPPaid", 0);
  prompt_->SetVisible(false);
  C::pageName = C::tempPageName;
  // PlayModeSelected still holds the entry that raised the prompt. With 4, getSuperOverState runs
  // again, finds no saved match and opens team selection.
  EnterMode(C::PlayModeSelected);
}

// Compares screenToDisplay with fixed names, which must match those the match scene writes, such
// as "SOLevels", "CTLevels" or "TossPage". An unknown name logs a warning and opens nothing.
void GameModeTWO::DirectLink() {
  const std::string& screen = C::screenToDisplay;
  auto& links = scene_.links;
  if (screen == "landingPage") {
    C::pageName = "landingPage";
    Show();
  } else if (screen == "fixtures") {
    MenuLinks::Run(links.openFixtures, "knockout fixtures");
  } else if (screen == "ZenithLeague") {
    MenuLinks::Run(links.resetLeagueTransition, "league transition");
    MenuLinks::Run(links.openLeague, "league table");
  } else if (screen == "Zenithfixtures") {
    MenuLinks::Run(links.openLeaguePlayOff, "league play-offs");
  } else if (screen == "WCLeague") {
    MenuLinks::Run(links.resetWorldCupFixturePanel, "World Cup fixture panel");
    MenuLinks::Run(links.openWorldCupLeague, "World Cup groups");
  } else if (screen == "WCfixtures") {
    MenuLinks::Run(links.openWorldCupPlayOff, "World Cup play-offs");
  } else if (screen == "CTMainmenu") {
    MenuLinks::Run(links.openChaseMainMenu, "chase levels");
  } else if (screen == "CTLevels") {
    // This route skips EnterChallenge, so the mode has to be set here; the super-over branch does
    // the same with 4.
    C::PlayModeSelected = 5;
    MenuLinks::Run(links.openChaseSubLevels, "chase sub-levels", C::CTLevelId);
  } else if (screen == "SOLevels") {
    C::PlayModeSelected = 4;
    MenuLinks::Run(links.openSuperOverLevels, "super-over levels");
  } else if (screen == "quickPlay") {
    getExhibitionState();
  } else if (screen == "TossPage") {
    // Returns the clock to normal speed before the toss, whatever scale was in force.
    if (links.setTimeScale) links.setTimeScale(1.0f);
    MenuLinks::Run(links.openToss, "toss page");
  } else {
    engine::log::Warn("return screen '" + screen + "' opens nothing");
  }
  // Reached from all the branches above, including the one for an unknown name.
  if (!C::fromPreloader) MenuLinks::Run(links.syncPoints, "points sync");
}

}  // namespace crease
