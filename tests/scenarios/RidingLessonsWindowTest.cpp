// The riding and jumping lessons in a real window under a virtual X server, reached by the kite
// school's road and ridden by the scripted player, checked by region against the same frame with one
// thing taken away: board control's heading marker ahead of the rider and the warning panel once he
// rides off the heading; the carving course's gates on the water; the first jumps' demonstration
// with the pop bar filling and the bottom-left trick button held while the recorded rider loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Cameras/FollowCam.h"
#include "game/Controls/BoardControlWarning.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/TrickSelector.h"
#include "game/Core/GameManager.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/LanguageManager.h"
#include "game/Terrain/BillboardBatchGroup.h"
#include "game/Terrain/WeatherTimeLand.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/Tutorial_BoardControl.h"
#include "game/Tutorials/Tutorial_BoardControl_UI.h"
#include "game/Tutorials/Tutorial_CarvingTurns.h"
#include "game/Tutorials/Tutorial_FirstJumps.h"
#include "game/Types/LessonEvents.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LessonWindowFixture.h"

namespace flowtest {
namespace {

using windowtest::Around;
using windowtest::Box;
using windowtest::ChangedShare;

class RidingLessonWindow : public LessonWindowFixture {
protected:
    // What one object adds to the frame within `in`: what changes without it and not between two
    // shots with it, the game held still meanwhile.
    windowtest::Found InkOf(eng::GameObject& object, Box in) {
        struct Still {
            Still() { eng::Time::SetTimeScale(0.0f); }
            ~Still() { eng::Time::SetTimeScale(1.0f); }
        } still;
        auto with = Shot("lesson_text");
        auto again = Shot("lesson_text_again");
        auto without = ShotWithout(object, "lesson_text_without");
        if (!with || !again || !without) return windowtest::Found{};
        return windowtest::FindChanges(*with, *without, in, again.get());
    }
};

// Kite control is flown from off the sandbank, the view from behind the rider over the open sea with
// the island off to the left: the island's plants draw nothing in it but the bushes on its slopes,
// against the land (one once stood a few metres in front of the camera, a tall green shape over the
// water).
TEST_F(RidingLessonWindow, KiteControlViewHasNoPlantInIt) {
    ToLesson(TutorialType::KiteControl);
    harness->StepSeconds(2.0f);  // the opening view, the wind window's panel up
    std::vector<eng::GameObject*> plants;
    for (BillboardBatchGroup* batch : harness->FindObjectsOfType<BillboardBatchGroup>())
        plants.push_back(&batch->GetGameObject());
    ASSERT_FALSE(plants.empty());
    struct Still {
        Still() { eng::Time::SetTimeScale(0.0f); }
        ~Still() { eng::Time::SetTimeScale(1.0f); }
    } still;
    std::vector<eng::GameObject*> land;
    for (WeatherTimeLand* l : harness->FindObjectsOfType<WeatherTimeLand>())
        land.push_back(&l->GetGameObject());
    ASSERT_FALSE(land.empty());
    auto with = Shot("kite_control_view");
    for (eng::GameObject* p : plants) p->SetActive(false);
    auto without = Shot("kite_control_view_without_plants");
    for (eng::GameObject* l : land) l->SetActive(false);
    auto bare = Shot("kite_control_view_without_land");
    for (eng::GameObject* l : land) l->SetActive(true);
    for (eng::GameObject* p : plants) p->SetActive(true);
    auto again = Shot("kite_control_view_again");
    ASSERT_TRUE(with && without && bare && again);
    int plantPixels = 0;
    for (int x = 0; x < with->Width(); ++x)
        for (int y = 0; y < with->Height(); ++y) {
            const bool plant = windowtest::Changed(with->GetPixel(x, y), without->GetPixel(x, y)) &&
                               !windowtest::Changed(with->GetPixel(x, y), again->GetPixel(x, y));
            const bool overLand = windowtest::Changed(without->GetPixel(x, y), bare->GetPixel(x, y));
            plantPixels += plant && !overLand ? 1 : 0;
        }
    EXPECT_LT(plantPixels, 100) << "plants stand in the lesson's view, off the island's land";
}

// In French, board control's name stands on one line in its box, clear of the pause button.
TEST_F(RidingLessonWindow, FrenchLessonTitleStandsOnOneLine) {
    LanguageManager::SetCurrentLanguage(VzLLanguage::French);
    ToLesson(TutorialType::BoardControl);
    eng::Vector2 at;
    ASSERT_TRUE(FlyFor(
        5.0f, [&] { return harness->GetEngine().GetUI().ElementScreenCentre("BoardControl Title", at); }));
    harness->StepSeconds(0.6f);  // faded in
    eng::GameObject* title = harness->Find("BoardControl Title Text");
    ASSERT_NE(title, nullptr);
    const Box box = BoxOf("BoardControl Title", 0);
    const windowtest::Found ink = InkOf(*title, {box.x0 - 40, box.y0 - 40, box.x1 + 40, box.y1 + 40});
    ASSERT_GT(ink.pixels, 0);
    // "CONTRÔLE DE LA PLANCHE": one line of capitals with an accent is under 32 pixels tall.
    EXPECT_LT(ink.bounds.y1 - ink.bounds.y0, 32) << "the name wraps onto a second line";
    EXPECT_GE(ink.bounds.y0, box.y0);
    EXPECT_LE(ink.bounds.y1, box.y1);
    EXPECT_GE(ink.bounds.x0, box.x0);
    EXPECT_LE(ink.bounds.x1, box.x1);
}

// In French, the first jumps' "your turn" text, the longest a lesson shows, stays above its button.
TEST_F(RidingLessonWindow, FrenchYourTurnTextStaysAboveItsButton) {
    LanguageManager::SetCurrentLanguage(VzLLanguage::French);
    ToLesson(TutorialType::FirstJumps);
    for (const char* button : {"FirstJumps Intro ShowMe", "FirstJumps LoadPop ShowMe",
                               "FirstJumps SendKite ShowMe", "FirstJumps InAir ShowMe"})
        ASSERT_TRUE(TapWhenShown(button, 40.0f)) << button;
    eng::Vector2 at;
    ASSERT_TRUE(FlyFor(60.0f, [&] {
        return harness->GetEngine().GetUI().ElementScreenCentre("FirstJumps YourTurn Ok", at);
    })) << "no turn of the player's";
    harness->StepSeconds(0.6f);  // faded in
    eng::GameObject* text = harness->Find("FirstJumps YourTurn Text");
    ASSERT_NE(text, nullptr);
    const Box panel = BoxOf("FirstJumps YourTurn", 0), button = BoxOf("FirstJumps YourTurn Ok", 0);
    const windowtest::Found ink = InkOf(*text, {panel.x0, panel.y0 - 60, panel.x1, panel.y1 + 20});
    ASSERT_GT(ink.pixels, 0);
    EXPECT_GE(ink.bounds.y0, button.y1) << "the text runs down over its button";
    EXPECT_LE(ink.bounds.y1, panel.y1) << "the text runs out of its panel";
}

// The heading marker stands 100 m off along the heading, out of the view downwind: the flag by the
// rider is drawn pointing at it. Riding hard upwind when the first heading is downwind brings the
// warning panel up over the water.
TEST_F(RidingLessonWindow, BoardControlShowsItsHeadingMarkerAndTheWarningPanel) {
    ToLesson(TutorialType::BoardControl);
    auto* lesson = harness->FindObjectOfType<Tutorial_BoardControl>();
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
    riding = true;
    pilot.Plan().travelSide = -1.0f;
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "never up on the board";
    auto* arrow = harness->FindObjectOfType<QVAOffscreenMarker3D>();
    ASSERT_NE(arrow, nullptr) << "no flag toward the heading marker";
    ASSERT_TRUE(FlyFor(2.0f, [&] { return arrow->pPivot->IsShowing(); })) << "no arrow shown";
    harness->StepSeconds(0.5f);  // faded in
    const eng::Vector3 tip = OnScreen(arrow->pPivot->GetTransform().Position());
    ASSERT_TRUE(Inside(tip, 20)) << "the arrow is off the screen: " << tip.x << "," << tip.y;
    auto ride = Shot("board_control_arrow");
    ASSERT_NE(ride, nullptr);
    auto noArrow = ShotWithout(arrow->GetGameObject(), "board_control_no_arrow");
    ASSERT_NE(noArrow, nullptr);
    EXPECT_GT(ChangedShare(*ride, *noArrow, Around(tip, 6), 40), 0.2f)
        << "no arrow at " << tip.x << "," << tip.y;
    const eng::Vector3 heading =
        lesson->pHeadingObj->GetTransform().Position() - Coordinator()->RiderTransform().Position();
    const eng::Vector3 pointing = arrow->GetTransform().Rotation() * eng::Vector3::Forward();
    EXPECT_GT(eng::Vector3::Dot(pointing, heading.Normalized()), 0.9f)
        << "the arrow points away from the marker";

    // Hard upwind on the downwind heading, past the settling and the time off it the lesson allows.
    pilot.Plan().course = 60.0f;
    auto* ui = harness->FindObjectOfType<Tutorial_BoardControl_UI>();
    ASSERT_NE(ui, nullptr);
    BoardControlWarning& warning = *ui->pWarningPanel;
    ASSERT_TRUE(FlyFor(15.0f, [&] { return warning.pHeadDownwindMessage->IsActiveInHierarchy(); }))
        << "no warning to head downwind";
    harness->StepSeconds(0.5f);  // faded in
    // Read where they are drawn before the shots: taken away for the second, the panel comes back on
    // its own place, from where it may have stood clear of the rider.
    const Box text = BoxOf("BoardControl Warning Downwind Text", 10);
    const Box wholeText = BoxOf("BoardControl Warning Downwind Text", 0);
    const Box picture = BoxOf("BoardControl Warning Downwind Image", 0);
    auto warned = Shot("board_control_warning");
    ASSERT_NE(warned, nullptr);
    auto noWarning = ShotWithout(warning.GetGameObject(), "board_control_no_warning");
    ASSERT_NE(noWarning, nullptr);
    EXPECT_GT(ChangedShare(*warned, *noWarning, text), 0.05f) << "no warning text";

    // Beside the text, clear of it, the picture of the control edging downwind: lit in the toe
    // colour, not a blank box.
    EXPECT_TRUE(picture.x0 >= wholeText.x1 || picture.x1 <= wholeText.x0 || picture.y0 >= wholeText.y1 ||
                picture.y1 <= wholeText.y0)
        << "the picture " << picture.x0 << ".." << picture.x1 << " lies over the text " << wholeText.x0
        << ".." << wholeText.x1;
    const int area = (picture.x1 - picture.x0) * (picture.y1 - picture.y0);
    ASSERT_GT(area, 0);
    const int white = windowtest::Count(
        *warned, picture, [](eng::Color c) { return windowtest::Distance(c, uibuild::cWhite) < 30; });
    const int lit = windowtest::Count(
        *warned, picture, [](eng::Color c) { return windowtest::Distance(c, uibuild::cLagoon) < 40; });
    EXPECT_LT(white, area / 10) << "a white box where the picture should be";
    EXPECT_GT(lit, area / 40) << "no edge lit in the toe colour";
    EXPECT_GT(ChangedShare(*warned, *noWarning, picture), 0.2f) << "no picture drawn";
}

struct Shape {
    const char* name;
    int width, height;
};

class BoardControlFlagWindow : public LessonWindowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    // The screen box of what the camera draws of `objects` (shown and not faded out), cut to the
    // screen; empty when none of it is drawn there.
    Box DrawnBox(const std::vector<eng::GameObject*>& objects) const {
        const eng::Vector2 size = ScreenSize();
        float x0 = size.x, y0 = size.y, x1 = 0.0f, y1 = 0.0f;
        for (const eng::GameObject* object : objects)
            for (const eng::RendererComponent* r :
                 object->GetComponentsInChildren<eng::RendererComponent>()) {
                const std::shared_ptr<eng::Material> m = r->SharedMaterial();
                if (!r->IsEnabled() || !r->GetGameObject().IsActiveInHierarchy() ||
                    (m && m->HasProperty("_Opacity") && m->GetFloat("_Opacity") < 0.05f))
                    continue;
                const eng::Bounds b = r->WorldBounds();
                float rx0 = 1e9f, ry0 = 1e9f, rx1 = -1e9f, ry1 = -1e9f;
                bool inFront = true;
                for (int i = 0; i < 8; ++i) {
                    const eng::Vector3 s =
                        OnScreen({(i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                                  (i & 4) ? b.Max().z : b.Min().z});
                    inFront = inFront && s.z > 0.0f;
                    rx0 = std::min(rx0, s.x);
                    ry0 = std::min(ry0, s.y);
                    rx1 = std::max(rx1, s.x);
                    ry1 = std::max(ry1, s.y);
                }
                // Only what lies on the screen.
                rx0 = std::max(rx0, 0.0f);
                ry0 = std::max(ry0, 0.0f);
                rx1 = std::min(rx1, size.x);
                ry1 = std::min(ry1, size.y);
                if (!inFront || rx1 <= rx0 || ry1 <= ry0) continue;
                x0 = std::min(x0, rx0);
                y0 = std::min(y0, ry0);
                x1 = std::max(x1, rx1);
                y1 = std::max(y1, ry1);
            }
        return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    }
};

// The task says to follow the flag, which swings to each heading: on the left leg's first heading
// (downwind) and its second (upwind), a flag the player sees at a glance (a pole some 40 px tall at
// the least) is drawn by the rider, where he looks, in whatever way the camera looks downwind.
TEST_P(BoardControlFlagWindow, TheFlagStandsByTheRiderOnEachHeading) {
    TurnScreen(GetParam().width, GetParam().height);
    ToLesson(TutorialType::BoardControl);
    auto* lesson = harness->FindObjectOfType<Tutorial_BoardControl>();
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
    riding = true;
    // The scripted player holds the heading the marker gives.
    const auto follow = [&] { SteerAt(lesson->pHeadingObj->GetTransform().Position()); };
    // Whatever the lesson points the way with: its heading marker and the marker aimed at it.
    std::vector<eng::GameObject*> markers{lesson->pHeadingObj.Get()};
    for (QVAOffscreenMarker3D* m : harness->FindObjectsOfType<QVAOffscreenMarker3D>())
        if (m->GetGameObject().GetComponentInParent<Tutorial_BoardControl>())
            markers.push_back(&m->GetGameObject());
    const eng::Vector2 size = ScreenSize();
    for (const float heading :
         {-Tutorial_BoardControl::cDownwindAngle, -Tutorial_BoardControl::cUpwindAngle}) {
        SCOPED_TRACE(heading);
        ASSERT_TRUE(FlyFor(60.0f,
                           [&] {
                               follow();
                               return std::fabs(lesson->CurrentHeading() - heading) < 3.0f;
                           }))
            << "the heading never came: " << lesson->CurrentHeading();
        FlyFor(0.5f, [&] {
            follow();
            return false;
        });
        const eng::Vector3 rider = OnScreen(Coordinator()->RiderTransform().Position());
        auto with = Shot("board_control_flag");
        ASSERT_NE(with, nullptr);
        for (eng::GameObject* m : markers) m->SetActive(false);
        auto without = Shot("board_control_no_flag");
        for (eng::GameObject* m : markers) m->SetActive(true);
        ASSERT_NE(without, nullptr);
        // The markers' drawn box, by the camera: a flag one sees at a glance, standing about the rider
        // (within a third of the screen each way), where the player looks.
        const Box flag = DrawnBox(markers);
        EXPECT_GE(flag.y1 - flag.y0, 40) << "a flag " << flag.y1 - flag.y0 << " px tall by the rider";
        const float midX = 0.5f * static_cast<float>(flag.x0 + flag.x1);
        const float midY = 0.5f * static_cast<float>(flag.y0 + flag.y1);
        EXPECT_TRUE(flag.Valid() && std::fabs(midX - rider.x) < size.x / 3.0f &&
                    std::fabs(midY - rider.y) < size.y / 3.0f)
            << "the flag stands at " << midX << "," << midY << ", the rider at " << rider.x << "," << rider.y;
        EXPECT_GT(ChangedShare(*with, *without, flag, 30), 0.1f)
            << "no flag drawn in its box: " << ChangedShare(*with, *without, flag, 30) << " of " << flag.x0
            << ".." << flag.x1 << "," << flag.y0 << ".." << flag.y1;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardControlFlagWindow,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Upright", 540, 960}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

// Heading out on the first tack, the gates' buoys ahead are drawn on the water where they stand.
TEST_F(RidingLessonWindow, CarvingTurnsShowsItsGatesOnTheWater) {
    ToLesson(TutorialType::CarvingTurns);
    auto* lesson = harness->FindObjectOfType<Tutorial_CarvingTurns>();
    ASSERT_NE(lesson, nullptr);
    for (const char* button : {"Carving Intro ShowMe", "Carving HeelToToe ShowMe", "Carving ToesideA ShowMe",
                               "Carving ToesideB ShowMe", "Carving ToeToHeel ShowMe", "Carving YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    riding = true;
    // Up and out towards the first gates until two buoys are in view clear of the controls on the
    // right.
    std::vector<eng::Vector3> buoys;
    const auto inView = [&] {
        buoys.clear();
        for (const eng::Ref<eng::Collider>& gate : lesson->pTurnColliders)
            for (const eng::RendererComponent* r :
                 gate->GetGameObject().GetComponentsInChildren<eng::RendererComponent>())
                if (const eng::Vector3 s = OnScreen(r->GetGameObject().GetTransform().Position());
                    Inside(s, 40) && s.x < 950.0f)
                    buoys.push_back(s);
        return buoys.size() >= 2;
    };
    ASSERT_TRUE(FlyFor(30.0f, inView)) << "fewer than two buoys in view";
    auto course = Shot("carving_gates");
    ASSERT_NE(course, nullptr);
    auto noCourse = ShotWithout(*lesson->pCourseBoundary, "carving_no_gates");
    ASSERT_NE(noCourse, nullptr);
    for (const eng::Vector3& at : buoys)
        EXPECT_GT(ChangedShare(*course, *noCourse, Around(at, 3), 40), 0.3f)
            << "no buoy drawn at " << at.x << "," << at.y;
}

// The first jump's load plays in the load-and-pop part: the pop bar's fill covers more of the bar
// late in the load than early, each against the same frame without the fill, and the bottom-left
// trick button is drawn in its held colour.
TEST_F(RidingLessonWindow, FirstJumpsDemonstrationFillsThePopBarAndHoldsTheBottomLeftButton) {
    ToLesson(TutorialType::FirstJumps);
    ASSERT_NE(harness->FindObjectOfType<Tutorial_FirstJumps>(), nullptr);
    ASSERT_TRUE(TapWhenShown("FirstJumps Intro ShowMe"));
    ASSERT_TRUE(TapWhenShown("FirstJumps LoadPop ShowMe", 8.0f));
    eng::GameObject* bar = harness->Find("PopBar");
    eng::GameObject* fill = harness->Find("PopBar Fill");
    ASSERT_TRUE(bar && fill);
    const eng::Image* amount = fill->GetComponent<eng::Image>();
    ASSERT_TRUE(FlyFor(5.0f, [&] { return bar->IsActiveInHierarchy() && amount->FillAmount() > 0.1f; }))
        << "the pop bar never showed a load";
    const Box barBox = BoxOf("PopBar", 1);
    const auto filled = [&](const char* name, const char* without) {
        auto with = Shot(name);
        auto bare = ShotWithout(*fill, without);
        return with && bare ? ChangedShare(*with, *bare, barBox, 40) : -1.0f;
    };
    const float early = filled("first_jumps_fill_early", "first_jumps_no_fill_early");
    harness->StepSeconds(0.3f);
    ASSERT_TRUE(bar->IsActiveInHierarchy()) << "the load ended early";
    const float late = filled("first_jumps_fill_late", "first_jumps_no_fill_late");
    EXPECT_GT(late, early + 0.1f) << "the fill covers " << early << " then " << late << " of the bar";

    // The button's left end, clear of its label and of the demonstration's finger over its middle.
    const TrickSelector* jump =
        harness->Find(std::string(cTrickButtonName) + "1")->GetComponent<TrickSelector>();
    ASSERT_NE(jump, nullptr);
    const Box button = BoxOf(std::string(cTrickButtonName) + "1", 0);
    auto held = Shot("first_jumps_button_held");
    ASSERT_NE(held, nullptr);
    const int midY = (button.y0 + button.y1) / 2;
    const eng::Color drawn = windowtest::Mean(*held, button.x0 + 6, midY - 6, button.x0 + 20, midY + 6);
    EXPECT_TRUE(windowtest::Near(drawn, jump->pSelectedColor, 24))
        << "the bottom-left button is not drawn held";
}

}  // namespace
}  // namespace flowtest
