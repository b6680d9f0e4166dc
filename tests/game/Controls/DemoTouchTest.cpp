// The demonstration finger and its trail, the touch trail any marker can carry, and the board-control
// lesson's hint panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/BoardControlWarning.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/ShowTouch.h"
#include "game/Core/CoreTestSupport.h"
#include "game/Shared/ControlParameters.h"

namespace {

using eng::Vector3;
constexpr const char* cTracer = "Tests/DemoTouchTracer";

// Fixture for the finger and the trail. The template it registers makes an object with a
// RectTransform and no picture, which is enough because the tests look at position, scale and
// count.
class DemoTouchTest : public ::testing::Test {
protected:
    // The clock and the template registry are reached through static calls, not through the scene,
    // so both are set up here for each test and put back in the destructor.
    DemoTouchTest() {
        eng::Time::Reset();
        eng::Templates::Register(cTracer, [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* o = scene.CreateObject("Tracer", parent);
            o->AddComponent<eng::RectTransform>();
            return o;
        });
    }
    // A destructor's body runs before the members are destroyed, so the template is already
    // unregistered when the loop and the scene go.
    ~DemoTouchTest() override {
        eng::Templates::Unregister(cTracer);
        eng::Time::Reset();
    }
    // Makes a new target on every call, so an earlier target never moves under the finger. The
    // height is fixed at 100 because the tests tell placements apart by x alone.
    eng::RectTransform* At(float x) {
        eng::GameObject* o = scene.CreateObject("Target");
        auto* rect = o->AddComponent<eng::RectTransform>();
        rect->SetPosition({x, 100.0f, 0.0f});
        return rect;
    }
    // Builds a finger ready for placing. The template name is assigned inside the
    // BeginBuild/EndBuild bracket and before Initialise, after which the tests expect the tracers
    // to exist.
    ControlBarTouch* Finger() {
        eng::GameObject* o = scene.CreateObject("ControlBarTouch");
        o->AddComponent<eng::RectTransform>();
        o->AddComponent<eng::CanvasGroup>();
        scene.BeginBuild();
        auto* finger = o->AddComponent<ControlBarTouch>();
        finger->pTracerPrefab = cTracer;
        scene.EndBuild();
        finger->Initialise();
        return finger;
    }
    // A template so that it takes the finger's raw pointer as well as whatever handle the tracer
    // list holds; both need just the arrow operator.
    template <class T>
    static float X(const T& tracer) {
        return tracer->GetTransform().Position().x;
    }

    // Declared before the loop, which is constructed with a reference to it; members are destroyed
    // in reverse, so the loop goes first.
    eng::Scene scene;
    eng::Loop loop{scene};
};

// The ages 1, 8, 15 and 22 are 1 + 7k for k = 0 to 3. At placement 10, tracer 0 shows x = 9 and
// tracer 1 shows x = 2, while tracers 2 and 3 have no record that old and sit on the finger at 10.
TEST_F(DemoTouchTest, TheFingersTrailShowsWhereItWasOneEightFifteenAndTwentyTwoPlacementsAgo) {
    ControlBarTouch* finger = Finger();
    const auto& tracers = finger->Tracers();
    ASSERT_EQ(tracers.size(), 4u);
    // The expected scales are 0.8, 0.6, 0.4 and 0.2, so a tracer's index gives both its size and
    // its age.
    for (size_t k = 0; k < 4; ++k)  // largest first
        EXPECT_FLOAT_EQ(tracers[k]->GetTransform().LocalScale().x, 0.8f - 0.2f * static_cast<float>(k)) << k;

    // Placement m puts the finger at x = m; the reset is placement 1.
    finger->ResetBarTouch2D(*At(1.0f));
    for (const auto& t : tracers) EXPECT_FLOAT_EQ(X(t), 1.0f);
    // Tracer 3 first has a record to show at placement 23, where 23 - 1 - 21 = 1. Running on to 40
    // checks it both before and after that point.
    for (int m = 2; m <= 40; ++m) {
        finger->UpdatePosition2D(*At(static_cast<float>(m)));
        EXPECT_FLOAT_EQ(X(finger), static_cast<float>(m));
        for (int k = 0; k < 4; ++k) {
            // Tracer k shows the placement 1 + 7k before the last, or the finger while none is that old.
            const int shown = m - 1 - 7 * k;
            EXPECT_FLOAT_EQ(X(tracers[static_cast<size_t>(k)]), static_cast<float>(shown >= 1 ? shown : m))
                << "placement " << m << ", tracer " << k;
        }
    }
    // A reset collapses the trail onto the finger again.
    finger->ResetBarTouch2D(*At(-5.0f));
    // By now there are 40 records behind the finger. If a reset kept them, the tracers would still
    // show places near x = 39, 32, 25 and 18.
    for (const auto& t : tracers) EXPECT_FLOAT_EQ(X(t), -5.0f);

    finger->Cleanup();
    EXPECT_TRUE(finger->Tracers().empty());
}

TEST_F(DemoTouchTest, WithoutTheBarCameraThe3DPlacementLeavesTheFingerButStillRecords) {
    ControlBarTouch* finger = Finger();
    // Gives the finger a known place, x = 7, far from the node's x = 300, so any move by the 3D
    // placement would show.
    finger->ResetBarTouch2D(*At(7.0f));
    eng::GameObject* node = scene.CreateObject("IdealTouch");
    node->GetTransform().SetPosition({300.0f, 40.0f, 2.0f});
    finger->UpdatePosition3D(node->GetTransform());
    EXPECT_FLOAT_EQ(X(finger), 7.0f);
    finger->UpdatePosition2D(*At(9.0f));
    // The largest tracer shows the 3D placement's record, the finger where it stayed.
    EXPECT_FLOAT_EQ(X(finger->Tracers()[0]), 7.0f);
}

// The name is one the fixture never registers. Initialise must cope with that by leaving the
// tracer list empty, and a placement must still move the finger with no tracers to update.
TEST_F(DemoTouchTest, AMissingTracerTemplateLeavesTheFingerWithoutATrail) {
    eng::GameObject* o = scene.CreateObject("ControlBarTouch");
    o->AddComponent<eng::RectTransform>();
    auto* finger = o->AddComponent<ControlBarTouch>();
    finger->pTracerPrefab = "Tests/NoSuchTracer";
    finger->Initialise();
    EXPECT_TRUE(finger->Tracers().empty());
    finger->UpdatePosition2D(*At(3.0f));
    EXPECT_FLOAT_EQ(X(finger), 3.0f);
}

TEST_F(DemoTouchTest, ATouchTrailAtSixtyFramesASecondCoversTheLastTenFrames) {
    eng::GameObject* o = scene.CreateObject("Marker");
    o->AddComponent<eng::RectTransform>();
    // Initialise is not called for this component: the tracers are read straight after EndBuild,
    // so the template name has to be set inside the bracket.
    scene.BeginBuild();
    auto* trail = o->AddComponent<ShowTouch>();
    trail->pTracerPrefab = cTracer;
    scene.EndBuild();
    const auto& tracers = trail->Tracers();
    ASSERT_EQ(tracers.size(), 10u);
    // Sizes fall in steps of 1/11, from 10/11 for the newest tracer to 1/11 for the oldest, so
    // even the last one keeps some size.
    EXPECT_FLOAT_EQ(tracers.front()->GetTransform().LocalScale().x, 10.0f / 11.0f);
    EXPECT_FLOAT_EQ(tracers.back()->GetTransform().LocalScale().x, 1.0f / 11.0f);
    // Frame f runs with the marker at x = f: tracer k then sits at frame f - 1 - k.
    for (int f = 1; f <= 25; ++f) {
        // The marker moves before the frame runs, so the frame sees the new place. In frame 5
        // tracer 0 is at 4 and tracer 3 at 1, while tracer 4 has nothing to show and stays on the
        // marker at 5. From frame 11 all ten have a record.
        o->GetTransform().SetPosition({static_cast<float>(f), 0.0f, 0.0f});
        loop.RunFrame(1.0f / 60.0f);
        for (int k = 0; k < 10; ++k) {
            const int shown = f - 1 - k;
            EXPECT_FLOAT_EQ(X(tracers[static_cast<size_t>(k)]), static_cast<float>(shown >= 1 ? shown : f))
                << "frame " << f << ", tracer " << k;
        }
    }
}

// Uses the core fixture because the panel's pictures depend on the player's control settings,
// which are reached through Pallix.
class BoardControlWarningTest : public coretest::CoreFixture {};

TEST_F(BoardControlWarningTest, PicturesFollowTheBoardControlAndOneMessageShows) {
    Profile();
    eng::Scene& scene = *mScene;
    eng::GameObject* o = scene.CreateObject("BoardControlWarning");
    o->AddComponent<eng::CanvasGroup>();
    auto* panel = o->AddComponent<BoardControlWarning>();
    panel->pHeadUpwindMessage = scene.CreateObject("Upwind");
    panel->pHeadDownwindMessage = scene.CreateObject("Downwind");
    panel->pHeadUpwindImage = scene.CreateObject("UpwindImage")->AddComponent<eng::Image>();
    panel->pHeadDownwindImage = scene.CreateObject("DownwindImage")->AddComponent<eng::Image>();
    // Sprites told apart by their rectangles.
    auto sprite = [](float id) { return eng::Sprite(nullptr, eng::Rect{id, 0.0f, 1.0f, 1.0f}); };
    // Odd ids are the Up sprites and even ids the Dn ones, so a mix-up of direction or of control
    // gives a different number.
    panel->pButtonUp = sprite(1);
    panel->pButtonDn = sprite(2);
    panel->pSliderUp = sprite(3);
    panel->pSliderDn = sprite(4);
    panel->pTiltUp = sprite(5);
    panel->pTiltDn = sprite(6);

    using Option = CustomUserSetting_Options;
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    // The loop below changes the board setting that goes with the thumb bar, so the kite has to be
    // on the bar for that setting to be the one in force.
    controls.SetKiteControlSetting(Option::KiteControl_ThumbBar);
    struct Case {
        Option board;
        float upwind, downwind;  // the sprite ids shown
    };
    // The upwind picture takes the Dn sprite and the downwind picture the Up one: with the
    // accelerometer, upwind shows 6 (pTiltDn) and downwind shows 5 (pTiltUp).
    for (const Case& c :
         {Case{Option::BoardControl_Accelerometer, 6, 5}, Case{Option::BoardControl_EdgingButtons, 2, 1},
          Case{Option::BoardControl_EdgingSlider, 4, 3}}) {
        controls.SetBoardControlSetting_ThumbBar(c.board);
        panel->SetAppropriateImage();
        EXPECT_EQ(panel->pHeadUpwindImage->GetSprite(), sprite(c.upwind)) << static_cast<int>(c.board);
        EXPECT_EQ(panel->pHeadDownwindImage->GetSprite(), sprite(c.downwind)) << static_cast<int>(c.board);
    }

    panel->ShowImmediate(BoardControlWarningType::HeadUpwind);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_TRUE(panel->pHeadUpwindMessage->IsActiveSelf());
    EXPECT_FALSE(panel->pHeadDownwindMessage->IsActiveSelf());
    panel->HideImmediate();
    // The upwind message was the last one on, so this call has to switch it off as well as switch
    // its own on. IsShowing must be true at once, with no frame run in between.
    panel->Show(BoardControlWarningType::HeadDownwind);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_FALSE(panel->pHeadUpwindMessage->IsActiveSelf());
    EXPECT_TRUE(panel->pHeadDownwindMessage->IsActiveSelf());
}

}  // namespace
