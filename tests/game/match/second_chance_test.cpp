// The second-chance offers: when they are made, what accepting takes back, and that a declined,
// failed or never-ending video leaves the match exactly as it would have been without an offer.
#include <gtest/gtest.h>

#include "apps/score_document.h"
#include "engine/services/local_ads.h"
#include "engine/services/main_loop_queue.h"
#include "match_test_support.h"

namespace {

using crease::CONTROLLER;
using engine::AdBehaviour;
using engine::AdFormat;
using namespace matchtest;

// The queue is declared before the ads because the ad service is built on it, and members are
// constructed in order and destroyed in reverse. Settle pumps several times so that work queued
// during one pump can run in the next.
struct Offers {
  engine::MainLoopQueue queue;
  engine::LocalAdService ads{queue};
  explicit Offers(AdBehaviour behaviour) { ads.SetDefault(AdFormat::Rewarded, behaviour); }
  void Settle() {
    for (int i = 0; i < 5; ++i) queue.Pump();
  }
};

TEST(SecondChance, TheThirdWideIsOfferedOnceAndAcceptingTakesItBack) {
  SetUpMatch(0, 3, false);  // my team bowls
  Offers offers(AdBehaviour::Completes);
  Harness h(&offers.ads);
  // With autoContinue off the match stays at an offer, which lets the test read RVStatus and
  // answer it.
  h.match.autoContinue = false;
  h.PlayAll({Wide(1), Runs(1), Wide(1)});
  EXPECT_EQ(h.match.Model().RVStatus, "");
  h.Play(Runs(2));
  int runsBefore = h.Batting().currentMatchScores, extrasBefore = h.Batting().currentMatchExtras;
  // The text saved before the third wide is what accepting must restore, to the character.
  std::string savedBefore = crease::AutoSave::ReadFile();
  h.Play(Wide(5, true));
  ASSERT_EQ(h.match.Model().RVStatus, "3wides");
  EXPECT_EQ(h.Batting().currentMatchScores, runsBefore + 5);
  h.match.Model().RebowlSelected();
  // The outcome of the video arrives through the queue, so nothing is taken back until it has been
  // pumped.
  offers.Settle();
  EXPECT_EQ(h.Batting().currentMatchScores, runsBefore);
  EXPECT_EQ(h.Batting().currentMatchExtras, extrasBefore);
  EXPECT_EQ(CONTROLLER::WideInAOver, 2);
  EXPECT_EQ(crease::AutoSave::ReadFile(), savedBefore);
  EXPECT_EQ(h.store.GetInt("03wides", 0), 1);
  EXPECT_TRUE(h.match.WaitingForBall());
  h.match.autoContinue = true;
  // The count went back to 2, so the first of these is a third wide again; the offer was used and
  // does not return.
  h.PlayAll({Wide(1), Wide(1)});
  EXPECT_EQ(h.match.Model().RVStatus, "");
}

TEST(SecondChance, AcceptingTheComputersFirstSixRemovesIt) {
  SetUpMatch(0, 3, false);
  Offers offers(AdBehaviour::Completes);
  Harness h(&offers.ads);
  h.match.autoContinue = false;
  h.Play(Runs(6, true));
  ASSERT_EQ(h.match.Model().RVStatus, "aifirstsix");
  h.match.Model().RebowlSelected();
  offers.Settle();
  // The opener at index 0 faced the six, so the runs and the six must go from his card as well as
  // from the team's total.
  const auto& striker = h.Batting().PlayerList[0].BatsmanList;
  EXPECT_EQ(h.Batting().currentMatchScores, 0);
  EXPECT_EQ(striker.RunsScored, 0);
  EXPECT_EQ(striker.Sixes, 0);
  EXPECT_EQ(h.Batting().currentMatchBalls, 0);
  EXPECT_TRUE(h.match.Model().BallList().ballList.empty());
  h.match.autoContinue = true;
  h.match.Pump();
  h.Play(Runs(6, true));  // taken once a match
  EXPECT_EQ(h.match.Model().RVStatus, "");
  EXPECT_EQ(h.Batting().currentMatchScores, 6);
}

// The same innings with a first-wicket offer that is not taken ends as if none was made.
TEST(SecondChance, AnOfferNotTakenLeavesTheMatchAsWithoutIt) {
  // Three early wickets give the first-wicket offer its chance. The 120 balls after them, every
  // third a single, outlast two innings of 30 balls.
  std::vector<crease::BallReportLine> reports = {Runs(1), Out(1), Runs(4, true), Out(3, 2), Runs(0), Out(2)};
  for (int i = 0; i < 120; ++i) reports.push_back(Runs(i % 3 == 0 ? 1 : 0));
  SetUpMatch(0, 1, true);
  Harness plain;
  plain.PlayAll(reports);
  std::string expected = apps::ScoreDocument().dump();

  for (AdBehaviour behaviour : {AdBehaviour::Completes, AdBehaviour::Fails, AdBehaviour::NeverCompletes}) {
    SetUpMatch(0, 1, true);
    Offers offers(behaviour);
    Harness h(&offers.ads);
    // Completes is left unanswered, which is the declined case; Fails and NeverCompletes are
    // accepted but pay nothing out.
    bool accept = behaviour != AdBehaviour::Completes;  // a paid-out accept would re-bowl
    int offered = 0;
    for (const auto& r : reports) {
      if (h.match.Over()) break;
      h.match.autoContinue = false;
      h.Play(r);
      if (!h.match.Model().RVStatus.empty()) {
        ++offered;
        if (accept) h.match.Model().RebowlSelected();
        offers.Settle();
      }
      h.match.autoContinue = true;
      // Turning autoContinue back on before the pump lets the match leave the offer and get ready
      // for the next report.
      h.match.Pump();
    }
    // Without at least one offer the comparison with the plain match would prove nothing.
    EXPECT_GE(offered, 1);
    EXPECT_EQ(apps::ScoreDocument().dump(), expected);
  }
}

}  // namespace
