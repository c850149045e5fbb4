#pragma once
// The tournament screens: the World Cup's and the league's fixtures pages (WorldCupLeague,
// ZenithIndiaLeague), their points tables (PointsTable, ZenithPointsTable), and the ladder
// pages of the play-offs and of the knockout tournament (WorldCupPlayOff,
// ZenithIndiaPlayOff, FixturesTWO). Each writes to the UI model; its buttons do what a player
// presses them for, and the host is told through the on* callbacks what to open next.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ui_root.h"
#include "game/modes/group_stage.h"
#include "game/modes/knockout_ladder.h"
#include "game/modes/mode_context.h"

namespace crease {

// "INDIA VS AUSTRALIA"; "TEAM n" for an index outside the team list.
std::string FixtureTitle(int team1, int team2);
std::string TeamNameOf(int team);

class GroupStageScreen {
 public:
  GroupStageScreen(engine::ui::UiRoot& ui, ModeContext& context, const std::string& panelName,
                   const std::string& title);
  virtual ~GroupStageScreen() = default;

  // Loads the tournament, consumes fixtures up to the player's and shows the page.
  void ShowMe();
  void HideMe();
  // The result screen's update after the player's match; the page is shown again.
  GroupStage::Next UpdateTournamentData(const std::string& resultText);
  GroupStage::Next next() const { return next_; }
  GroupStage* stage() { return stage_ ? &*stage_ : nullptr; }

  // "PLAY" (or "RESUME" when the mode's match was left unfinished: GameStartsFromSave is set)
  std::function<void()> onPlay;
  std::function<void()> onPlayOffs;     // "CONTINUE" after qualifying: the ladder opens
  std::function<void()> onPointsTable;  // "POINTS TABLE"
  std::function<void()> onReset;        // after a reset: the match-length screen opens
  std::function<void()> onEnded;        // the player's team is out: the landing page

 protected:
  virtual GroupEdition Edition() const = 0;
  virtual bool HasEdition() const { return true; }

 private:
  void Render();
  void Play();

  engine::ui::UiRoot& ui_;
  ModeContext& context_;
  engine::ui::Panel& panel_;
  std::optional<GroupStage> stage_;
  GroupStage::Next next_ = GroupStage::Next::PlayerMatch;
};

class WorldCupLeague : public GroupStageScreen {
 public:
  WorldCupLeague(engine::ui::UiRoot& ui, ModeContext& context)
      : GroupStageScreen(ui, context, "WorldCupLeague", "ODI WORLD CUP") {}

 protected:
  GroupEdition Edition() const override { return GroupEdition::WorldCup; }
};

class ZenithIndiaLeague : public GroupStageScreen {
 public:
  ZenithIndiaLeague(engine::ui::UiRoot& ui, ModeContext& context)
      : GroupStageScreen(ui, context, "ZenithIndiaLeague", "ZENITH TOURNAMENT") {}

 protected:
  // The edition by tournamentType: "Zenith" India, "PAK" Pakistan; any other loads nothing.
  GroupEdition Edition() const override;
  bool HasEdition() const override;
};

// A points table: one row per team in standing order with played, won, lost, tied, points
// and net run rate. A damaged record shows the fields it has.
class PointsTableView {
 public:
  PointsTableView(engine::ui::UiRoot& ui, const std::string& panelName);
  void HideMe() { panel_.SetVisible(false); }
  std::function<void()> onBack;

 protected:
  void FillRows(engine::ui::Element& list, const std::vector<int>& order,
                const std::vector<std::string>& table);
  engine::ui::Panel& panel_;
};

class PointsTable : public PointsTableView {
 public:
  explicit PointsTable(engine::ui::UiRoot& ui);
  // Groups A and B of CONTROLLER::WCPointsTable, each in standing order.
  void ShowMe();
};

class ZenithPointsTable : public PointsTableView {
 public:
  explicit ZenithPointsTable(engine::ui::UiRoot& ui);
  void ShowMe();  // CONTROLLER::ZenithIndiaPointsTable in standing order
};

class LadderScreen {
 public:
  LadderScreen(engine::ui::UiRoot& ui, ModeContext& context, const std::string& panelName);
  virtual ~LadderScreen() = default;

  // Loads the ladder and processes it up to the player's fixture (CheckForTeam).
  void ShowMe();
  void HideMe();
  // The result screen's update after the player's ladder match.
  KnockoutLadder::Step UpdateTournamentData();
  KnockoutLadder::Step step() const { return step_; }
  KnockoutLadder* ladder() { return ladder_.get(); }
  // The stage heading of the ladder kind and stage ("QUARTER FINALS", "QUALIFIER 1", ...).
  static std::string StageTitle(LadderKind kind, int stage, int index);

  std::function<void()> onPlay;
  std::function<void()> onEnded;  // champion or out: the ladder's keys are gone
  std::function<void()> onReset;

 protected:
  virtual std::unique_ptr<KnockoutLadder> MakeLadder() = 0;
  virtual void ResetTournament() {}
  engine::ui::UiRoot& ui_;
  ModeContext& context_;

 private:
  void Render();
  void Play();
  int ModeNumber() const;

  engine::ui::Panel& panel_;
  std::unique_ptr<KnockoutLadder> ladder_;
  KnockoutLadder::Step step_ = KnockoutLadder::Step::Stuck;
};

class WorldCupPlayOff : public LadderScreen {
 public:
  WorldCupPlayOff(engine::ui::UiRoot& ui, ModeContext& context)
      : LadderScreen(ui, context, "WorldCupPlayOff") {}

 protected:
  std::unique_ptr<KnockoutLadder> MakeLadder() override;
};

class ZenithIndiaPlayOff : public LadderScreen {
 public:
  ZenithIndiaPlayOff(engine::ui::UiRoot& ui, ModeContext& context)
      : LadderScreen(ui, context, "ZenithIndiaPlayOff") {}

 protected:
  std::unique_ptr<KnockoutLadder> MakeLadder() override;
};

// The knockout tournament's fixtures page.
class FixturesTWO : public LadderScreen {
 public:
  FixturesTWO(engine::ui::UiRoot& ui, ModeContext& context)
      : LadderScreen(ui, context, "FixturesTWO") {}

 protected:
  std::unique_ptr<KnockoutLadder> MakeLadder() override;
  void ResetTournament() override;
};

// A new knockout tournament for myTeamIndex at oversSelectedIndex: the group draw, stored
// under "tour" and kept in tournamentStr. Returns the stored text.
std::string StartKnockoutTournament(ModeContext& context);

}  // namespace crease
