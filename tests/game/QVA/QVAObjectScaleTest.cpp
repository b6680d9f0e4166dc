/*
 * Checks a pop-up scaling effect: Show grows the object from zero past its final size and lets it
 * settle back, Hide shrinks it to zero. The tests step single frames and compare the scale with
 * the frame count each phase should take, alongside the flags that mark the end of a phase. What
 * happens to the object around a phase, such as switching on, switching off or destruction, is
 * chosen by showStart, showEnd and hideEnd, which a test sets before calling Show or Hide.
 */
#include "game/QVA/QVAObjectScale.h"

#include "QVAFrames.h"

using eng::Vector3;

namespace {

Vector3 Uniform(float s) {
    return {s, s, s};
}

class QVAObjectScaleTest : public QVAFrames {
protected:
    // No times or sizes are set, so the numbers in the tests are the component's defaults unless a
    // test overrides them.
    QVAObjectScale* MakePop() {
        eng::GameObject* obj = Make("Target");
        return obj->AddComponent<QVAObjectScale>();
    }
    Vector3 Scale(const QVAObjectScale* s) const { return s->GetTransform().LocalScale(); }
};

TEST_F(QVAObjectScaleTest, PopsToTheMaximumAndBouncesToTheEndScale) {
    QVAObjectScale* pop = MakePop();
    pop->Show();
    EXPECT_EQ(Scale(pop), Uniform(0.0f));
    EXPECT_TRUE(pop->IsShowing());

    // 0 to 1.2 in 0.15 s: 9 frames.
    Step(8);
    EXPECT_FALSE(pop->scaledToMax);
    // Growth is linear: 1.2 x 8 / 9 is about 1.067, already above the final size of 1 but not yet
    // at the maximum.
    EXPECT_NEAR(Scale(pop).x, 1.2f * 8.0f / 9.0f, 1e-5f);
    Step(1);
    EXPECT_EQ(Scale(pop), Uniform(1.2f));
    EXPECT_TRUE(pop->scaledToMax);
    EXPECT_FALSE(pop->scaleUpFinished);

    // 1.2 to 1 in 0.075 s: 4.5 frames, so it settles in the fifth.
    Step(4);
    // Each frame takes off 0.2 / 4.5, so about 1.022 is left after four. The fifth would overshoot
    // and has to stop at exactly 1.
    EXPECT_GT(Scale(pop).x, 1.0f);
    EXPECT_FALSE(pop->scaleUpFinished);
    Step(1);
    EXPECT_EQ(Scale(pop), Uniform(1.0f));
    EXPECT_TRUE(pop->scaleUpFinished);
    EXPECT_FALSE(pop->scaleDnFinished);
    EXPECT_TRUE(pop->scaledToMax);

    pop->Show();  // already showing: no restart
    Step(1);
    EXPECT_EQ(Scale(pop), Uniform(1.0f));
}

TEST_F(QVAObjectScaleTest, HideShrinksAndThenDestroys) {
    QVAObjectScale* pop = MakePop();
    eng::Ref<eng::GameObject> obj(&pop->GetGameObject());
    pop->hideEnd = ObjectScaleEnd::Destroy;
    pop->Show();
    // A whole show needs 9 + 5 = 14 frames, so after 20 the object rests at scale 1.
    Step(20);
    pop->Hide();
    EXPECT_FALSE(pop->scaledToMax);
    EXPECT_FALSE(pop->scaleUpFinished);
    EXPECT_TRUE(pop->IsHiding());
    // 1 to 0 in 0.06 s: 3.6 frames, landing in the fourth, destroyed at that frame's end.
    Step(3);
    // Must hold before the next line reads through `pop`, which dies with its object. About 0.17
    // of the scale is left here.
    ASSERT_TRUE(obj);
    EXPECT_GT(Scale(pop).x, 0.0f);
    Step(1);
    EXPECT_FALSE(obj);
}

TEST_F(QVAObjectScaleTest, HideOfAnObjectNotShowingEndsAtOnce) {
    QVAObjectScale* pop = MakePop();
    eng::Ref<eng::GameObject> obj(&pop->GetGameObject());
    pop->hideEnd = ObjectScaleEnd::Destroy;
    // Nothing was shown, so there is nothing to shrink: the finished flag is set within the call,
    // and the destruction follows by the end of the next frame.
    pop->Hide();
    EXPECT_TRUE(pop->scaleDnFinished);
    Step(1);
    EXPECT_FALSE(obj);
}

TEST_F(QVAObjectScaleTest, ShowDuringAHideStartsAgainFromTheStartScale) {
    QVAObjectScale* pop = MakePop();
    pop->Show();
    Step(20);
    pop->Hide();
    Step(2);
    // About 0.44 is left after two frames of shrinking. Without a remainder, the zero checked
    // after Show would not prove a restart.
    ASSERT_GT(Scale(pop).x, 0.0f);
    pop->Show();
    EXPECT_EQ(Scale(pop), Uniform(0.0f));
    // The full 9 and 5 frames are needed again, as nothing of the first show carries over.
    Step(9);
    EXPECT_TRUE(pop->scaledToMax);
    Step(5);
    EXPECT_TRUE(pop->scaleUpFinished);
    EXPECT_FALSE(pop->scaleDnFinished);
}

TEST_F(QVAObjectScaleTest, SwitchesOnForAShowAndOffAfterAHide) {
    QVAObjectScale* pop = MakePop();
    eng::GameObject& obj = pop->GetGameObject();
    pop->showStart = ObjectScaleStart::SwitchOn;
    pop->hideEnd = ObjectScaleEnd::SwitchOff;
    pop->showEnd = ObjectScaleEnd::ScaleDn;  // acts like Nothing
    obj.SetActive(false);
    pop->Show();
    EXPECT_TRUE(obj.IsActiveSelf());
    Step(14);
    EXPECT_TRUE(pop->scaleUpFinished);
    // Still active after the show has ended, so ScaleDn as showEnd has not started a hide.
    EXPECT_TRUE(obj.IsActiveSelf());
    pop->Hide();
    Step(4);
    EXPECT_FALSE(obj.IsActiveSelf());
    EXPECT_TRUE(pop->scaleDnFinished);
}

TEST_F(QVAObjectScaleTest, WithoutSwitchOnAnInactiveObjectWaits) {
    QVAObjectScale* pop = MakePop();
    pop->GetGameObject().SetActive(false);
    pop->Show();
    Step(30);
    EXPECT_EQ(Scale(pop), Uniform(0.0f));  // no frame step while switched off
    pop->GetGameObject().SetActive(true);
    // The 30 frames spent switched off count for nothing; the show takes its full 14 from here.
    Step(14);
    EXPECT_TRUE(pop->scaleUpFinished);
}

TEST_F(QVAObjectScaleTest, ZeroTimesLandInOneFrameEach) {
    QVAObjectScale* pop = MakePop();
    pop->scaleUpTime = 0.0f;
    pop->bounceTime = 0.0f;
    pop->scaleDnTime = 0.0f;
    pop->Show();
    // Each phase still uses a frame of its own: the first lands on the maximum, the second on the
    // end scale, with no division by the zero times.
    Step(1);
    EXPECT_EQ(Scale(pop), Uniform(1.2f));
    EXPECT_TRUE(pop->scaledToMax);
    Step(1);
    EXPECT_EQ(Scale(pop), Uniform(1.0f));
    EXPECT_TRUE(pop->scaleUpFinished);
    pop->Hide();
    Step(1);
    EXPECT_EQ(Scale(pop), Uniform(0.0f));
    EXPECT_TRUE(pop->scaleDnFinished);
}

}  // namespace
