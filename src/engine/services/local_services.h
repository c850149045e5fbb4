#pragma once
// Every platform service in its local, controllable form, sharing one main-loop queue: what a
// headless run or a test hands the game. The frame loop pumps `queue` once per frame.
#include "engine/services/analytics.h"
#include "engine/services/clock_offset.h"
#include "engine/services/local_ads.h"
#include "engine/services/local_intents.h"
#include "engine/services/local_sign_in.h"
#include "engine/services/main_loop_queue.h"

namespace engine {

struct LocalServices {
  MainLoopQueue queue;
  LocalAdService ads{queue};
  LocalSignIn sign_in{queue};
  LocalClockOffset clock_offset;
  LocalIntents intents{queue};
  LocalAnalytics analytics;

  LocalServices() = default;
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;
};

}  // namespace engine
