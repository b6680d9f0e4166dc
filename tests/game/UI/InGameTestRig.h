#pragma once
// The real in-game interface built on an empty scene in a headless harness (its own temporary data
// folder, a fresh profile), at frames of 0.125 s so that half-second timings fall on whole frames.
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/Harness.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/InGameTemplates.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace uitest {

class InGameRig : public ::testing::Test {
protected:
    static constexpr float cFrame = 0.125f;  // s, exact in binary

    void SetUp() override {
        Pallix::ResetSingletonForNewRun();
        Build(cFrame);
        ui->Initialise();
        SetMode(GameMode::Freeride);
        Pallix::instance()->SetBoardOSDOn(true);
    }
    void TearDown() override {
        harness.reset();
        Pallix::ResetSingletonForNewRun();
    }
    // A fresh harness and interface, built as a template builds it (creation after the build).
    void Build(float frameTime) {
        harness = std::make_unique<eng::Harness>(eng::HarnessOptions{{}, 0, frameTime});
        harness->GetScene().BeginBuild();
        ui = BuildInGameInterface(harness->GetScene(), nullptr, InGameBindings{});
        harness->GetScene().EndBuild();
    }
    static void SetMode(GameMode mode) { Pallix::instance()->GameSettings()->SetGameMode(mode); }

    std::unique_ptr<eng::Harness> harness;
    UIManager_InGame* ui = nullptr;
};

}  // namespace uitest
