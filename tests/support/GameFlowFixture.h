#pragma once
// A booted game for the game-flow tests: the real main scene (or the splash scene first) in a
// headless harness, fresh profile and statics, with helpers that walk the flow from the menus into
// a session and read the managers back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/loc/Localization.h"
#include "engine/loop/Time.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Core/ProcessServices.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayManager.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/StoredUnlocks.h"

namespace flowtest {

// True when a tap at the named element's centre would reach it (shown, nothing over it), without
// tapping.
inline bool TapReaches(eng::UISystem& ui, const std::string& name) {
    eng::Vector2 centre;
    const eng::RectTransform* rt = ui.FindElement(name);
    if (!rt || !ui.ElementScreenCentre(name, centre)) return false;
    const std::vector<eng::RaycastResult> hits = ui.RaycastAll(centre);
    if (hits.empty()) return false;
    for (const eng::Transform* t = &hits.front().gameObject->GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &rt->GetGameObject()) return true;
    return false;
}

class GameFlowFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetStatics(); }
    void TearDown() override {
        harness.reset();
        ResetStatics();
    }
    void ResetStatics() {
        process_services::Reset();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
        menusUnlocked.AfterReset();
    }

    // Boots the main scene directly (or the splash scene first) into a fresh data folder, or into
    // `dataDir` (kept) for a second run of the game on an earlier run's data.
    void Boot(bool withSplash = false, float frameTime = 1.0f / 60.0f, const std::string& dataDir = {}) {
        RegisterTemplates();
        eng::HarnessOptions options;
        options.buildList = {cSplashScene, cMainScene};
        options.firstScene = withSplash ? 0 : 1;
        options.frameTime = frameTime;
        options.contentDir = contentDir;
        harness.reset();  // the last run lets go of its data folder before the next one takes it
        harness = std::make_unique<eng::Harness>(options, dataDir);
        ASSERT_TRUE(harness->Booted());
    }

    GameManager* Game() const { return harness->FindObjectOfType<GameManager>(); }
    GameState State() const { return Game() ? Game()->CurrentGameState() : GameState::None; }
    UIManager_OutGame* Menus() const { return harness->FindObjectOfType<UIManager_OutGame>(); }
    UIManager_InGame* InGameUI() const { return harness->FindObjectOfType<UIManager_InGame>(); }
    Panel_Loading* LoadingScreen() const { return harness->FindObjectOfType<Panel_Loading>(); }
    KiteSurfManager* Coordinator() const { return harness->FindObjectOfType<KiteSurfManager>(); }
    TerrainManager* Terrain() const { return harness->FindObjectOfType<TerrainManager>(); }
    ReplayManager* Recorder() const { return harness->FindObjectOfType<ReplayManager>(); }
    ChallengeManager* Challenges() const { return harness->FindObjectOfType<ChallengeManager>(); }
    TutorialManager* Tutorials() const { return harness->FindObjectOfType<TutorialManager>(); }
    GameControlsManager* Controls() const { return harness->FindObjectOfType<GameControlsManager>(); }
    VZLAudioManager* Audio() const { return VZLAudioManager::instance(); }
    GameParameters& Settings() const { return *Pallix::instance()->GameSettings(); }

    bool StepUntilState(GameState state, int maxFrames = 1200) {
        return harness->StepUntil([&] { return State() == state; }, maxFrames);
    }
    bool Press(const std::string& name) {
        const bool pressed = harness->PressElement(name);
        EXPECT_TRUE(pressed) << name;
        return pressed;
    }
    // A finger down and up in the middle of the screen over two frames.
    void Touch() { harness->TapScreenPoint({640.0f, 300.0f}); }

    // From boot to the menus' home page.
    void ToMenus() {
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
        harness->Step();  // the splash page gives way to the home page
    }
    // Asks the menus for a session of the current settings and builds it up to its play button.
    void BuildSession() {
        UIManager_OutGame::PlayGameRequested.Raise();
        ASSERT_EQ(State(), GameState::GameInitialisation);
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 600));
    }
    // A free ride from the menus to the ride itself, the fly-ins skipped.
    // The stored scheme of the kite by the thumb bar and the board by the edging buttons.
    void StoreThumbBarScheme() {
        ControlParameters& controls = Pallix::instance()->ControlSettings();
        controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
        controls.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_EdgingButtons);
    }
    void RideFreeride() {
        ToMenus();
        Settings().SetGameMode(GameMode::Freeride);
        Settings().SetLocation(::Location::LeMorne);
        BuildSession();
        Game()->HandleLoadingScreenPlayRequest();
        ASSERT_EQ(State(), GameState::InGameFlyIn);
        harness->Step(2);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }

    // Free riding and the challenges open on the home page; a test of a fresh profile turns it off
    // before it boots.
    testprofile::MenusUnlockedAtLoad menusUnlocked;
    std::string contentDir;  // a copy of the content to boot on; empty for the game's own
    std::unique_ptr<eng::Harness> harness;
};

}  // namespace flowtest
