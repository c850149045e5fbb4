/*
 * Turns the ground's state into sounds by polling: each frame, Frame compares the ball's outcome,
 * the fielding and the broadcast's signals with heard_, the record of what this ball has already
 * sounded, and plays what is new. The flags are set as their events are handled, so a state
 * lasting many frames sounds once. A new ball clears the record.
 */
#include "game/sound/ground_sounds.h"

#include <cmath>

#include "game/ground/delivery/shot_variables.h"
#include "game/ground/fielding/ground_fielding.h"

namespace crease {

std::string BatSound(const DeliveryOutcome& outcome, const Launch& launch) {
  // The edge is tested first, so an edged stroke gives BatEdge however late it was. Only lateness
  // counts as mistimed: an error of 0.05 s gives BatMistimed, while -0.05 or no timing at all
  // gives Bat.
  if (launch.edgeCatch || launch.slipShot) return "BatEdge";
  if (outcome.timingError && *outcome.timingError >= kMistimedLateness) return "BatMistimed";
  return "Bat";
}

std::string UmpireSignalSound(const std::string& clip) {
  if (clip == "Out" || clip == "Out2_New" || clip == "OutNoBallFreeHit_New") return "UmpireOut";
  if (clip == "NoBallFreeHit_New") return "UmpireNoBall";
  if (clip == "WideBall_New") return "UmpireWide";
  if (clip == "NotOut" || clip == "Crouch_toNotOut_New") return "Beaten";
  return "";
}

GroundSounds::GroundSounds(engine::Audio& audio, engine::FrameLoop& loop, const GroundController& ground,
                           GroundFielding* fielding)
    : audio_(audio), loop_(loop), ground_(ground), fielding_(fielding) {
  system_ = loop_.AddSystem(engine::FramePhase::Late, "ground sounds",
                            [this](const engine::GameClock&) { Frame(); });
}

GroundSounds::~GroundSounds() {
  loop_.RemoveSystem(system_);
  audio_.Stop("Crowd");
}

void GroundSounds::Cheer(float volume) {
  audio_.PlayOneShot("Cheer", volume);
  heard_.cheered = true;
}

void GroundSounds::Frame() {
  // Tried again each frame until Loop returns non-zero, so a sound table loaded late still works.
  if (!crowdStarted_ && audio_.HasSound("Crowd")) crowdStarted_ = audio_.Loop("Crowd") != 0;
  const GroundController& g = ground_;
  const DeliveryOutcome& o = g.outcome();
  BroadcastHook* broadcast = fielding_ ? fielding_->broadcast() : nullptr;
  const size_t signals = broadcast ? broadcast->BallSignals().size() : 0;
  // What a replay shows was heard when the ball was played.
  if (g.replay() && g.replay()->replayMode()) {
    // Counting the signals as heard keeps them from sounding once the replay ends.
    heard_.signals = signals;
    return;
  }
  // A new ball (a ball taken back and bowled again starts later on the ground's clock).
  const double start = g.Now() - g.BallSeconds();
  // The start time should hold still while one ball runs; the tolerance absorbs rounding, and a
  // larger shift marks a ball bowled again under the same number.
  if (o.ball != ball_ || std::fabs(start - ballStart_) > 1e-6) {
    ball_ = o.ball;
    ballStart_ = start;
    heard_ = {};
  }
  if (signals < heard_.signals) heard_.signals = 0;

  if (!heard_.contact && o.met != "nothing") {
    heard_.contact = true;
    if (o.met == "bat") {
      audio_.PlayOneShot(BatSound(o, g.launch));
    } else if (o.met == "pads") {
      audio_.PlayOneShot("Pads");
      if (g.lbwAppeal) Cheer(0.6f);  // the fielders' appeal
    } else if (o.met == "stumps") {
      audio_.PlayOneShot("Bowled");
      audio_.PlayOneShot("Bails");
      Cheer();
    }
  }
  // A stroke played and missed: the ball is past the striker and met nothing.
  if (!heard_.beaten && !heard_.contact && !o.stroke.empty() && o.stroke != kLeaveStroke && !o.wide &&
      g.BallActive() && g.flight.position.z > g.ground().striker->Position().z + 0.3f) {
    heard_.beaten = true;
    audio_.PlayOneShot("Beaten");
  }
  const bool overTheRope = g.boundaryAction == "boundary" ||
                           (fielding_ && fielding_->ballInPlay() && fielding_->fielded().hit().ballOnboundaryLine);
  if (!heard_.boundary && overTheRope) {
    heard_.boundary = true;
    audio_.PlayOneShot("Boundary");
  }
  // Without a broadcast, signals is 0 and the loop never runs, so the null pointer is not read.
  for (; heard_.signals < signals; ++heard_.signals) {
    const std::string sound = UmpireSignalSound(broadcast->BallSignals()[heard_.signals]);
    if (sound.empty()) continue;
    audio_.PlayOneShot(sound);
    // A bowled ball has cheered already, so its Out signal adds only the umpire's call.
    if (sound == "UmpireOut" && !heard_.cheered) Cheer();
  }
  // A wicket no umpire had to give (caught in the deep, run out at the keeper's end).
  if (!heard_.reported && o.reported) {
    heard_.reported = true;
    if (o.report.isWicket && !heard_.cheered) Cheer();
  }
}

}  // namespace crease
