// The kite control lesson from its real template with its canned recording: the let-go times of the two
// steering schemes, the scheme switched mid-lesson, a skip fading the dome, the mini-game counting only the
// live target at full pop-in, and the crash panel shown once a session.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Replay/ReplayManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Tutorials/KiteControlTemplates.h"
#include "game/Tutorials/TutorialTarget.h"
#include "game/Tutorials/Tutorial_KiteControl.h"
#include "game/Tutorials/Tutorial_KiteControl_UI.h"
#include "game/Tutorials/WindWindowDome.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {

using State = KiteControlState;
using Scheme = CustomUserSetting_Options;

class KiteControlLessonTest : public coretest::CoreFixture {
protected:
    static constexpr float cFrame = 0.05f;  // s

    void SetUp() override {
        CoreFixture::SetUp();
        eng::Time::Reset();
        RegisterKiteControlTemplates();
        Profile();
        loop = std::make_unique<eng::Loop>(*mScene);
    }
    void TearDown() override {
        if (lesson) lesson->Cleanup();
        loop.reset();
        eng::Time::Reset();
        CoreFixture::TearDown();
    }
    void Start(Scheme scheme) {
        Pallix::instance()->ControlSettings().SetKiteControlSetting(scheme);
        eng::GameObject* made = eng::Templates::Instantiate(*mScene, cKiteControlTemplate);
        ASSERT_NE(made, nullptr);
        lesson = made->GetComponent<Tutorial_KiteControl>();
        ui = made->GetComponent<Tutorial_KiteControl_UI>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_NE(ui, nullptr);
        auto* replay = mScene->CreateObject("Replay")->AddComponent<ReplayManager>();
        eng::LogCapture log;
        lesson->Initialise(TutorialType::KiteControl, {}, nullptr, nullptr, nullptr, replay, nullptr,
                           nullptr);
        EXPECT_TRUE(lesson->HasDemonstration());  // the canned recording, rewound and held
        Frames(0.6f);                             // past the press guard
        ASSERT_EQ(lesson->State(), State::WindWindow);
    }
    // Frames of the scene with the lesson run as the host runs it, each after the scene's frame.
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += cFrame) {
            loop->RunFrame(cFrame);
            lesson->RunTutorialState();
        }
    }
    template <class Done>
    bool FramesUntil(Done done, float seconds = 30.0f) {
        for (float t = 0.0f; t < seconds; t += cFrame) {
            if (done()) return true;
            Frames(cFrame);
        }
        return done();
    }
    void ShowMe() {
        lesson->ShowMeButtonPressed();
        ASSERT_TRUE(lesson->ShowMeLatched());
    }
    // Watches the cutscenes through to the steering demonstration.
    void ToControlBarA() {
        for (const State next : {State::WindPower, State::TransToFront}) {
            ShowMe();
            ASSERT_TRUE(FramesUntil([&] { return lesson->State() == next; })) << static_cast<int>(next);
        }
        ASSERT_TRUE(FramesUntil([&] { return lesson->State() == State::ControlBarA; }));
        Frames(0.6f);
    }
    // A skip, with the full-screen fade's two ends.
    void Skip() {
        lesson->SkipButtonPressed();
        Frames(cFrame);
        ASSERT_EQ(lesson->State(), State::Skipping);
        UIManager_InGame::FadeOutComplete.Raise();
        UIManager_InGame::FadeInComplete.Raise();
        ASSERT_EQ(lesson->State(), State::YourTurn);
    }
    void ToMiniGame() {
        Skip();
        Frames(0.6f);
        ShowMe();
        Frames(cFrame);
        ASSERT_EQ(lesson->State(), State::Normal);
    }
    TutorialTarget* PoppedInTarget() {
        EXPECT_TRUE(
            FramesUntil([&] { return lesson->LiveTarget() && lesson->LiveTarget()->FullyShown(); }, 1.0f));
        return lesson->LiveTarget();
    }

    std::unique_ptr<eng::Loop> loop;
    Tutorial_KiteControl* lesson = nullptr;
    Tutorial_KiteControl_UI* ui = nullptr;
};

TEST_F(KiteControlLessonTest, EachSchemeLetsGoOfTheDemonstrationAtItsOwnTime) {
    const struct Case {
        Scheme scheme;
        float letGo;  // s of demonstration
        State next;
    } cases[] = {{Scheme::KiteControl_ThumbBar, 12.0f, State::ControlBarB},
                 {Scheme::KiteControl_Accelerometer, 13.0f, State::YourTurn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        Start(c.scheme);
        ToControlBarA();
        const bool bar = c.scheme == Scheme::KiteControl_ThumbBar;
        EXPECT_EQ(ui->ShowingShowControlBarTextPanelA_TouchBar(), bar);
        EXPECT_EQ(ui->ShowingShowControlBarTextPanelA_Device(), !bar);
        ShowMe();
        Frames(cFrame);
        EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
        EXPECT_FALSE(lesson->ReplayPaused());
        Frames(c.letGo - 0.2f);
        EXPECT_EQ(lesson->State(), State::ControlBarA);
        Frames(0.4f);
        EXPECT_EQ(lesson->State(), c.next);
        // The bar's demonstration is held at the let-go; the tilt's is stopped.
        EXPECT_EQ(lesson->TutorialIsPlayingReplay(), bar);
        EXPECT_EQ(lesson->ReplayPaused(), bar);
        if (bar) {
            // Letting go of the bar: 3.5 s of the live kite once shown.
            EXPECT_TRUE(VZLTutorial_UI::PanelIsShowing(ui->pClockFace.Get()));
            Frames(0.6f);
            ShowMe();
            Frames(cFrame);
            // The live kite flies on with the bar let go.
            EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
            EXPECT_TRUE(lesson->ForceNeutralBar());
            Frames(3.35f);
            EXPECT_EQ(lesson->State(), State::ControlBarB);
            Frames(0.3f);
            EXPECT_EQ(lesson->State(), State::YourTurn);
            EXPECT_FALSE(VZLTutorial_UI::PanelIsShowing(ui->pClockFace.Get()));
        }
        EXPECT_EQ(Pallix::instance()->LastTutorialWatched(), TutorialType::KiteControl);
        lesson->Cleanup();
        mScene->Destroy(&lesson->GetGameObject());
        lesson = nullptr;
        Frames(0.0f);
    }
}

TEST_F(KiteControlLessonTest, ASchemeChangeSwapsThePanelOrJumpsToThePlayersTurn) {
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    Start(Scheme::KiteControl_ThumbBar);
    ToControlBarA();
    // The bar's panel showing: the tilt panel takes its place at once, the state stays.
    controls.SetKiteControlSetting(Scheme::KiteControl_Accelerometer);
    lesson->OnControlSettingsChanged(CustomUserSetting::KiteControl);
    EXPECT_EQ(lesson->State(), State::ControlBarA);
    EXPECT_FALSE(ui->ShowingShowControlBarTextPanelA_TouchBar());
    EXPECT_TRUE(ui->ShowingShowControlBarTextPanelA_Device());
    controls.SetKiteControlSetting(Scheme::KiteControl_ThumbBar);
    lesson->OnControlSettingsChanged(CustomUserSetting::KiteControl);
    EXPECT_TRUE(ui->ShowingShowControlBarTextPanelA_TouchBar());

    ShowMe();
    Frames(12.2f);
    ASSERT_EQ(lesson->State(), State::ControlBarB);
    // Another setting changes nothing but the clock digits.
    lesson->OnControlSettingsChanged(CustomUserSetting::BoardControl_KiteThumb);
    EXPECT_EQ(lesson->State(), State::ControlBarB);
    // Tilt while letting go of the bar: the player's turn, clock face and panel gone at once.
    controls.SetKiteControlSetting(Scheme::KiteControl_Accelerometer);
    lesson->OnControlSettingsChanged(CustomUserSetting::KiteControl);
    EXPECT_EQ(lesson->State(), State::YourTurn);
    EXPECT_FALSE(ui->pClockFace->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(ui->pControlBarTextPanelB->GetGameObject().IsActiveSelf());
}

TEST_F(KiteControlLessonTest, ASkipFadesTheDomeDownOnlyOnceItHasBeenFadedUp) {
    const struct Case {
        const char* name;
        bool watchWindWindow;  // show me in the wind window first: the dome fades up
        bool fadesDown;
    } cases[] = {{"skip in the wind window", false, false}, {"skip in the window's power", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Scheme::KiteControl_ThumbBar);
        if (c.watchWindWindow) {
            ShowMe();
            ASSERT_TRUE(FramesUntil([&] { return lesson->State() == State::WindPower; }));
            Frames(0.6f);
        }
        WindWindowDome* dome = lesson->WindowDome();
        ASSERT_NE(dome, nullptr);
        const float before = dome->FadeTimer();
        EXPECT_FLOAT_EQ(before, c.watchWindWindow ? dome->pFadeTime : 0.0f);
        Skip();
        Frames(0.2f);
        EXPECT_EQ(dome->FadeTimer() < before, c.fadesDown);
        lesson->Cleanup();
        mScene->Destroy(&lesson->GetGameObject());
        lesson = nullptr;
        Frames(0.0f);
    }
}

TEST_F(KiteControlLessonTest, OnlyTheLiveTargetAtFullPopInCountsAndTheLastEndsTheLesson) {
    Start(Scheme::KiteControl_ThumbBar);
    ToMiniGame();
    const int count = static_cast<int>(lesson->WindowDome()->Targets().size());
    ASSERT_GE(count, 2);
    const int xpBefore = Pallix::instance()->XP();

    TutorialTarget* first = lesson->LiveTarget();
    ASSERT_NE(first, nullptr);
    TutorialTarget::TutorialTargetHit.Raise(*first);  // still popping in
    EXPECT_EQ(lesson->TargetsHit(), 0);
    ASSERT_EQ(PoppedInTarget(), first);
    TutorialTarget::TutorialTargetHit.Raise(*first);
    EXPECT_EQ(lesson->TargetsHit(), 1);
    eng::Ref<TutorialTarget> hidden = first;
    TutorialTarget* second = PoppedInTarget();
    ASSERT_NE(second, first);
    // The hidden target's own contact counts for nothing, and it goes once hidden.
    if (TutorialTarget* old = hidden.Get()) TutorialTarget::TutorialTargetHit.Raise(*old);
    EXPECT_EQ(lesson->TargetsHit(), 1);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(ui->pTargetsHitPanel->pTargets->Text(), "1");
    EXPECT_EQ(ui->pTargetsHitPanel->pOutOf->Text(), std::to_string(count));

    for (int hit = 1; hit < count; ++hit) {
        EXPECT_EQ(lesson->State(), State::Normal);
        TutorialTarget::TutorialTargetHit.Raise(*PoppedInTarget());
    }
    EXPECT_EQ(lesson->State(), State::End);
    EXPECT_TRUE(lesson->TutorialInEndState());
    EXPECT_EQ(Pallix::instance()->XP() - xpBefore, 25);
    Frames(0.6f);
    ShowMe();
    Frames(cFrame);
    EXPECT_TRUE(lesson->TutorialFinished());
    EXPECT_EQ(lesson->State(), State::None);
}

TEST_F(KiteControlLessonTest, TheCrashPanelShowsOnTheFirstCrashOfTheSessionOnly) {
    Start(Scheme::KiteControl_ThumbBar);
    ToMiniGame();
    QVACanvasGroup* panel = ui->pFailedTextPanel_KiteCollision.Get();
    const struct Step {
        bool panelShown;  // after the crash
    } crashes[] = {{true}, {false}, {false}};
    int panels = 0;
    for (const Step& s : crashes) {
        Frames(0.6f);
        ASSERT_EQ(lesson->State(), State::Normal);
        KiteManager::KiteCollidedWithTerrain.Raise("Water");
        EXPECT_EQ(lesson->State(), State::ResetAfterCollision);
        Frames(cFrame);
        EXPECT_EQ(panel->IsShowing(), s.panelShown);
        if (panel->IsShowing()) {
            ++panels;
            EXPECT_TRUE(lesson->ForceNeutralBar());
            Frames(0.6f);
            EXPECT_EQ(lesson->State(), State::ResetAfterCollision);  // waits for the player
            ShowMe();
            Frames(cFrame);
        }
        EXPECT_EQ(lesson->State(), State::Normal);
        EXPECT_EQ(lesson->TargetsHit(), 0);  // the same target again
        EXPECT_NE(lesson->LiveTarget(), nullptr);
    }
    EXPECT_EQ(panels, 1);
}

}  // namespace
