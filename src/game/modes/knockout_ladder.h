#pragma once
// A knock-out ladder: the World Cup's and the league's play-offs, and the knockout
// tournament. Fixtures of computer teams are decided by rank, winners fill the next stage,
// the player's own fixture waits for its match; the ladder text is stored after every step,
// so a restart resumes at the same fixture.
#include <array>
#include <string>

#include "game/modes/knockout_rules.h"
#include "game/modes/mode_context.h"
#include "game/modes/tournament_keys.h"

namespace crease {

class KnockoutLadder {
 public:
  enum class Step {
    PlayerMatch,  // the player's fixture is next
    Champion,     // the player won the final; the ladder has ended
    Eliminated,   // the player is out; the ladder has ended
    Stuck,        // the stored ladder is damaged and cannot go on (shown, never crashes)
  };

  // The World Cup's or a league edition's play-offs.
  KnockoutLadder(ModeContext& context, GroupEdition edition);
  // The knockout tournament ("tour").
  explicit KnockoutLadder(ModeContext& context);

  // Reads the stored ladder; false when there is none.
  bool Load();
  // Parses a ladder text as far as it goes.
  void Parse(const std::string& text);
  std::string Text() const;

  // CheckForTeam: decides every fixture before the player's and stops there.
  Step CheckForTeam();
  // SaveData: decides the fixture at the index (not the player's), advances and stores.
  void SaveData(int team1, int team2);
  // The player's match, from the teams' totals in TeamList over the quota
  // Overs[oversSelectedIndex]; a tie is decided by calculateNRR. Continues the ladder.
  Step ApplyPlayerResult();
  // Set when the player's tie was lost on net run rate.
  const std::string& tieText() const { return tieText_; }

  // Ends the ladder: deletes its keys and clears its fields.
  void End();

  LadderKind kind() const { return kind_; }
  int stage() const { return stage_; }
  int index() const { return index_; }
  int myTeam() const { return myTeam_; }
  // The list of a stage: 0 is the knockout tournament's group stage, 1-3 the ladder's.
  const std::string& list(int stage) const { return lists_.at(stage); }
  int FirstStage() const { return kind_ == LadderKind::Knockout ? 0 : 1; }

  // The knockout tournament's first text for a new draw (stage 0, index 0).
  static std::string NewTournamentText(int myTeam, int oversIndex, const std::string& groups);

 private:
  void Store();
  void Advance(int winner, int loser);
  void MirrorGlobals();
  Step NextFixture();

  ModeContext& context_;
  LadderKind kind_;
  GroupEdition edition_ = GroupEdition::WorldCup;
  int stage_ = 1;
  int myTeam_ = 0;
  int overs_ = 0;  // knockout tournament only
  int index_ = 0;
  std::array<std::string, 4> lists_;
  std::string tieText_;
};

// The knockout tournament's status line for a stage.
std::string KnockoutStatusText(int stage);

}  // namespace crease
