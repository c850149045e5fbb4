#pragma once
// A clean game state over fresh in-memory preference stores, for the progress tests.
#include <gtest/gtest.h>

#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/persistence/progress_stores.h"

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    crease::CONTROLLER::ResetToDefaults();
    crease::ProgressStores::Install(&secure, &plain);
  }
  void TearDown() override {
    crease::ProgressStores::Install(nullptr, nullptr);
    crease::CONTROLLER::ResetToDefaults();
  }
  engine::MemoryStore secure;
  engine::MemoryStore plain;
};
