#include "game/QVA/QVAMovingPanel.h"

#include "QVAFrames.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/QVA/QVAUIPanel.h"

using eng::Vector3;

namespace {

// Counts the runs of its own virtual Hide, as the screens that override it do.
class CountingSlidePanel : public QVASlidePanel {
public:
    using QVASlidePanel::Hide;
    bool Hide(Vector3 targetPos, bool animate) override {
        ++overrideHides;
        return QVASlidePanel::Hide(targetPos, animate);
    }
    int overrideHides = 0;
};

class QVAMovingPanelTest : public QVAFrames {
protected:
    template <class T = QVAMovingPanel>
    T* MakePanel(const char* name = "Panel") {
        eng::RectTransform* rt = eng::CreateUIElement(scene, name);
        return rt->GetGameObject().AddComponent<T>();
    }
    template <class T = QVASlidePanel>
    T* MakeSlidePanel(const char* name = "Slide") {
        T* p = MakePanel<T>(name);
        p->pOnScreenPosition = Vector3(0.0f, 0.0f, 0.0f);
        p->pOffScreenPosition = Vector3(300.0f, 0.0f, 0.0f);
        p->Hide(false);
        p->GetGameObject().SetActive(true);
        return p;
    }
    static Vector3 Pos(QVAMovingPanel* p) { return p->rectTransform()->AnchoredPosition3D(); }
    static bool Active(const eng::Component* c) { return c->GetGameObject().IsActiveSelf(); }
};

TEST_F(QVAMovingPanelTest, AnimatedShowArrivesInFrameSixtyAndFinishesInTheNext) {
    // The slide takes pSlideTime whatever its length: 300 units at 5 a frame, 30 at 0.5 a frame.
    struct Case {
        float distance, perFrame;
    } cases[] = {{300.0f, 5.0f}, {30.0f, 0.5f}};
    for (const Case& c : cases) {
        QVAMovingPanel* panel = MakePanel();
        panel->rectTransform()->SetAnchoredPosition3D(Vector3(c.distance, 0.0f, 0.0f));
        EXPECT_TRUE(panel->Show(Vector3::Zero(), true));
        EXPECT_TRUE(panel->isAnimating());
        EXPECT_FALSE(panel->animationFinished());
        Step(1);
        EXPECT_NEAR(Pos(panel).x, c.distance - c.perFrame, 1e-4f);
        Step(58);
        EXPECT_NEAR(Pos(panel).x, c.perFrame, 1e-3f);
        EXPECT_FALSE(panel->onShow());
        Step(1);  // frame 60: lands exactly, still sliding
        EXPECT_EQ(Pos(panel), Vector3::Zero());
        EXPECT_TRUE(panel->isAnimating());
        EXPECT_FALSE(panel->onShow());
        EXPECT_FALSE(panel->animationFinished());
        Step(1);  // frame 61: completes
        EXPECT_FALSE(panel->isAnimating());
        EXPECT_TRUE(panel->onShow());
        EXPECT_TRUE(panel->animationFinished());
        EXPECT_FALSE(panel->Show(Vector3::Zero(), true)) << "already on show";
    }
}

TEST_F(QVAMovingPanelTest, ShowDuringAnAnimatedShowChangesNothingButTurnsAHideAround) {
    QVAMovingPanel* panel = MakePanel();
    panel->rectTransform()->SetAnchoredPosition3D(Vector3(300.0f, 0.0f, 0.0f));
    panel->Show(Vector3::Zero(), true);
    Step(10);
    EXPECT_TRUE(panel->Show(Vector3(-500.0f, 0.0f, 0.0f), false));  // ignored, target kept
    Step(51);
    EXPECT_EQ(Pos(panel), Vector3::Zero());
    EXPECT_TRUE(panel->onShow());

    EXPECT_TRUE(panel->Hide(Vector3(600.0f, 0.0f, 0.0f), true));  // onShow until arrival
    Step(30);                                                     // half-way: 300
    EXPECT_NEAR(Pos(panel).x, 300.0f, 1e-3f);
    EXPECT_TRUE(panel->onShow());
    panel->Show(Vector3::Zero(), true);  // turns back with 300 / 1 s
    Step(1);
    EXPECT_NEAR(Pos(panel).x, 295.0f, 1e-3f);
    Step(60);
    EXPECT_TRUE(panel->onShow());
    EXPECT_TRUE(Active(panel));
}

TEST_F(QVAMovingPanelTest, AnImmediateHideEndsAtOnceAsAuthored) {
    struct Case {
        bool destroy, stayActive;
        bool expectAlive, expectActive;
    } cases[] = {
        {true, false, false, false},
        {false, false, true, false},
        {false, true, true, true},
    };
    for (const Case& c : cases) {
        QVAMovingPanel* panel = MakePanel();
        eng::Ref<eng::GameObject> obj(&panel->GetGameObject());
        panel->pDestroyWhenHidden = c.destroy;
        panel->pStayActiveWhenHidden = c.stayActive;
        panel->Show(Vector3::Zero(), false);
        EXPECT_FALSE(panel->Hide(Vector3(400.0f, 0.0f, 0.0f), false));
        EXPECT_TRUE(panel->animationFinished());
        Step(1);
        ASSERT_EQ(static_cast<bool>(obj), c.expectAlive) << c.destroy << c.stayActive;
        if (!c.expectAlive) continue;
        EXPECT_EQ(Active(panel), c.expectActive);
        EXPECT_EQ(Pos(panel), Vector3(400.0f, 0.0f, 0.0f));
    }
}

TEST_F(QVAMovingPanelTest, ShowSwitchesOnAndHideDoesNot) {
    QVAMovingPanel* panel = MakePanel();
    panel->GetGameObject().SetActive(false);
    panel->Hide(Vector3(10.0f, 0.0f, 0.0f), false);
    EXPECT_FALSE(Active(panel));
    panel->Show(Vector3::Zero(), false);
    EXPECT_TRUE(Active(panel));
}

TEST_F(QVAMovingPanelTest, AutoHideCountsFromTheShowCall) {
    CountingSlidePanel* panel = MakeSlidePanel<CountingSlidePanel>();
    panel->pPauseBeforeHiding = true;
    panel->pPauseBeforeHideTime = 3.0f;
    panel->Show(true);
    Step(61);
    EXPECT_TRUE(panel->onShow());
    Step(118);  // frame 179: 2.98 s
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_EQ(panel->overrideHides, 0);
    Step(2);                             // 3 s after the call (a float sum may take the extra frame)
    EXPECT_EQ(panel->overrideHides, 1);  // the auto-hide goes through the virtual Hide
    EXPECT_TRUE(panel->isAnimating());
    Step(61);
    EXPECT_EQ(Pos(panel), panel->pOffScreenPosition);
    EXPECT_FALSE(panel->onShow());
    EXPECT_FALSE(Active(panel));
}

TEST_F(QVAMovingPanelTest, AutoHideFindsNothingToHideWhenNotOnShow) {
    // A manual hide before the pause ends, and a pause shorter than the slide.
    for (bool manualHide : {true, false}) {
        CountingSlidePanel* panel = MakeSlidePanel<CountingSlidePanel>();
        panel->pPauseBeforeHiding = true;
        panel->pPauseBeforeHideTime = manualHide ? 3.0f : 0.5f;
        panel->Show(true);
        if (manualHide) {
            Step(70);
            panel->Hide(true);  // the moving panel's own hide, not the override
            panel->GetGameObject().SetActive(true);
        }
        Step(250);
        EXPECT_EQ(panel->overrideHides, 0) << manualHide;
        EXPECT_EQ(panel->onShow(), !manualHide) << manualHide;  // the short pause leaves it up
    }
}

TEST_F(QVAMovingPanelTest, ZeroSlideTimeLandsInOneFrame) {
    QVASlidePanel* panel = MakeSlidePanel();
    panel->pSlideTime = 0.0f;
    panel->Show(true);
    Step(1);
    EXPECT_EQ(Pos(panel), panel->pOnScreenPosition);
    Step(1);
    EXPECT_TRUE(panel->onShow());
}

class QVAFadeInPlaceTest : public QVAMovingPanelTest {
protected:
    // A slide panel hidden off screen at 300 that fades in place at 0 over the default second.
    QVASlidePanel* MakeFading(bool withGroup = true) {
        QVASlidePanel* p = MakeSlidePanel();
        if (withGroup) group = p->GetGameObject().AddComponent<eng::CanvasGroup>();
        p->pFadeInPlace = true;
        return p;
    }
    // Runs `frames` frames, failing on any frame the panel stands anywhere but `at`.
    void StepAt(QVASlidePanel* p, int frames, Vector3 at) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            ASSERT_EQ(Pos(p), at) << "frame " << i + 1;
        }
    }
    eng::CanvasGroup* group = nullptr;
};

TEST_F(QVAFadeInPlaceTest, ShowsAndHidesByFadingWhereItStands) {
    QVASlidePanel* panel = MakeFading();
    panel->Show(true);
    // On its place and clear from the call on, a sixtieth more opaque each frame.
    EXPECT_EQ(Pos(panel), panel->pOnScreenPosition);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    StepAt(panel, 30, panel->pOnScreenPosition);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(panel->isAnimating());
    EXPECT_FALSE(panel->onShow());
    StepAt(panel, 30, panel->pOnScreenPosition);
    EXPECT_TRUE(panel->onShow());
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    // Out where it stands, on show until clear; then off screen, switched off, at full strength again
    // for whoever shows it next.
    panel->Hide(true);
    StepAt(panel, 45, panel->pOnScreenPosition);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
    EXPECT_TRUE(panel->onShow());
    Step(15);
    EXPECT_FALSE(panel->onShow());
    EXPECT_EQ(Pos(panel), panel->pOffScreenPosition);
    EXPECT_FALSE(Active(panel));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(QVAFadeInPlaceTest, AFadeTurnsRoundWhereItIs) {
    QVASlidePanel* panel = MakeFading();
    panel->Hide(true);  // already hidden: the show after it still starts clear
    panel->Show(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Step(20);  // a third in
    panel->Hide(true);
    Step(5);
    EXPECT_NEAR(group->Alpha(), 15.0f / 60.0f, 1e-4f);
    panel->Show(true);
    Step(45);  // back up from a quarter: full after 45 frames
    EXPECT_TRUE(panel->onShow());
    EXPECT_EQ(Pos(panel), panel->pOnScreenPosition);
    // An immediate hide while fading in: off screen at once, at full strength.
    panel->Hide(false);
    panel->Show(true);
    Step(10);
    panel->Hide(false);
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_EQ(Pos(panel), panel->pOffScreenPosition);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(QVAFadeInPlaceTest, SwitchedToSlidingMidFadeItSlidesAtFullStrength) {
    QVASlidePanel* panel = MakeFading();
    panel->Show(true);
    Step(10);
    panel->pFadeInPlace = false;
    panel->Hide(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Step(30);  // half-way off: 150 of the 300
    EXPECT_NEAR(Pos(panel).x, 150.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(QVAFadeInPlaceTest, WithoutACanvasGroupItStillComesAndGoesInPlaceWithALine) {
    eng::LogCapture log;
    QVASlidePanel* panel = MakeFading(false);
    panel->Show(true);
    StepAt(panel, 60, panel->pOnScreenPosition);
    EXPECT_TRUE(panel->onShow());
    panel->Hide(true);
    StepAt(panel, 59, panel->pOnScreenPosition);
    Step(1);
    EXPECT_EQ(Pos(panel), panel->pOffScreenPosition);
    EXPECT_TRUE(log.Contains("QVAMovingPanel has no canvas group to fade in place"));
}

class QVAUIPanelTest : public QVAMovingPanelTest {
protected:
    QVAUIPanel* MakeGroup() { return Make("Group")->AddComponent<QVAUIPanel>(); }
};

TEST_F(QVAUIPanelTest, ReportsWhenEveryPanelHasArrived) {
    QVAUIPanel* group = MakeGroup();
    QVASlidePanel* a = MakeSlidePanel("A");
    QVASlidePanel* b = MakeSlidePanel("B");
    b->pSlideTime = 0.5f;
    group->pSlidePanels = {a, b};
    group->Show(true);
    EXPECT_FALSE(group->showing());
    Step(31);
    EXPECT_TRUE(b->onShow());
    EXPECT_FALSE(group->showing());
    Step(30);  // a completes in frame 61, after the group (made first) has looked
    EXPECT_FALSE(group->showing());
    Step(1);
    EXPECT_TRUE(group->showing());

    group->Hide(false);  // immediate: completes in the next frame
    EXPECT_FALSE(group->hidden());
    EXPECT_TRUE(group->GetGameObject().IsActiveSelf());
    Step(1);
    EXPECT_TRUE(group->hidden());
    EXPECT_FALSE(group->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Pos(a), a->pOffScreenPosition);
}

TEST_F(QVAUIPanelTest, AnEmptyGroupCompletesAtOnce) {
    QVAUIPanel* group = MakeGroup();
    group->Hide(true);
    EXPECT_TRUE(group->hidden());
    EXPECT_FALSE(group->GetGameObject().IsActiveSelf());
    group->Show(true);
    EXPECT_TRUE(group->showing());
    EXPECT_TRUE(group->GetGameObject().IsActiveSelf());
}

TEST_F(QVAUIPanelTest, ADestroyedPanelInTheListIsSkipped) {
    QVAUIPanel* group = MakeGroup();
    QVASlidePanel* a = MakeSlidePanel("A");
    QVASlidePanel* gone = MakeSlidePanel("Gone");
    group->pSlidePanels = {gone, a};
    scene.DestroyImmediate(&gone->GetGameObject());
    group->Show(false);
    Step(1);
    EXPECT_TRUE(group->showing());
    EXPECT_TRUE(a->onShow());
}

}  // namespace
