// 50 seeds of 20-over quick matches at medium difficulty play like T20 cricket. The figures
// are printed with the checks.
#include <gtest/gtest.h>

#include <map>

#include "sim_support.h"

namespace {

// Adds up two sources over fixed seeds, so a failure repeats: runs, wickets and legal balls come
// from the cards, the kinds of ball from the commentary text. The limits apply to the sums over
// all the matches, so a single odd match can pass unnoticed.
TEST(SimStatistics, FiftyTwentyOverMatchesPlayLikeT20) {
  int innings = 0, runs = 0, wickets = 0, legal = 0, fours = 0, sixes = 0, wides = 0, noBalls = 0,
      freeHits = 0, dots = 0;
  std::map<std::string, int> kinds;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    crease::SimOptions o;
    o.overs = 20;
    o.seed = seed;
    o.batFirst = "toss";
    const simtest::Played p = simtest::Play(o);
    // Stops at the first unfinished match, whose short innings would distort the averages.
    ASSERT_TRUE(p.outcome.finished) << p.outcome.error;
    for (const auto& inn : p.doc["innings"]) {
      ++innings;
      runs += inn["runs"].get<int>();
      wickets += inn["wickets"].get<int>();
      legal += inn["balls"].get<int>();
    }
    for (const auto& b : p.outcome.balls) {
      const std::string& c = b.commentary;
      // The capitals matter: four byes are spoken as "4 byes" and do not count as a boundary.
      fours += c.find("FOUR") != std::string::npos;
      sixes += c.find("SIX") != std::string::npos;
      wides += c.find(": wide") != std::string::npos;
      noBalls += c.find(": no-ball") != std::string::npos;
      freeHits += c.find("(free hit)") != std::string::npos;
      // The colon keeps out "no-ball, no run", which is not a dot ball here.
      dots += c.find(": no run") != std::string::npos;
      // "caught behind" must come before "caught", which also matches its text; the break then
      // counts each wicket once.
      for (const char* k : {"bowled", "leg before wicket", "caught behind", "caught", "run out", "stumped"}) {
        if (c.find(std::string("OUT, ") + k) != std::string::npos) {
          ++kinds[k];
          break;
        }
      }
    }
  }
  // The cast comes before the division, which would otherwise drop the fraction.
  const double avgRuns = double(runs) / innings, avgWickets = double(wickets) / innings;
  std::printf("innings %d: runs %.1f, wickets %.2f, legal balls %.1f; per 120 legal balls: fours %.1f, "
              "sixes %.1f, dots %.1f, wides %.1f, no-balls %.1f, free hits %.1f\n",
              innings, avgRuns, avgWickets, double(legal) / innings, 120.0 * fours / legal, 120.0 * sixes / legal,
              120.0 * dots / legal, 120.0 * wides / legal, 120.0 * noBalls / legal, 120.0 * freeHits / legal);
  for (const auto& [k, n] : kinds) std::printf("  %s %d\n", k.c_str(), n);
  EXPECT_GE(avgRuns, 120);
  EXPECT_LE(avgRuns, 220);
  EXPECT_GE(avgWickets, 4);
  EXPECT_LE(avgWickets, 9);
  // T20-like proportions: about 14 fours and 6 sixes, 35 to 50 dots per 120 balls.
  EXPECT_GE(120.0 * fours / legal, 8);
  EXPECT_LE(120.0 * fours / legal, 22);
  EXPECT_GE(120.0 * sixes / legal, 2);
  EXPECT_LE(120.0 * sixes / legal, 12);
  // With 12000 legal balls, for example, 4000 dots give 120 * 4000 / 12000 = 40, inside the
  // limits.
  EXPECT_GE(120.0 * dots / legal, 30);
  EXPECT_LE(120.0 * dots / legal, 60);
  // A kind that never occurred is added by the lookup with a count of 0 and fails the check.
  for (const char* k : {"bowled", "leg before wicket", "caught", "run out", "caught behind", "stumped"})
    EXPECT_GT(kinds[k], 0) << k;
  EXPECT_GT(wides, 0);
  EXPECT_GT(noBalls, 0);
  EXPECT_GT(freeHits, 0);
}

}  // namespace
