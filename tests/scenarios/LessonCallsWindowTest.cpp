// The lessons' calls and the labels they pin over the world, drawn by the real renderer at the shapes
// a player holds the window (upright 540 x 960, near square 600 x 700, landscape 1280 x 720) in English
// and the longest languages, each reached by the player's taps and rides: board control's two calls to
// edge, kite control's power labels over the wind window, body dragging's clock digits while the dives
// are shown, and changing direction's rides out, which name the line the arrow points to. Each text
// stands whole inside the screen and is drawn there. A lesson's card and its title name it alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardControlWarning.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/Tutorial_BoardControl.h"
#include "game/Tutorials/Tutorial_BoardControl_UI.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LessonWindowFixture.h"
#include "tests/support/TextFit.h"
#include "tools/turnpilot/TurnPilot.h"

namespace flowtest {
namespace {

using windowtest::Box;

struct CallShape {
    const char* name;
    int width, height;  // pixels
};
const CallShape cCallShapes[] = {{"Upright", 540, 960}, {"NearSquare", 600, 700}, {"Landscape", 1280, 720}};
const VzLLanguage cCallLanguages[] = {VzLLanguage::English, VzLLanguage::French, VzLLanguage::German,
                                      VzLLanguage::Polish};

struct CallCase {
    CallShape shape;
    VzLLanguage language;
};
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.shape.name << " " << LanguageManager::StringForLanguage(c.language);
}

// The words changing direction's rides out are checked by: the sides, and the line to make for named
// as the far one at the end of the course.
struct RideOutWords {
    VzLLanguage language;
    const char *right, *left, *far;
};
const RideOutWords cRideOutWords[] = {
    {VzLLanguage::English, "right", "left", "far"},
    {VzLLanguage::French, "droite", "gauche", "tout au bout"},
    {VzLLanguage::German, "rechts", "links", "ganz am Ende"},
    {VzLLanguage::Polish, "praw", "lew", "na samym końcu"},
};

class LessonCallsWindow : public LessonWindowFixture, public ::testing::WithParamInterface<CallCase> {
protected:
    void Fly() override {
        if (!steering) return LessonWindowFixture::Fly();
        hands.Frame(*harness);
        harness->Step();
    }
    // Where the part of `line` nearest the view is drawn; z <= 0 when all of it is behind the view.
    bool InView(const eng::GameObject& line) const {
        const eng::Collider* rope = line.GetComponent<eng::Collider>();
        if (!rope) return false;
        const eng::Bounds b = rope->WorldBounds();
        for (float along : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            if (Inside(OnScreen({b.center.x, 0.0f, b.Min().z + along * b.Size().z}), 0)) return true;
        return false;
    }
    // The ride-out panel `text` names the side `target`'s line is on as the screen shows it, and
    // names it the far line when `other`, the line just ridden through, stands in view.
    void ExpectRideOutWords(const std::string& text, const eng::GameObject& target,
                            const eng::GameObject& other) {
        SCOPED_TRACE(text);
        const RideOutWords* words = nullptr;
        for (const RideOutWords& w : cRideOutWords)
            if (w.language == GetParam().language) words = &w;
        ASSERT_NE(words, nullptr);
        const eng::GameObject* panel = harness->Find(text);
        ASSERT_NE(panel, nullptr) << "not shown";
        const std::string said = panel->GetComponent<eng::Label>()->Text();
        const float rider = OnScreen(Coordinator()->RiderTransform().Position()).x;
        const eng::Vector3 line = OnScreen(target.GetTransform().Position());
        ASSERT_GT(line.z, 0.0f) << "the line is behind the view";
        const bool right = line.x > rider;
        EXPECT_NE(said.find(right ? words->right : words->left), std::string::npos)
            << "the line is on the " << (right ? "right" : "left") << ": " << said;
        EXPECT_EQ(said.find(right ? words->left : words->right), std::string::npos) << said;
        if (InView(other)) {
            EXPECT_NE(said.find(words->far), std::string::npos)
                << "a line in view is not the one to make for, and the words do not say so: " << said;
        }
    }
    // Out toward `side` through the line at its middle, the turn once through, and back to the line's
    // white one; true once the lesson moves on.
    bool RideTack(const Tutorial_ChangingDirection& lesson, float side) {
        const eng::GameObject* line = side > 0.0f ? lesson.FinishLineRight() : lesson.FinishLineLeft();
        const eng::Collider* rope = line ? line->GetComponent<eng::Collider>() : nullptr;
        if (!rope) return false;
        const float middle = rope->WorldBounds().center.z;
        hands = turnpilot::TurnPilot();
        hands.side = side;
        steering = true;
        bool turned = false;
        const bool done = FlyFor(90.0f, [&] {
            const eng::Vector3 rider = Coordinator()->RiderTransform().Position();
            hands.course = std::clamp(std::atan2(rider.z - middle, 30.0f) * 57.29578f, -25.0f, 10.0f);
            if ((side > 0.0f ? lesson.GoneThroughRight() : lesson.GoneThroughLeft()) && !turned) {
                hands.Turn(turnpilot::TurnStyle::EdgeThenDive, turnpilot::Hands{});
                turned = true;
            }
            return lesson.State() != ChangingDirectionState::Normal;
        });
        steering = false;
        return done;
    }
    void SetUp() override {
        LessonWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LanguageManager::SetCurrentLanguage(GetParam().language);
        TurnScreen(GetParam().shape.width, GetParam().shape.height);
    }
    // The named text as it shows now, the world held still: its box inside the screen, and what it
    // draws (the frame against the same frame without it) there and clear of the screen's edges.
    void ExpectWhole(const std::string& name) {
        SCOPED_TRACE(name);
        eng::GameObject* text = harness->Find(name);
        ASSERT_NE(text, nullptr) << "not shown";
        const eng::Vector2 screen = ScreenSize();
        const eng::Rect r = eng::RectTransform::Of(*text)->ScreenRect();
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= screen.x && r.y + r.height <= screen.y)
            << "its box reaches out of the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height
            << " on " << screen.x << "x" << screen.y;
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot("call");
        auto again = Shot("call_again");
        auto without = ShotWithout(*text, "call_without");
        eng::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(with && again && without);
        const Box all{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
        const windowtest::Found ink = windowtest::FindChanges(*with, *without, all, again.get());
        ASSERT_GT(ink.pixels, 30) << "nothing drawn";
        EXPECT_TRUE(ink.bounds.x0 > 0 && ink.bounds.y0 > 0 && ink.bounds.x1 < all.x1 &&
                    ink.bounds.y1 < all.y1)
            << "drawn against the screen's edge: " << ink.bounds.x0 << ".." << ink.bounds.x1 << " x "
            << ink.bounds.y0 << ".." << ink.bounds.y1;
    }

    turnpilot::TurnPilot hands;  // the player's hands through a tack, while `steering`
    bool steering = false;
};

// Off the heading on the first, downwind one, the call to head downwind; along it until the heading
// turns upwind, then off it downwind, the call to head upwind.
TEST_P(LessonCallsWindow, BoardControlsCallsToEdgeStandWhole) {
    ASSERT_NO_FATAL_FAILURE(ToLesson(TutorialType::BoardControl));
    auto* lesson = harness->FindObjectOfType<Tutorial_BoardControl>();
    auto* ui = harness->FindObjectOfType<Tutorial_BoardControl_UI>();
    ASSERT_TRUE(lesson && ui && ui->pWarningPanel);
    BoardControlWarning& warning = *ui->pWarningPanel;
    ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
    riding = true;
    pilot.Plan().travelSide = -1.0f;
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "never up on the board";
    ASSERT_TRUE(lesson->HeadDownwind());
    pilot.Plan().course = 60.0f;  // hard upwind
    ASSERT_TRUE(FlyFor(15.0f, [&] { return warning.pHeadDownwindMessage->IsActiveInHierarchy(); }))
        << "no call to head downwind";
    FlyFor(0.5f);  // faded in
    ExpectWhole("BoardControl Warning Downwind Text");

    pilot.Plan().course = -30.0f;  // down along the heading
    ASSERT_TRUE(FlyFor(40.0f, [&] { return !lesson->HeadDownwind(); })) << "the heading never turned upwind";
    pilot.Plan().course = -45.0f;
    ASSERT_TRUE(FlyFor(15.0f, [&] { return warning.pHeadUpwindMessage->IsActiveInHierarchy(); }))
        << "no call to head upwind";
    FlyFor(0.5f);
    ExpectWhole("BoardControl Warning Upwind Text");
}

// Once the window's power has been shown, its low and high labels over the dome's sides.
TEST_P(LessonCallsWindow, KiteControlsPowerLabelsStandWhole) {
    ASSERT_NO_FATAL_FAILURE(ToLesson(TutorialType::KiteControl));
    ASSERT_TRUE(TapWhenShown("KiteControl WindWindow ShowMe", 30.0f));
    ASSERT_TRUE(TapWhenShown("KiteControl WindowPower ShowMe", 30.0f));
    ASSERT_TRUE(WaitUntilShown("KiteControl PowerLow", 30.0f));
    ExpectWhole("KiteControl PowerLow");
    ExpectWhole("KiteControl PowerHigh");
}

// While each dive is shown, the 9 and the 3 the lesson's words point to stand whole over the window
// and are drawn there, not hidden by the tilt display beside the demonstration.
TEST_P(LessonCallsWindow, BodyDraggingsDivesShowTheNineAndTheThree) {
    ASSERT_NO_FATAL_FAILURE(ToLesson(TutorialType::BodyDragging));
    ASSERT_TRUE(TapWhenShown("BodyDrag Intro ShowMe", 30.0f));
    for (const char* dive : {"BodyDrag DiveRight ShowMe", "BodyDrag DiveLeft ShowMe"}) {
        SCOPED_TRACE(dive);
        ASSERT_TRUE(TapWhenShown(dive, 30.0f));
        FlyFor(1.5f);  // the digits faded in with the dive
        ExpectWhole("BodyDrag Oclock9");
        ExpectWhole("BodyDrag Oclock3");
    }
}

// Each ride out, from where the demonstration and then the first tack leave the rider, names the
// side of its line and, with the line just ridden through in view, that it is the far one.
TEST_P(LessonCallsWindow, ChangingDirectionsRidesOutNameTheLineTheArrowPointsTo) {
    ASSERT_NO_FATAL_FAILURE(ToLesson(TutorialType::ChangeDirection));
    auto* lesson = harness->FindObjectOfType<Tutorial_ChangingDirection>();
    ASSERT_TRUE(lesson && lesson->FinishLineRight() && lesson->FinishLineLeft());
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionRight ShowMe", 30.0f));
    ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionLeft ShowMe", 40.0f));
    ASSERT_TRUE(WaitUntilShown("ChangeDirection YourTurnRight Ok", 40.0f));
    ExpectRideOutWords("ChangeDirection YourTurnRight Text", *lesson->FinishLineRight(),
                       *lesson->FinishLineLeft());
    Tap("ChangeDirection YourTurnRight Ok");
    ASSERT_TRUE(RideTack(*lesson, 1.0f));
    ASSERT_EQ(lesson->State(), ChangingDirectionState::YourTurnLeft);
    ASSERT_TRUE(WaitUntilShown("ChangeDirection YourTurnLeft Ok", 10.0f));
    ExpectRideOutWords("ChangeDirection YourTurnLeft Text", *lesson->FinishLineLeft(),
                       *lesson->FinishLineRight());
}

// The name on a lesson's card, as the kite school's page shows it, is the lesson's title once the
// card is tapped: board starts and carving turns, one after the other, left through the pause menu.
TEST_P(LessonCallsWindow, EachCardNamesTheLessonItsTitleDoes) {
    ToMenus();
    Pallix::instance()->UnlockAllTutorials();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    const struct {
        TutorialType lesson;
        const char* title;
    } lessons[] = {{TutorialType::BoardStarts, "BoardStarts Title"},
                   {TutorialType::CarvingTurns, "Carving Title"}};
    for (const auto& l : lessons) {
        SCOPED_TRACE(l.title);
        const std::string card = "TutorialButton_" + TutorialTypeName(l.lesson);
        eng::Vector2 at;
        // From the home page; a lesson left comes back to the kite school's page.
        if (!harness->GetEngine().GetUI().ElementScreenCentre(card, at)) {
            ASSERT_TRUE(TapWhenShown("KiteSchoolButton", 30.0f));
        }
        ASSERT_TRUE(WaitUntilShown(card, 10.0f));
        const eng::GameObject* name = nullptr;
        for (const eng::Label* label : harness->Find(card)->GetComponentsInChildren<eng::Label>())
            if (label->GetGameObject().Name() == "LessonName") name = &label->GetGameObject();
        ASSERT_NE(name, nullptr);
        const std::string onCard = name->GetComponent<eng::Label>()->Text();
        Tap(card);
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
        Tap("LoadingPlayButton");
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        ASSERT_TRUE(WaitUntilShown(l.title, 10.0f));
        const std::string shown =
            harness->Find(std::string(l.title) + " Text")->GetComponent<eng::Label>()->Text();
        EXPECT_EQ(textfit::Folded(shown), textfit::Folded(onCard))
            << "the card says \"" << onCard << "\", the lesson \"" << shown << "\"";
        ASSERT_TRUE(TapWhenShown("InGameMenuButton"));
        ASSERT_TRUE(TapWhenShown("EndButton"));
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 900));
        harness->StepSeconds(0.6f);
    }
}

std::vector<CallCase> AllCallCases() {
    std::vector<CallCase> cases;
    for (const CallShape& s : cCallShapes)
        for (VzLLanguage l : cCallLanguages) cases.push_back({s, l});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, LessonCallsWindow, ::testing::ValuesIn(AllCallCases()),
                         [](const ::testing::TestParamInfo<LessonCallsWindow::ParamType>& info) {
                             return std::string(info.param.shape.name) + "_" +
                                    LanguageManager::StringForLanguage(info.param.language);
                         });

}  // namespace
}  // namespace flowtest
