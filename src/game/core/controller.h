/*
 * Keeps game state in static variables generated from one table of type, name and default. The
 * table is expanded twice: inside the class to create the variables, and in ResetToDefaults to
 * assign the same defaults again. Scenes exchange values by reading and writing these variables
 * directly, while the functions beside them draw a target, place HIDEPOS, tidy a name, look up a
 * team or pass on a quit request. Preference keys, screen constants and the quit handler stand
 * outside the table, so a reset leaves them alone. HIDEPOS is in the table, so SetScreenSize has
 * to run again after a reset.
 */
#pragma once
// CONTROLLER: the process-wide game state every scene reads and writes. All fields are static
// members; their defaults are listed once below and restored by ResetToDefaults() (used by
// tests; the game itself never resets the record as a whole).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/random.h"
#include "game/core/records.h"

namespace crease {

namespace controller_types {
using Text = std::string;
using Long = int64_t;
using IntList = std::vector<int>;
using TextList = std::vector<std::string>;
using TeamInfoList = std::vector<TeamInfo>;
using Vec3 = engine::Vec3;
}  // namespace controller_types

// X(type, name, default) for every field. The default is an expression of its type.
#define CREASE_CONTROLLER_FIELDS(X)                                                         \
  /* Mode and match set-up */                                                               \
  X(int, PlayModeSelected, 0)                                                               \
  X(Text, tournamentType, "")                                                               \
  X(Text, teamType, "")                                                                     \
  X(int, myTeamIndex, 0)                                                                    \
  X(int, opponentTeamIndex, 1)                                                              \
  X(int, oversSelectedIndex, 0)                                                             \
  X(IntList, Overs, IntList(7, 0))                                                          \
  X(int, totalOvers, 0)                                                                     \
  X(int, totalWickets, 10)                                                                  \
  X(int, meFirstBatting, 0)                                                                 \
  X(Text, difficultyMode, "medium")                                                         \
  X(Text, matchType, "oneday")                                                              \
  X(Text, gameMode, "")                                                                     \
  X(bool, GameStartsFromSave, false)                                                        \
  /* Teams and data tables */                                                               \
  X(TeamInfoList, TeamList, TeamInfoList())                                                 \
  X(int, EditTeamIndex, 0)                                                                  \
  X(int, EditPlayerIndex, 0)                                                                \
  /* Live match state */                                                                    \
  X(int, currentInnings, 0)                                                                 \
  X(int, BattingTeamIndex, 0)                                                               \
  X(int, BowlingTeamIndex, 0)                                                               \
  X(Text, BattingTeamName, "")                                                              \
  X(Text, BowlingTeamName, "")                                                              \
  X(int, StrikerIndex, 0)                                                                   \
  X(int, NonStrikerIndex, 1)                                                                \
  X(Text, StrikerHand, "")                                                                  \
  X(int, CurrentBowlerIndex, 0)                                                             \
  X(int, BowlerType, 0)                                                                     \
  X(Text, BowlerHand, "")                                                                   \
  X(Text, BowlerSide, "")                                                                   \
  X(int, wickerKeeperIndex, 0)                                                              \
  X(int, TargetToChase, 0)                                                                  \
  X(float, RunRate, 0.0f)                                                                   \
  X(float, ReqRunRate, 0.0f)                                                                \
  X(bool, PowerPlay, true)                                                                  \
  X(bool, SlogOvers, false)                                                                 \
  X(int, WideInAOver, 0)                                                                    \
  X(int, DotInAOver, 0)                                                                     \
  X(int, RunsInAOver, 0)                                                                    \
  X(bool, NewOver, false)                                                                   \
  X(bool, InBetweenOvers, false)                                                            \
  X(int, wicketType, 0)                                                                     \
  X(bool, isFreeHit, false)                                                                 \
  X(bool, isFreeHitBall, false)                                                             \
  X(bool, isLineFreeHitBallCompleted, false)                                                \
  X(int, noBallFacedBatsmanId, -1)                                                          \
  X(bool, HattrickBall, false)                                                              \
  X(bool, isJokerCall, false)                                                               \
  X(bool, stumpingAttempted, false)                                                         \
  X(bool, runoutThirdUmpireAppeal, false)                                                   \
  X(int, strikerPartnershipRuns, 0)                                                         \
  X(int, strikerPartnershipBall, 0)                                                         \
  X(int, NonstrikerPartnershipRuns, 0)                                                      \
  X(int, NonstrikerPartnershipBall, 0)                                                      \
  X(bool, canShowPartnerShip, true)                                                         \
  X(bool, isConfidenceLevel, false)                                                         \
  X(int, ConfidenceVal, 0) /* player option behind isConfidenceLevel */                     \
  X(int, BowlingSpeed, 0)                                                                   \
  X(float, BowlingAngle, 0.0f)                                                              \
  X(float, BowlingSwing, 0.0f)                                                              \
  X(int, fielderChangeIndex, 1)                                                             \
  X(int, computerFielderChangeIndex, 0)                                                     \
  X(int, closefieldIndex, 1)                                                                \
  X(int, openfieldIndex, 1)                                                                 \
  X(IntList, FieldersArray, IntList())                                                      \
  X(IntList, FielderArray, IntList(9, 0))                                                   \
  X(int, cameraType, 0)                                                                     \
  X(bool, isAutoplay, false)                                                                \
  X(bool, isFromAutoPlay, false)                                                            \
  X(bool, isAutoPlayed, false)                                                              \
  X(bool, ReplayShowing, false)                                                             \
  X(bool, canShowReplay, false)                                                             \
  X(bool, isQuit, false)                                                                    \
  X(bool, gameCompleted, false)                                                             \
  X(bool, GameIsOnFocus, true)                                                              \
  X(bool, SceneIsLoading, false)                                                            \
  X(bool, InningsCompleted, false)                                                          \
  X(bool, NewInnings, true)                                                                 \
  X(int, TournamentSixes, 0)                                                                \
  X(Text, battingTeamUniform, "")                                                           \
  X(Text, bowlingTeamUniform, "")                                                           \
  /* Streak counters */                                                                     \
  X(int, totalFours, 0)                                                                     \
  X(int, totalSixes, 0)                                                                     \
  X(int, continousBoundaries, 0)                                                            \
  X(int, continousSixes, 0)                                                                 \
  X(int, continousWickets, 0)                                                               \
  /* Online multiplayer mirror of the batting side */                                       \
  X(int, currentMatchScores, 0)                                                             \
  X(int, currentMatchWickets, 0)                                                            \
  X(int, currentMatchBalls, 0)                                                              \
  X(TextList, ballUpdate, TextList(6))                                                      \
  X(Text, username, "")                                                                     \
  X(int, userID, 0)                                                                         \
  /* Tournament progress */                                                                 \
  X(Text, tournamentStr, "")                                                                \
  X(Text, tournamentStatus, "LEAGUE MATCH")                                                 \
  X(int, matchIndex, 0)                                                                     \
  X(int, TournamentStage, 0)                                                                \
  X(Text, quaterFinalList, "")                                                              \
  X(Text, semiFinalList, "")                                                                \
  X(Text, finalList, "")                                                                    \
  X(TextList, WCPointsTable, TextList()) /* one record text per team */                    \
  X(int, WCTournamentStage, 0)                                                              \
  X(Text, WCLeagueData, "")                                                                 \
  X(Text, StoredWCTournamentResult, "")                                                     \
  X(Text, WCTeamWonIndexStr, "")                                                            \
  X(int, WCLeagueMatchIndex, 0)                                                             \
  X(int, WCMyCurrentMatchIndex, 0)                                                          \
  X(IntList, WCSortedPointsTable, IntList()) /* team indices in standing order */           \
  X(TextList, WCMatchDetails, TextList()) /* the fixture list split into fixtures */        \
  X(Text, ZenithIndiaData, "")                                                              \
  X(int, ZenithIndiaLeagueMatchIndex, 0)                                                    \
  X(int, ZenithIndiaMyCurrentMatchIndex, 0)                                                 \
  X(Text, ZenithIndiaTeamWonIndexStr, "")                                                   \
  X(Text, StoredZenithIndiaSeriesResult, "")                                                \
  X(int, ZenithIndiaTournamentStage, 0)                                                     \
  X(TextList, ZenithIndiaPointsTable, TextList())                                           \
  X(IntList, ZenithIndiaSortedPointsTable, IntList())                                       \
  X(TextList, ZenithIndiaMatchDetails, TextList())                                          \
  X(int, GroupMatchID, 0)                                                                   \
  X(int, QualifierMatchID, 0)                                                               \
  X(int, MyTeamStateIndex, 0)                                                               \
  X(int, OppTeamStateIndex, 0)                                                              \
  X(int, currentPageIndex, 0)                                                               \
  /* Fixture tables: a number, '&', then fixtures separated by '|' */                       \
  X(Text, ZenithIndiaSchedule,                                                              \
    "0&0-5|1-8|4-7|5-9|2-3|4-8|1-5|6-7|2-8|3-6|0-9|1-6|2-7|4-5|0-8|6-9|1-4|2-5|3-8|0-4|"    \
    "5-7|1-2|4-9|7-8|0-3|1-9|2-6|3-7|8-9|0-6|1-7|2-4|3-5|6-8|0-7|2-9|1-3|5-6|7-9|3-4|0-2|"  \
    "5-8|3-9|4-6|0-1")                                                                      \
  X(Text, ZenithPakistanSchedule,                                                           \
    "0&0-2|0-1|2-4|3-0|4-2|0-4|1-4|2-1|4-0|1-0|1-2|2-3|3-4|4-1|0-3|1-3|3-1|4-3|2-0|3-2")    \
  X(Text, WCSchedule,                                                                       \
    "0&A!1-2|B!4-9|A!0-11|B!7-14|B!9-5|A!8-2|A!1-3|B!7-6|B!4-5|A!0-3|A!8-10|B!6-15|"        \
    "A!1-11|B!12-14|A!0-8|B!15-9|A!13-10|B!5-6|B!7-12|A!10-11|A!3-8|B!14-6|A!13-11|"        \
    "B!9-7|A!0-10|B!15-5|A!2-11|B!12-9|A!3-10|B!4-7|A!13-2|B!9-14|B!15-12|A!1-0|B!5-7|"     \
    "A!8-11|B!4-15|A!13-0|A!10-2|B!5-12|A!3-11|B!14-4|A!1-10|B!7-15|A!13-8|B!9-6|A!3-2|"    \
    "B!12-4|A!3-13|A!1-8|B!15-14|B!4-6|A!1-13|B!5-14|A!0-2|B!6-12")                         \
  X(TextList, WCGroupDetails,                                                               \
    (TextList{"A", "A", "A", "A", "B", "B", "B", "B", "A", "B", "A", "A", "B", "A", "B",    \
              "B"}))                                                                        \
  /* Super-over ladder */                                                                   \
  X(IntList, LevelCompletedArray, IntList(18, 0))                                           \
  X(int, LevelId, 0)                                                                        \
  X(int, CurrentLevelCompleted, 0)                                                          \
  X(int, totalLevels, 18)                                                                   \
  X(int, LevelFailed, 0)                                                                    \
  /* Chase-the-target ladder */                                                             \
  X(TextList, TargetRangeArray, TextList(6))                                                \
  X(int, CTLevelId, 0)                                                                      \
  X(int, CTSubLevelId, 0)                                                                   \
  X(int, CTLevelCompleted, 0)                                                               \
  X(int, CTSubLevelCompleted, 0)                                                            \
  X(int, CTCurrentPlayingMainLevel, 0)                                                      \
  X(int, CTWonMatch, 0)                                                                     \
  X(IntList, MainLevelCompletedArray, IntList(6, 0))                                        \
  X(IntList, SubLevelCompletedArray, IntList(5, 0))                                         \
  X(IntList, StartRangeArray, IntList(5, 0))                                                \
  X(IntList, EndRangeArray, IntList(5, 0))                                                  \
  /* Economy and progression */                                                             \
  X(int, Coins, 0)                                                                          \
  X(int, earnedCoins, 0)                                                                    \
  X(int, spendCoins, 0)                                                                     \
  X(Long, CoinsAwardTimeDiff, 0)                                                            \
  X(int, XPs, 0)                                                                            \
  X(int, earnedXPs, 0)                                                                      \
  X(int, ArcadeXPs, 0)                                                                      \
  X(int, earnedArcade, 0)                                                                   \
  X(int, tickets, 0)                                                                        \
  X(int, earnedTickets, 0)                                                                  \
  X(int, spendTickets, 0)                                                                   \
  X(int, FreeSpin, 0)                                                                       \
  X(int, weekly_Xps, 0)                                                                     \
  X(int, weekly_EarnedXps, 0)                                                               \
  X(int, weekly_ArcadeXps, 0)                                                               \
  X(int, weekly_EarnedArcadeXps, 0)                                                         \
  X(int, sixMeterCount, 0)                                                                  \
  X(int, powerGrade, 0)                                                                     \
  X(int, controlGrade, 0)                                                                   \
  X(int, agilityGrade, 0)                                                                   \
  X(int, boughtPowerSubGrade, 0)                                                            \
  X(int, earnedPowerSubGrade, 0)                                                            \
  X(int, totalPowerSubGrade, 0)                                                             \
  X(int, boughtControlSubGrade, 0)                                                          \
  X(int, earnedControlSubGrade, 0)                                                          \
  X(int, totalControlSubGrade, 0)                                                           \
  X(int, boughtAgilitySubGrade, 0)                                                          \
  X(int, earnedAgilitySubGrade, 0)                                                          \
  X(int, totalAgilitySubGrade, 0)                                                           \
  X(bool, powerUpgradeTimerStarted, false)                                                  \
  X(bool, controlUpgradeTimerStarted, false)                                                \
  X(bool, agilityUpgradeTimerStarted, false)                                                \
  X(bool, IsQuickPlayFree, false)                                                           \
  X(bool, QPDoubleRewards, false)                                                           \
  X(int, PowerUpPoints, 0)                                                                  \
  X(Long, PointsAwardTimeDiff, 0)                                                           \
  X(Long, UpdateWizardTimeDiff, 0)                                                          \
  X(bool, FirstTimeOpen, false)                                                             \
  X(bool, newUser, false)                                                                   \
  X(bool, CanRetrieveAchievements, false)                                                   \
  /* Player options (ConfidenceVal is above) */                                             \
  X(int, bgMusicVal, 0)                                                                     \
  X(int, ambientVal, 0)                                                                     \
  X(float, menuBgVolume, 1.0f)                                                              \
  X(float, sfxVolume, 1.0f)                                                                 \
  X(int, tutorialToggle, 1)                                                                 \
  /* Screens and navigation */                                                              \
  X(Text, pageName, "")                                                                     \
  X(Text, tempPageName, "")                                                                 \
  X(Text, screenToDisplay, "landingPage")                                                   \
  X(Text, CurrentMenu, "")                                                                  \
  X(Text, menuTitle, "")                                                                    \
  X(Text, pageFrom, "")                                                                     \
  X(Text, CurrentPage, "")                                                                  \
  X(Text, tempCurrentPage, "")                                                              \
  X(Text, currentMenuStr, "")                                                               \
  X(bool, canPressBackBtn, false)                                                           \
  X(bool, tempCanPressBackBtn, false)                                                       \
  X(bool, AndroidBackButtonEnable, false)                                                   \
  X(bool, loadingScreenVisited, true)                                                       \
  X(bool, fromPreloader, false)                                                             \
  X(bool, pushNotiClicked, false)                                                           \
  X(int, PushScreenNumber, 0)                                                               \
  X(Vec3, HIDEPOS, HiddenPositionFor(kDefaultScreenWidth, kDefaultScreenHeight))           \
  X(Vec3, SHOWPOS, Vec3())                                                                  \
  /* Online account and remote settings */                                                  \
  X(Text, PHP_Server_Link, "")                                                              \
  X(int, AppVersionCode, 5)                                                                 \
  X(int, GetUserStatus, 0)                                                                  \
  X(Text, deviceRegistrationID, "")                                                         \
  X(bool, bShowLoginFailedPopup, false)                                                     \
  X(bool, bGooglePlayLoginSuccess, false)                                                   \
  X(Text, profilePlayerName, "Guest")                                                       \
  X(Text, profilePlayerID, "")                                                              \
  X(Text, profileEmailID, "")                                                               \
  X(Text, profilePicURL, "")                                                                \
  X(int, gameTotalPoints, 0)                                                                \
  X(int, gameSyncPoint, 0)                                                                  \
  X(int, totalPoints, 0)                                                                    \
  X(int, updatedVersion, 0)                                                                 \
  X(int, interstitialshowDuration, 12)                                                      \
  X(int, isGreedyGameEnabled, 1)                                                            \
  X(int, greedyRefreshRate, 12)                                                             \
  X(int, zaprEnabled, 0)                                                                    \
  X(int, greedyFloatAdEnabled, 0)                                                           \
  X(int, canShowbannerGround, 0)                                                            \
  X(int, canShowbannerMainmenu, 0)                                                          \
  X(Text, adType, "")                                                                       \
  X(bool, receivedAdEvent, false)                                                           \
  X(bool, isSpinReward2XOn, false)                                                          \
  X(int, SpinReward2X, 2)                                                                   \
  X(Long, Starttime_2X, 0)                                                                  \
  X(bool, isStarttime_FreeEntryOn, false)                                                   \
  X(int, SpinFreeEntry, 2)                                                                  \
  X(Long, Starttime_freeEntry, 0)

// No instance is needed: the data members are static, with one copy for the whole program, so a
// value written in one scene is still there in the next until something overwrites it. Member
// order matters here. The screen constants, HiddenPositionFor and the type aliases must come
// before the field list, because the initializer of a static member sees only names declared above
// it. Pointers from TeamAt point into TeamList, so they must not be kept across a reset, a
// reassignment or growth of that list. While TeamList has its empty default, TeamAt(myTeamIndex)
// gives nullptr, even for index 0.
class CONTROLLER {
 public:
  // Screen size assumed for HIDEPOS until the window (or a tool) reports its own.
  static constexpr float kDefaultScreenWidth = 1280;
  // Goes with the width into the default of HIDEPOS: 1280 and 720 give (1780, -1220, -10).
  // ResetToDefaults evaluates that default again, so after SetScreenSize(1920, 1080) a reset takes
  // HIDEPOS from (2420, -1580, -10) back to the position for 1280 by 720. Both constants are
  // constexpr and so have their values before any run-time initialization starts, which means the
  // set-up order of the static members cannot affect them.
  static constexpr float kDefaultScreenHeight = 720;

  // Preference-key names (constants, never reset).
  static inline const std::string CoinsKey = "userCoins";
  // The quoted text identifies the stored value, not the C++ name. Renaming the constant changes
  // nothing in storage, while changing "userTickets" makes lookups miss whatever was saved under
  // the old text. Nothing in this class ties a key to a field, so the code that loads or saves has
  // to pair this key with the right variable itself.
  static inline const std::string TicketsKey = "userTickets";
  // Resetting the fields is not the same as clearing preferences: ResetToDefaults sets XPs to 0 in
  // memory and does not touch a value stored under this key. A later load from preferences can
  // therefore bring the old number back. The text ends in a singular "XP", unlike the field XPs
  // and the arcade key below, so take the constant rather than typing the text again.
  static inline const std::string XPKey = "userXP";
  // Lacks the "user" prefix of the three keys above, so key texts cannot be built from a common
  // pattern and must come from these constants. The four keys are const strings and could not join
  // the field list as they are, because ResetToDefaults assigns to each listed field and a const
  // string cannot be assigned.
  static inline const std::string ArcadeXPKey = "arcadeXPs";

  // The off-screen parking place of progress dialogs for a screen of this size.
  static engine::Vec3 HiddenPositionFor(float width, float height) {
    // The margin of 500 is added to both dimensions before the height is negated, so x grows with
    // the width and y moves further below zero as the height grows; z stays at -10 for every size.
    // For 1920 by 1080 the result is (2420, -1580, -10). Even a size of 0 by 0 gives (500, -500,
    // -10), so the spot never falls on the origin for sizes of zero or more. The function depends
    // on its arguments alone and reads no field, which matters because the default of HIDEPOS
    // calls it while the static members are still being initialized.
    return {width + 500, -(height + 500), -10};
  }

// Turns X(int, totalWickets, 10) into a static inline int that starts at 10. Because of inline,
// many source files can include this header and still share one variable, with no definition in a
// .cpp file. An entry must split into exactly three macro arguments: round brackets protect the
// commas in IntList(7, 0), but braces do not, which is why the TextList of WCGroupDetails sits in
// an extra pair of brackets. The default must also work on the right of an assignment, since
// ResetToDefaults uses it that way. Type names containing a bare comma need an alias first.
#define CREASE_DECLARE_FIELD(type, name, value) static inline type name = value;
  // Alias the type names used in the field list inside the class.
  using Text = controller_types::Text;
  using Long = controller_types::Long;
  using IntList = controller_types::IntList;
  using TextList = controller_types::TextList;
  using TeamInfoList = controller_types::TeamInfoList;
  using Vec3 = controller_types::Vec3;
  // A new field needs one X entry, and declaration and reset both pick it up. List lines are
  // joined by backslashes, so notes among them must be block comments. IntList(7, 0) is seven
  // zeros and TextList(6) six empty strings; FielderArray starts with nine entries, FieldersArray
  // with none. Some entries must change together: totalLevels and the length of
  // LevelCompletedArray are both 18, and the letters in WCSchedule agree with WCGroupDetails, as
  // in B!4-9, where entries 4 and 9 are both "B". No default reads another field, so entry order
  // does not affect the starting values.
  CREASE_CONTROLLER_FIELDS(CREASE_DECLARE_FIELD)
#undef CREASE_DECLARE_FIELD

  // Puts every field back to its start-up default.
  static void ResetToDefaults();
  // Recomputes HIDEPOS for the real screen size (the window calls this at start-up).
  static void SetScreenSize(float width, float height) { HIDEPOS = HiddenPositionFor(width, height); }

  // Title case: split at each blank, upper-case the first character of every non-empty piece
  // and lower-case the rest; pieces are joined by one blank, and a text ending in a blank
  // keeps one trailing blank.
  static std::string FirstLetterCaps(const std::string& text);
  // TargetToChase = a uniform integer in [StartRange, EndRange) (StartRange when empty).
  static void GetRandomScoreForOppTeam(int StartRange, int EndRange, engine::Random& random);
  // Asks the host to end the application; the host installs the handler.
  static void QuitApp();
  // A plain function pointer, so a free function or a lambda without captures fits, and a handler
  // that needs state must reach it some other way. While it is nullptr, QuitApp writes its log
  // line and returns. QuitApp also returns when the handler does, so callers must be ready for the
  // code after the call to run. One pointer is stored, so installing a second handler replaces the
  // first. Standing outside the field list, it survives ResetToDefaults, and a test that installs
  // its own handler has to put the old one back itself.
  static inline void (*quitHandler)() = nullptr;
};

// The team at that index of CONTROLLER::TeamList, or nullptr for an index outside it.
TeamInfo* TeamAt(int index);

}  // namespace crease
