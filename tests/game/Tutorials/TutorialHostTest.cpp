// The lesson host's passes: while a demonstration plays the recording drives rider and kite, so only
// the lesson runs; during a restart, until the screen is covered, every pass runs as usual.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Types/GameParameters.h"

namespace {

class CountingLesson : public VZLTutorial {
public:
    int runs = 0;
    void RunTutorialState() override { ++runs; }
    void Set(bool playing, bool restarting) {
        mIsPlayingReplay = playing;
        mRestartingTutorial = restarting;
    }
};

class TutorialHostTest : public coretest::CoreFixture {};

TEST_F(TutorialHostTest, APlayingDemonstrationLeavesThePhysicsToTheRecording) {
    eng::Templates::Register("Tests/CountingLesson", [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* obj = scene.CreateObject("CountingLesson", parent);
        obj->AddComponent<CountingLesson>();
        return obj;
    });
    GameParameters& settings = *Profile().GameSettings();
    settings.SetGameMode(GameMode::Tutorial);
    settings.SetTutorial(TutorialType::KiteControl);
    const struct Case {
        const char* name;
        bool playing, restarting;
        bool physicsRuns;
    } cases[] = {{"live ride", false, false, true},
                 {"demonstration playing", true, false, false},
                 {"restart under a playing demonstration", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* obj = mScene->CreateObject("Session");
        auto* coordinator = obj->AddComponent<KiteSurfManager>();
        auto* controls = obj->AddComponent<GameControlsManager>();
        auto* host = obj->AddComponent<TutorialManager>();
        host->pTutorials = {"", "Tests/CountingLesson"};
        host->Initialise({}, coordinator, controls, nullptr, nullptr, nullptr, nullptr);
        auto* lesson = dynamic_cast<CountingLesson*>(host->CurrentTutorial());
        ASSERT_NE(lesson, nullptr);
        lesson->Set(c.playing, c.restarting);
        // A wiped-out rider has the bar forced to neutral by the coordinator's physics step: the
        // step's mark.
        coordinator->mActionState = ActionState::Wipeout;
        for (const UpdateState pass :
             {UpdateState::PhysicsStepPass, UpdateState::FramePass, UpdateState::LateFramePass}) {
            host->UpdateTutorial(pass, 1.0f, {coordinator, controls});
            if (pass == UpdateState::PhysicsStepPass) {
                EXPECT_EQ(coordinator->RiderHoldsBarNeutral(), c.physicsRuns);
            }
        }
        EXPECT_EQ(lesson->runs, 1);  // the frame pass only
        host->Cleanup();
    }
}

}  // namespace
