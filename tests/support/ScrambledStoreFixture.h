#pragma once
// A fresh memory preference store, and the facade set up from the game's own scramble settings.
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/utils/SPlayerPrefs.h"

#include <gtest/gtest.h>

class ScrambledStoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto store = std::make_unique<engine::MemoryPreferences>();
        store_ = store.get();
        engine::Preferences::Install(std::move(store));
        ASSERT_TRUE(SPlayerPrefs::ReloadSettings());
    }
    void TearDown() override { engine::Preferences::Install(nullptr); }

    engine::MemoryPreferences* store_ = nullptr;
};
