/*
 * Checks how process-wide services are cleared between runs and created for a scene. One test
 * fills the static state (input backend, content root, localization, saved replays, event
 * listeners, the profile) and expects a reset to clear or restore all of it. The others create the
 * services, twice in one scene to show that nothing is doubled, and then follow a pause from a
 * ride manager to the audio manager it was handed.
 */
#include "game/Core/ProcessServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Audio/AudioTemplates.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Challenges/Panel_TrickScore.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVASwipeView.h"
#include "game/Replay/Panel_Replay.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/TutorialTarget.h"
#include "game/Types/LessonEvents.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/TempTree.h"

namespace {

using ProcessServices = coretest::CoreFixture;

TEST_F(ProcessServices, ResetLeavesNothingOfTheLastRun) {
    test::TempTree content;
    eng::ScriptedInput device;
    Pallix* lastProfile = Pallix::instance();
    ASSERT_NE(lastProfile, nullptr);
    // The device is a local of this test, so the static backend pointer must be cleared before the
    // test returns; the reset below does that.
    eng::Input::SetBackend(&device);
    // Read before the override, so that the root restored by the reset can be compared with it.
    const std::string builtIn = eng::Resources::ContentRoot();
    eng::Resources::SetContentRoot(content.Path());
    ASSERT_TRUE(eng::Localization::LoadFromText(
        R"({"languages": [{"name": "English", "enabled": true}], "terms": {"LastRunOnly": {"English": "x"}}})"));
    ReplaySaveLoad::savedReplays.emplace_back();
    // A listener the last run left on a class's static event, in each row that declares them.
    int lastRun = 0;
    // The events differ in type, so each is wrapped in a function that returns its listener count,
    // and one loop can check them all.
    std::vector<std::function<int()>> listened;
    auto leave = [&](auto& event) {
        // The listener takes any arguments, so the same lambda fits every event's signature.
        event.Add(&lastRun, [&lastRun](auto&&...) { ++lastRun; });
        // Holding the event by reference is sound because these are static members, which outlive
        // the list.
        listened.push_back([&event] { return event.Count(); });
    };
    leave(LessonEvents::RestartCurrentTutorial);
    leave(KiteSurfManager::JumpLandedInSuccess);
    leave(BoardManager::BoardCollidedWithTerrain);
    leave(Panel_TrickSelection::RequestLoadForTrick);
    leave(UIManager_OutGame::PlayGameRequested);
    leave(LanguageManager::LanguageChanged);
    leave(Pallix::Initialising);
    leave(QVASwipeView::OnSwipe);
    leave(Panel_Replay::SaveReplayRequested);
    leave(TutorialTarget::TutorialTargetHit);
    leave(Panel_TrickScore::IncludeFinalTrickScore);

    // The last run's scene still holds its profile: only the reset lets the next scene make its own.
    eng::Scene nextRun;
    EXPECT_EQ(Pallix::instance(), lastProfile);
    process_services::Reset();
    Pallix* profile = Pallix::instance();
    ASSERT_NE(profile, nullptr);
    // The scene shows that this is a new profile: the last one belongs to the earlier scene.
    EXPECT_EQ(&profile->GetGameObject().GetScene(), &nextRun);
    EXPECT_EQ(eng::Input::Backend(), nullptr);
    EXPECT_EQ(eng::Resources::ContentRoot(), builtIn);
    eng::LogCapture log;
    // A term that is not found comes back as its own key. If the last run's table were still
    // loaded, this would give "x".
    EXPECT_EQ(eng::Localization::Translate("LastRunOnly"), "LastRunOnly");
    EXPECT_TRUE(ReplaySaveLoad::savedReplays.empty());
    // The index follows the order of the leave calls: event 0 is RestartCurrentTutorial, event 10
    // is IncludeFinalTrickScore.
    for (size_t i = 0; i < listened.size(); ++i) EXPECT_EQ(listened[i](), 0) << "event " << i;
    // Raising one event also proves that the old listener is not called, beyond the count reading
    // 0.
    KiteSurfManager::JumpLandedInSuccess.Raise();
    EXPECT_EQ(lastRun, 0);
}

TEST_F(ProcessServices, CreateMakesEachServiceOnceAndKeepsThemAcrossScenes) {
    RegisterAudioTemplates();
    eng::Scene& scene = *mScene;
    process_services::Create(scene);
    process_services::Create(scene);  // a rebuilt main scene
    ASSERT_NE(Pallix::instance(), nullptr);
    ASSERT_NE(VZLAudioManager::instance(), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Pallix>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<VZLAudioManager>(true).size(), 1u);
    EXPECT_TRUE(scene.IsKeptAcrossScenes(&Pallix::instance()->GetGameObject()));
    // The audio manager may sit below another object, so the kept mark is looked up on the root of
    // its hierarchy.
    EXPECT_TRUE(
        scene.IsKeptAcrossScenes(&VZLAudioManager::instance()->GetTransform().Root().GetGameObject()));
}

// A manager sounds through the audio manager it was given, never one it finds: without one it is
// silent, even with an audio manager in the process.
TEST_F(ProcessServices, AManagerSoundsOnlyThroughTheAudioManagerItWasGiven) {
    RegisterAudioTemplates();
    VZLAudioManager* audio = process_services::Create(*mScene);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio, VZLAudioManager::instance());
    // Both passes share one audio manager, and the resume at the end of each leaves it unpaused
    // for the next.
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "given" : "not given");
        auto* ride = mScene->CreateObject("KiteSurfManager")->AddComponent<KiteSurfManager>();
        if (given) ride->pAudioManager = audio;
        ride->OnPauseGame();
        // The flag doubles as the expected result: the pause reaches the audio manager only when
        // it was given.
        EXPECT_EQ(audio->AudioPaused(), given);
        ride->OnResumeGame();
        EXPECT_FALSE(audio->AudioPaused());
    }
}

}  // namespace
