#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/services/local_services.h"

using namespace engine;

TEST(MainLoopQueue, RunsTasksOnlyWhenPumpedInOrder) {
  MainLoopQueue q;
  std::string trace;
  q.Post([&] { trace += "a"; });
  // The 2 is the number of pumps to let pass, so this task runs on the third: the pumps run 2, 1
  // and 1 tasks.
  q.Post([&] { trace += "late"; }, 2);
  q.Post([&] {
    trace += "b";
    q.Post([&] { trace += "c"; });  // posted while pumping: next pump
  });
  EXPECT_EQ(trace, "");
  EXPECT_EQ(q.Pump(), 2);
  EXPECT_EQ(trace, "ab");
  EXPECT_EQ(q.Pump(), 1);
  EXPECT_EQ(trace, "abc");
  EXPECT_EQ(q.Pump(), 1);
  EXPECT_EQ(trace, "abclate");
  EXPECT_EQ(q.Pending(), 0u);
}

TEST(MainLoopQueue, AThrowingTaskIsLoggedAndTheRestStillRun) {
  MainLoopQueue q;
  int ran = 0;
  q.Post([] { throw std::runtime_error("boom"); });
  q.Post([&] { ++ran; });
  log::Capture cap;
  // The task that threw still counts as run, so the result is 2.
  EXPECT_EQ(q.Pump(), 2);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(cap.Contains("boom"));
}

TEST(MainLoopQueue, PostsFromOtherThreadsRunOnThePumpingThread) {
  MainLoopQueue q;
  std::vector<std::thread::id> ran_on;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i)
    workers.emplace_back([&] {
      // The workers only post. The vector is appended to when the tasks run, which is on the
      // pumping thread, so it needs no lock.
      for (int j = 0; j < 50; ++j) q.Post([&] { ran_on.push_back(std::this_thread::get_id()); });
    });
  // Joining first guarantees that all 4 * 50 = 200 posts are in the queue before the single pump.
  for (auto& w : workers) w.join();
  EXPECT_EQ(q.Pump(), 200);
  for (auto id : ran_on) ASSERT_EQ(id, std::this_thread::get_id());
}

TEST(LocalAds, OutcomesByBehaviourArriveOnlyWhenPumped) {
  struct Case {
    AdBehaviour behaviour;
    bool ready;
    AdResult result;
    bool rewarded;
  };
  const Case cases[] = {
      {AdBehaviour::Completes, true, AdResult::Completed, true},
      {AdBehaviour::Skipped, true, AdResult::Skipped, false},
      {AdBehaviour::Fails, true, AdResult::Failed, false},
      {AdBehaviour::NotReady, false, AdResult::Failed, false},
  };
  for (const auto& c : cases) {
    LocalServices s;
    s.ads.SetBehaviour(AdFormat::Rewarded, "FreeSpin", c.behaviour);
    EXPECT_EQ(s.ads.IsReady(AdFormat::Rewarded, "FreeSpin"), c.ready);
    EXPECT_FALSE(s.ads.IsReady(AdFormat::Rewarded, "EntryFee"));  // default: no video
    std::vector<AdOutcome> got;
    // Show answers even when no ad is ready: that case still gets one outcome, a failure, through
    // the queue.
    s.ads.Show(AdFormat::Rewarded, "FreeSpin", [&](const AdOutcome& o) { got.push_back(o); });
    EXPECT_TRUE(got.empty());
    s.queue.Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].placement, "FreeSpin");
    EXPECT_EQ(got[0].result, c.result);
    EXPECT_EQ(got[0].Rewarded(), c.rewarded);
    EXPECT_FALSE(s.ads.IsShowing());
    s.queue.Pump();
    EXPECT_EQ(got.size(), 1u);  // exactly one outcome
  }
}

TEST(LocalAds, AVideoThatNeverCompletesNeverRewards) {
  LocalServices s;
  s.ads.SetDefault(AdFormat::Rewarded, AdBehaviour::NeverCompletes);
  int rewards = 0, outcomes = 0;
  s.ads.Show(AdFormat::Rewarded, "DailyClaim", [&](const AdOutcome& o) {
    ++outcomes;
    rewards += o.Rewarded();
  });
  // No number of pumps ends this ad, and while it shows the format reports not ready.
  for (int i = 0; i < 1000; ++i) s.queue.Pump();
  EXPECT_EQ(outcomes, 0);
  EXPECT_TRUE(s.ads.IsShowing());
  EXPECT_FALSE(s.ads.IsReady(AdFormat::Rewarded, "DailyClaim"));
  // Another video asked for meanwhile fails; the hanging one still pays nothing.
  AdResult second = AdResult::Completed;
  // This placement would complete on its own, so the failure below can only come from the ad still
  // showing.
  s.ads.SetBehaviour(AdFormat::Rewarded, "FreeSpin", AdBehaviour::Completes);
  log::Capture cap;
  s.ads.Show(AdFormat::Rewarded, "FreeSpin", [&](const AdOutcome& o) { second = o.result; });
  s.queue.Pump();
  EXPECT_EQ(second, AdResult::Failed);
  EXPECT_TRUE(cap.Contains("while another ad shows"));
  // Closing it gives a skip, never a reward.
  s.ads.Dismiss();
  s.queue.Pump();
  EXPECT_EQ(outcomes, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(s.ads.IsShowing());
}

TEST(LocalAds, LatencyAndOrderOfSeveralOutcomes) {
  LocalServices s;
  s.ads.SetDefault(AdFormat::Interstitial, AdBehaviour::Completes);
  s.ads.SetDefault(AdFormat::Rewarded, AdBehaviour::Completes);
  // With a latency of 3 the outcome arrives on the third pump after Show, not on the first.
  s.ads.SetLatency(3);
  std::string trace;
  s.ads.Show(AdFormat::Interstitial, "BetweenOvers", [&](const AdOutcome& o) { trace += o.placement + ";"; });
  s.queue.Pump();
  s.queue.Pump();
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(s.ads.IsShowing());
  s.queue.Pump();
  EXPECT_EQ(trace, "BetweenOvers;");
  // The first ad has finished by now; an overlapping request would fail instead of adding its own
  // completed outcome.
  s.ads.Show(AdFormat::Rewarded, "EntryFee", [&](const AdOutcome& o) { trace += o.placement + ";"; });
  for (int i = 0; i < 3; ++i) s.queue.Pump();
  EXPECT_EQ(trace, "BetweenOvers;EntryFee;");
  ASSERT_EQ(s.ads.Shows().size(), 2u);
  EXPECT_EQ(s.ads.Shows()[1].format, AdFormat::Rewarded);
}

TEST(LocalAds, BehaviourNames) {
  EXPECT_EQ(AdBehaviourFromName("ready"), AdBehaviour::Completes);
  EXPECT_EQ(AdBehaviourFromName("completes"), AdBehaviour::Completes);
  EXPECT_EQ(AdBehaviourFromName("fails"), AdBehaviour::Fails);
  EXPECT_EQ(AdBehaviourFromName("never completes"), AdBehaviour::NeverCompletes);
  EXPECT_EQ(AdBehaviourFromName("not ready"), AdBehaviour::NotReady);
  // An unknown name gives an empty result rather than a default behaviour.
  EXPECT_FALSE(AdBehaviourFromName("sometimes"));
}

TEST(LocalSignIn, SignsInOnThePumpWithTheAccount) {
  LocalServices s;
  PlayerProfile p{"g-1042", "Tamsin Okoro", "https://pics.example/1042.png"};
  s.sign_in.SetAccount(p);
  std::vector<bool> answers;
  s.sign_in.SignIn([&](bool ok) { answers.push_back(ok); });
  // Both callers get an answer from the one pump, so a repeated request is neither dropped nor
  // refused.
  s.sign_in.SignIn([&](bool ok) { answers.push_back(ok); });  // a second tap while waiting
  EXPECT_EQ(s.sign_in.State(), SignInState::SigningIn);
  // The account is already set, but the profile stays empty until the sign-in is complete.
  EXPECT_FALSE(s.sign_in.Profile());
  s.queue.Pump();
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(s.sign_in.Profile(), p);
  s.sign_in.SignOut();
  EXPECT_FALSE(s.sign_in.IsSignedIn());
  EXPECT_FALSE(s.sign_in.Profile());
}

TEST(LocalSignIn, FailuresLeaveThePlayerSignedOut) {
  struct Case {
    const char* name;
    bool failing;
    std::string id;
    bool sign_out_meanwhile;
  };
  const Case cases[] = {{"failing", true, "g-1", false},
                        {"no player id", false, "", false},
                        {"signed out while waiting", false, "g-1", true}};
  for (const auto& c : cases) {
    LocalServices s;
    s.sign_in.SetAccount({c.id, "Name", ""});
    s.sign_in.SetFailing(c.failing);
    // -1 marks a callback that never ran, which a plain false would hide. Converted to int, a
    // refused sign-in gives 0.
    int answer = -1;
    s.sign_in.SignIn([&](bool ok) { answer = ok; });
    // Signing out while the answer is pending must turn it into a failure. The callback still
    // runs, so the caller is not left waiting.
    if (c.sign_out_meanwhile) s.sign_in.SignOut();
    s.queue.Pump();
    EXPECT_EQ(answer, 0) << c.name;
    EXPECT_EQ(s.sign_in.State(), SignInState::SignedOut) << c.name;
  }
}

TEST(LocalClockOffset, SettableOffsetAndSessions) {
  LocalClockOffset clock;
  EXPECT_TRUE(clock.UsingDeviceTime());
  EXPECT_EQ(clock.OffsetSeconds(), 0);
  clock.SetOffset(-3600);
  clock.StartSession();
  EXPECT_FALSE(clock.UsingDeviceTime());
  EXPECT_EQ(clock.OffsetSeconds(), -3600);
  EXPECT_TRUE(clock.InSession());
  clock.EndSession();
  EXPECT_FALSE(clock.InSession());
  EXPECT_EQ(clock.SessionsStarted(), 1);
}

TEST(LocalIntents, TextsWaitWithoutListenerAndReachItOnThePump) {
  LocalServices s;
  // The launch text can be taken at once, while delivered texts wait for a pump. That is why the
  // first TakePending below finds this one and the second finds nothing.
  s.intents.SetLaunchText("open:dailyReward");
  s.intents.Deliver("open:store");
  s.intents.Deliver("");  // carries nothing
  EXPECT_EQ(s.intents.TakePending(), "open:dailyReward");
  EXPECT_FALSE(s.intents.TakePending());  // the second arrives with the pump
  s.queue.Pump();
  EXPECT_EQ(s.intents.TakePending(), "open:store");
  std::vector<std::string> heard;
  // From here texts go to the listener, in the order delivered, and are not kept as pending as
  // well.
  s.intents.SetListener([&](const std::string& t) { heard.push_back(t); });
  s.intents.Deliver("a");
  s.intents.Deliver("b");
  EXPECT_TRUE(heard.empty());
  s.queue.Pump();
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(s.intents.TakePending());
  s.intents.SetPushRegistrationId("reg-77");
  EXPECT_EQ(s.intents.PushRegistrationId(), "reg-77");
}

TEST(LocalAnalytics, RecordsEventsInOrderAndRefusesNamelessOnes) {
  LocalAnalytics a;
  a.LogEvent("level_won", {{"mode", "3"}, {"level", "12"}});
  a.LogEvent("level_lost");
  log::Capture cap;
  // An event without a name is logged and dropped, so the list below still holds two.
  a.LogEvent("", {{"x", "1"}});
  EXPECT_TRUE(cap.Contains("without a name"));
  ASSERT_EQ(a.Events().size(), 2u);
  EXPECT_EQ(a.Events()[0], (AnalyticsEvent{"level_won", {{"mode", "3"}, {"level", "12"}}}));
  EXPECT_EQ(a.Count("level_lost"), 1);
  EXPECT_EQ(a.Count("level_won"), 1);
}
