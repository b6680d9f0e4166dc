/*
 * Steps a fading canvas group and a blinking one through fixed 1/60 s frames and compares the
 * opacity each leaves on its canvas group with values worked out by hand. Each fixture builds an
 * object with its canvas group first, then adds the component between BeginBuild and EndBuild so
 * that its fields are in place when it is created. Calls such as Show and Hide start a fade, and
 * Step then carries it on, so the frame counts in a test are part of what it checks. The expected
 * numbers rest on the default fade time of 0.5 s, which is 30 frames.
 */
#include "game/QVA/QVACanvasGroup.h"

#include <utility>
#include <vector>

#include "QVAFrames.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/QVA/QVABlink.h"

namespace {

class QVACanvasGroupTest : public QVAFrames {
protected:
    // A panel with its canvas group; authored fields are set by `author` before creation.
    template <class F>
    QVACanvasGroup* MakePanel(F author, eng::Transform* parent = nullptr) {
        eng::GameObject* obj = Make("Panel", parent);
        group = obj->AddComponent<eng::CanvasGroup>();
        // The component would otherwise be created with its default fields, and an initial opacity
        // written by `author` would come too late to be applied.
        scene.BeginBuild();
        auto* panel = obj->AddComponent<QVACanvasGroup>();
        author(*panel);
        scene.EndBuild();
        return panel;
    }
    QVACanvasGroup* MakePanel() {
        return MakePanel([](QVACanvasGroup&) {});
    }
    float Opacity() const { return group->Alpha(); }
    bool Active(const QVACanvasGroup* p) const { return p->GetGameObject().IsActiveSelf(); }

    // Points to the canvas group of the panel made last, so a test that makes two panels would
    // read the second through Opacity(). It stays null until MakePanel runs.
    eng::CanvasGroup* group = nullptr;
};

TEST_F(QVACanvasGroupTest, ShowFadesLinearlyOverTheFadeTime) {
    QVACanvasGroup* panel = MakePanel();
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);  // the initial opacity, set at creation
    panel->Show();
    EXPECT_TRUE(panel->IsShowing());  // from the start of the show
    EXPECT_TRUE(panel->IsFading());

    // 1 / 0.5 s = 2 opacity per second: 1/30 a frame.
    float timer = 0.0f;
    // Stops one frame short of the end, because IsFading() turns false on frame 30 and the check
    // inside the loop would fail there.
    for (int frame = 1; frame <= 29; ++frame) {
        Step(1);
        timer += cFrame;
        EXPECT_NEAR(Opacity(), 2.0f * timer, 1e-5f) << "frame " << frame;
        EXPECT_TRUE(panel->IsFading()) << "frame " << frame;
        if (frame == 15) {
            EXPECT_NEAR(Opacity(), 0.5f, 1e-5f);  // half-way after 0.25 s
        }
    }
    Step(1);  // frame 30: 0.5 s
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_FALSE(panel->IsFading());
    EXPECT_FLOAT_EQ(panel->FadeTimer(), 0.5f);
    EXPECT_TRUE(panel->IsShowing());

    panel->Show();  // shown already: nothing restarts
    EXPECT_FALSE(panel->IsFading());
    Step(1);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
}

// Twelve frames up give 12/30 = 0.4, so the way down also takes twelve: after eleven 1/30 is left
// and the object is still on, and the twelfth reaches 0 and switches it off. A hide in mid-fade
// thus takes as long as the show had run, not the full fade time.
TEST_F(QVACanvasGroupTest, HideMidFadeFadesBackAndSwitchesOff) {
    QVACanvasGroup* panel = MakePanel();
    panel->Show();
    Step(12);  // 0.2 s
    EXPECT_NEAR(Opacity(), 0.4f, 1e-5f);
    panel->Hide();
    EXPECT_FALSE(panel->IsShowing());
    Step(1);
    EXPECT_NEAR(Opacity(), 0.4f - 1.0f / 30.0f, 1e-5f);
    Step(10);
    EXPECT_TRUE(Active(panel));
    Step(1);  // 0.2 s after the hide
    EXPECT_NEAR(Opacity(), 0.0f, 1e-5f);
    EXPECT_FALSE(Active(panel));
    EXPECT_FALSE(panel->IsFading());

    panel->Show();  // switches the object on again and fades from where it stopped
    EXPECT_TRUE(Active(panel));
    Step(1);
    EXPECT_NEAR(Opacity(), 1.0f / 30.0f, 1e-5f);
}

TEST_F(QVACanvasGroupTest, ShowImmediateIgnoresAFadeInButCutsAFadeOutShort) {
    QVACanvasGroup* panel = MakePanel();
    panel->Show();
    Step(6);
    // The group counts as showing from the call of Show, so this leaves the fade at 6/30 = 0.2 and
    // still running.
    panel->ShowImmediate();
    EXPECT_NEAR(Opacity(), 0.2f, 1e-5f);
    EXPECT_TRUE(panel->IsFading());
    // With the six frames before, this makes 31, one more than the fade needs, so the hide starts
    // from full opacity and three frames bring it to about 0.9.
    Step(25);
    panel->Hide();
    Step(3);
    ASSERT_LT(Opacity(), 1.0f);
    panel->ShowImmediate();
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_FALSE(panel->IsFading());
    EXPECT_FLOAT_EQ(panel->FadeTimer(), 0.5f);
}

TEST_F(QVACanvasGroupTest, AShowInterruptingAFadeOutGoesOnFromTheCurrentOpacity) {
    QVACanvasGroup* panel = MakePanel();
    panel->ShowImmediate();
    panel->Hide();
    Step(6);  // down to 0.8
    panel->Show();
    Step(1);
    EXPECT_NEAR(Opacity(), 0.8f + 1.0f / 30.0f, 1e-5f);
}

// Hide depends on the group having been shown, while HideImmediate does its work regardless: it
// applies the minimum opacity, turns both input flags off and deactivates the object. The opacity
// of 0.7 is set by hand so that either outcome can be told from the initial 0.
TEST_F(QVACanvasGroupTest, HideImmediateActsOnAHiddenGroupToo) {
    QVACanvasGroup* panel = MakePanel([](QVACanvasGroup& p) {
        p.pUpdateInteractability = true;
        p.pMinOpacity = 0.1f;
    });
    group->SetAlpha(0.7f);
    panel->Hide();  // hidden already: nothing
    EXPECT_FLOAT_EQ(Opacity(), 0.7f);
    EXPECT_TRUE(Active(panel));
    panel->HideImmediate();
    EXPECT_FLOAT_EQ(Opacity(), 0.1f);
    EXPECT_FALSE(Active(panel));
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
}

TEST_F(QVACanvasGroupTest, InteractabilityOnAtTheShowAndOffAtTheEndOfTheFadeOut) {
    QVACanvasGroup* panel = MakePanel([](QVACanvasGroup& p) { p.pUpdateInteractability = true; });
    // Both flags start off so that finding them on after Show proves the component set them.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    panel->Show();
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    Step(31);
    panel->Hide();
    // One frame short of the 30 the fade-out takes: the group still accepts input while it is
    // visibly fading, and loses it on the frame that ends the fade.
    Step(29);
    EXPECT_TRUE(group->Interactable());
    Step(1);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
}

// The initial opacity sets what is drawn, not the shown state. Hide therefore has nothing to undo,
// even after 40 frames, and HideImmediate is the call that clears such a group.
TEST_F(QVACanvasGroupTest, AnInitiallyVisibleGroupIsNotShown) {
    QVACanvasGroup* panel = MakePanel([](QVACanvasGroup& p) { p.pInitialOpacity = 1.0f; });
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_FALSE(panel->IsShowing());
    panel->Hide();
    Step(40);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_TRUE(Active(panel));
    panel->HideImmediate();
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(Active(panel));
}

TEST_F(QVACanvasGroupTest, StayActiveWhenHiddenKeepsTheObjectAtTheMinimum) {
    QVACanvasGroup* panel = MakePanel([](QVACanvasGroup& p) {
        p.pStayActiveWhenHidden = true;
        p.pMinOpacity = 0.25f;
    });
    panel->ShowImmediate();
    panel->Hide();
    // Forty frames are about 0.67 s, past the 0.5 s fade time, so the fade has ended and the
    // opacity rests on the minimum of 0.25 instead of 0.
    Step(40);
    EXPECT_TRUE(Active(panel));
    EXPECT_FLOAT_EQ(Opacity(), 0.25f);
    EXPECT_FALSE(panel->IsFading());
}

// Activating the parent runs the panel's creation, which normally applies the initial opacity of
// 0. A show requested earlier must win over that, or the panel would be invisible while it reports
// that it is showing.
TEST_F(QVACanvasGroupTest, ShowImmediateBeforeTheFirstActivationSurvivesTheCreationStep) {
    eng::GameObject* parent = Make("Screen");
    parent->SetActive(false);
    QVACanvasGroup* panel = MakePanel([](QVACanvasGroup&) {}, &parent->GetTransform());
    panel->ShowImmediate();  // its own object is on; the parent keeps it from being created yet
    parent->SetActive(true);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_TRUE(panel->IsShowing());
}

// The fade speed is 1 divided by the fade time, so zero needs to end as a finished fade and not as
// an infinite or NaN opacity. The change is checked after one frame in both directions.
TEST_F(QVACanvasGroupTest, ZeroFadeTimeJumpsInOneFrame) {
    QVACanvasGroup* panel = MakePanel([](QVACanvasGroup& p) { p.pFadeTime = 0.0f; });
    panel->Show();
    Step(1);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_FALSE(panel->IsFading());
    panel->Hide();
    Step(1);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(Active(panel));
}

// Builds the object by hand because MakePanel would add a canvas group. The 80 frames of fading
// and both calls may leave a single message, and the hide must still end by deactivating the
// object although there is no opacity to change.
TEST_F(QVACanvasGroupTest, WithoutACanvasGroupItLogsOnceAndStillSwitchesTheObject) {
    eng::LogCapture log;
    eng::GameObject* obj = Make("Bare");
    auto* panel = obj->AddComponent<QVACanvasGroup>();
    panel->Show();
    Step(40);
    panel->Hide();
    Step(40);
    EXPECT_FALSE(obj->IsActiveSelf());
    EXPECT_EQ(log.Count("QVACanvasGroup has no canvas group to fade"), 1);
}

class QVABlinkTest : public QVAFrames {
protected:
    QVABlink* MakeBlink(bool smooth) {
        eng::GameObject* obj = Make("Blink");
        group = obj->AddComponent<eng::CanvasGroup>();
        // Neither fully on nor fully off, so a test can tell an opacity the blink has written from
        // one it left alone.
        group->SetAlpha(0.5f);
        scene.BeginBuild();
        auto* blink = obj->AddComponent<QVABlink>();
        blink->pSmoothBlink = smooth;
        blink->pTimeOn = 0.5f;
        blink->pTimeOff = 0.25f;
        scene.EndBuild();
        return blink;
    }
    eng::CanvasGroup* group = nullptr;
};

TEST_F(QVABlinkTest, OnForTheOnTimeAndOffForTheOffTime) {
    QVABlink* blink = MakeBlink(false);
    // Runs of equal opacity: 0.5 s on is 30 frames, 0.25 s off 15 frames, and the frame that resets
    // the timer leaves the opacity as it was; float sums of 1/60 may move an edge by one frame.
    std::vector<std::pair<float, int>> runs;
    // A cycle is about 30 + 15 + 1 = 46 frames, so 200 frames hold four whole cycles, which is
    // where the minimum of eight runs comes from.
    for (int frame = 0; frame < 200; ++frame) {
        Step(1);
        if (runs.empty() || runs.back().first != group->Alpha())
            runs.emplace_back(group->Alpha(), 1);
        else
            ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 8u);
    // The last run is left out because the recording may have stopped in the middle of it.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        if (runs[i].first == 1.0f) {
            EXPECT_GE(runs[i].second, 29) << i;
            EXPECT_LE(runs[i].second, 30) << i;
        } else {
            EXPECT_EQ(runs[i].first, 0.0f) << i;
            EXPECT_GE(runs[i].second, 15) << i;  // off, plus the reset frame
            EXPECT_LE(runs[i].second, 17) << i;
        }
    }
    blink->GetGameObject().SetActive(false);
    blink->GetGameObject().SetActive(true);  // starts over from 0
    Step(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(QVABlinkTest, SmoothBlinkRampsUpAndDown) {
    MakeBlink(true);
    Step(15);  // 0.25 s of 0.5 on
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    Step(15);
    // The timer stands at 36 frames, 0.6 s. The ramp down has used 0.1 of its 0.25 s, so the
    // opacity is 1 - 0.4 = 0.6.
    Step(6);  // 0.6 s: 0.1 s into 0.25 s off
    EXPECT_NEAR(group->Alpha(), 0.6f, 1e-4f);
}

TEST_F(QVABlinkTest, ZeroTimesLeaveTheOpacityAlone) {
    QVABlink* blink = MakeBlink(true);
    // Set after creation, so this also relies on the blink reading its times as it runs. With both
    // at zero there is no cycle to place the timer in, and the opacity stays at the fixture's 0.5.
    blink->pTimeOn = 0.0f;
    blink->pTimeOff = 0.0f;
    Step(10);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
}

}  // namespace
