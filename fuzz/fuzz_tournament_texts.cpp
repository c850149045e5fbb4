// The stored tournament texts (stage texts, points tables, ladders) read from whatever bytes
// the store hands back, and the tournament then moved on from them: never a crash, and what
// is written back reads the same again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/modes/group_stage.h"
#include "game/modes/knockout_ladder.h"
#include "game/modes/points_table.h"
#include "game/modes/text_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace crease;
  static const bool quiet = [] {
    engine::log::SetSink([](engine::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  // A points record written back reads as the same record.
  for (const std::string& record : SplitFields(text, '|')) {
    if (auto r = ParsePointsRecord(record)) {
      const std::string once = FormatPointsRecord(*r);
      auto again = ParsePointsRecord(once);
      if (!again || FormatPointsRecord(*again) != once) __builtin_trap();
    }
  }

  CONTROLLER::ResetToDefaults();
  CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
  for (int i = 0; i < 16; ++i) {
    TeamInfo t;
    t.teamName = "T" + std::to_string(i);
    t.teamId = i;
    t.rank = std::to_string(i + 1);
    CONTROLLER::TeamList.push_back(t);
  }
  engine::MemoryStore secure, plain;
  ModeContext context{secure, plain, 1};

  // The text as each stored tournament value, one part per '~'.
  std::vector<std::string> parts = SplitFields(text, '~');
  auto part = [&parts](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  secure.SetString("worldcup", part(0));
  secure.SetString("WCPointsTable", part(1));
  if (auto index = ParseIntField(part(2))) secure.SetInt("WCLeagueMatchIndex", *index);
  GroupStage stage(context, GroupEdition::WorldCup);
  stage.Load();
  stage.ConsumeFixtures();
  stage.ApplyPlayerResult("R");

  for (const char* key : {"wcplayoff", "tour"}) {
    secure.SetString(key, part(3));
    KnockoutLadder ladder = std::string(key) == "tour" ? KnockoutLadder(context)
                                                       : KnockoutLadder(context, GroupEdition::WorldCup);
    ladder.Parse(part(3));
    const std::string once = ladder.Text();
    ladder.Parse(once);
    if (ladder.Text() != once) __builtin_trap();
    if (ladder.Load()) {
      ladder.CheckForTeam();
      ladder.ApplyPlayerResult();
    }
  }
  return 0;
}
