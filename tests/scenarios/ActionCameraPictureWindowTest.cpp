// The action camera's picture in a real window, the game reached from the home page by taps and
// turned as a player turns it. In a challenge on a narrow screen the picture stays out while the
// challenge's widgets take the top band, from the count on; turned wide, the band frees and the
// picture comes back, drawn at its place, and goes again when the screen turns narrow once more;
// once the run is over it stays off the result page whatever the turn. Slid aside for the pause, it
// comes back on RESUME and on Escape. A refused save's box sends it out of the way where the two
// would meet, and it comes back once the box goes: on a save with room, and on EJECT and RESUME.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"

namespace flowtest {
namespace {

using windowtest::Box;

struct Shape {
    const char* name;
    int width, height;  // pixels
};
constexpr Shape cUpright{"Upright", 540, 960};
constexpr Shape cNearSquare{"NearSquare", 600, 700};
constexpr Shape cLandscape{"Landscape", 1280, 720};

std::string Text(const eng::Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

class ActionPictureWindow : public windowtest::WindowedFlow<CourseRideFixture> {
protected:
    // The game booted and turned to `shape` once the menus are up, the rides' tricks earned and the
    // first `passed` challenges passed, so that the next one opens on the list.
    void Start(const Shape& shape, int passed = 0) {
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
        ASSERT_TRUE(windowtest::ResizeWindow(*harness, shape.width, shape.height));
        harness->Step(40);  // the loading screen's halves slide away
        Pallix* profile = Pallix::instance();
        ASSERT_TRUE(profile->ActionCameraOn()) << "a fresh profile has the action camera on";
        profile->UnlockAllTutorials();
        const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
        for (size_t i = 0; i < static_cast<size_t>(passed); ++i)
            profile->OnChallengeSuccess(rows.at(i), ScoreForStars(rows.at(i), 1), 1);
    }
    void Turn(const Shape& shape) {
        ASSERT_TRUE(windowtest::ResizeWindow(*harness, shape.width, shape.height)) << shape.name;
    }
    bool Top(const std::string& name) { return TapReaches(harness->GetEngine().GetUI(), name); }
    bool TapOn(const std::string& name) { return TapWhenReachable(name); }
    void PressEscape() {
        harness->Input().SetBackKey(true);
        harness->Step();
        harness->Input().SetBackKey(false);
        harness->Step();
    }

    QVASlidePanel* Picture() const { return InGameUI()->pKiteCamPanel.Get(); }
    // The picture's screen box where a player would see it this frame: switched on, not faded out
    // (under the pause's pages or for the kite), partly on the screen.
    bool Seen(eng::Rect& rect) const {
        const QVASlidePanel* picture = Picture();
        if (!picture || !picture->GetGameObject().IsActiveInHierarchy()) return false;
        if (eng::CanvasGroup::Effective(picture->GetGameObject()).alpha < 0.02f) return false;
        rect = eng::RectTransform::Of(picture->GetGameObject())->ScreenRect();
        return rect.Overlaps({0.0f, 0.0f, static_cast<float>(eng::Renderer::ScreenWidth()),
                              static_cast<float>(eng::Renderer::ScreenHeight())});
    }
    // Flown (or, off the ride, stepped) until the picture has slid in and stands at its place at
    // full strength (not giving way to the kite); then it must be drawn there, whole on the screen.
    // False, with the reason, when it never comes.
    bool ExpectPictureBack(const char* when, bool flying) {
        SCOPED_TRACE(when);
        QVASlidePanel* picture = Picture();
        const auto back = [&] {
            return picture->GetGameObject().IsActiveInHierarchy() && picture->onShow() &&
                   !picture->isAnimating() &&
                   eng::CanvasGroup::Effective(picture->GetGameObject()).alpha > 0.98f;
        };
        const bool came = flying ? FlyFor(5.0f, back) : harness->StepUntil(back, 300);
        if (!came) {
            ADD_FAILURE() << "the picture did not come back " << when;
            return false;
        }
        eng::Rect r;
        EXPECT_TRUE(Seen(r)) << "the picture is not seen " << when;
        const eng::Rect screen{0.0f, 0.0f, static_cast<float>(eng::Renderer::ScreenWidth()),
                               static_cast<float>(eng::Renderer::ScreenHeight())};
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= screen.width + 0.5f &&
                    r.y + r.height <= screen.height + 0.5f)
            << "the picture " << Text(r) << " is not whole on the screen";
        const eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement("KiteCamPicture");
        eng::Graphic* image = rt ? rt->GetGameObject().GetComponent<eng::Graphic>() : nullptr;
        if (!image) {
            ADD_FAILURE() << "no picture to draw";
            return false;
        }
        // Against the same frame with the picture drawn black: the sky it films may look like the
        // sky behind it.
        const eng::Color tint = image->GetColor();
        eng::Time::SetTimeScale(0.0f);
        Shot("the frame before");  // the first frame drawn after a turn is drawn at the last size
        auto with = Shot(std::string("picture ") + when);
        image->SetColor({0.0f, 0.0f, 0.0f, tint.a});
        auto without = Shot(std::string("picture ") + when + " black");
        image->SetColor(tint);
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) {
            ADD_FAILURE() << "no screenshot";
            return false;
        }
        const Box box{static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2,
                      static_cast<int>(r.x + r.width) - 2, static_cast<int>(r.y + r.height) - 2};
        EXPECT_GT(windowtest::ChangedShare(*with, *without, box), 0.5f) << "the picture is not drawn";
        return true;
    }
    // Each frame flown: while `keptOut`, the first frame the picture is seen is a fault.
    void Fly() override {
        CourseRideFixture::Fly();
        eng::Rect r;
        if (!keptOut || reported || !Seen(r)) return;
        reported = true;
        ADD_FAILURE() << "the picture is drawn at " << Text(r) << " while " << keptOut;
    }

    const char* keptOut = nullptr;  // why the picture must stay out now; null while it may show
    bool reported = false;
};

// --- A challenge's top band ---

struct BandCase {
    ChallengeID row;
    Shape narrow;  // the window's shape from the start
};

class PictureAndTopBand : public ActionPictureWindow, public ::testing::WithParamInterface<BandCase> {};

TEST_P(PictureAndTopBand, OutWhileTheWidgetsTakeItBackOnceTheyFreeIt) {
    const BandCase& c = GetParam();
    Start(c.narrow, static_cast<int>(c.row) - 1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(static_cast<int>(c.row)));
    VZLChallenge* kind = harness->FindObjectOfType<VZLChallenge>();
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(TapOn("ChallengeStart OK"));

    // From the count, as the widgets slide in, through the start of the run.
    keptOut = "the widgets take the top band";
    ASSERT_TRUE(FlyFor(10.0f, [&] { return kind->State() == ChallengeState::Challenge; })) << "no Go";
    FlyFor(3.0f);

    // Turned wide, the widgets go back to their own places and the band is free.
    keptOut = nullptr;
    Turn(cLandscape);
    if (!ExpectPictureBack("turned wide", true)) return;

    // Slid aside for the pause, back on RESUME and on Escape.
    for (const char* leave : {"RESUME", "Escape"}) {
        SCOPED_TRACE(leave);
        ASSERT_TRUE(TapOn("InGameMenuButton"));
        harness->Step(60);
        ASSERT_EQ(State(), GameState::InGameMenus);
        EXPECT_FALSE(Picture()->onShow()) << "the picture stays under the pause's title";
        if (std::string(leave) == "RESUME")
            ASSERT_TRUE(TapOn("ResumeButton"));
        else
            PressEscape();
        ASSERT_TRUE(harness->StepUntil([&] { return State() == GameState::InGame; }, 60));
        if (!ExpectPictureBack(leave, true)) return;
    }

    // Narrow again: out, and kept out.
    Turn(c.narrow);
    FlyFor(1.5f);  // slid off
    keptOut = "the widgets take the top band again";
    FlyFor(2.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureAndTopBand,
                         ::testing::Values(BandCase{ChallengeID::Challenge1, cUpright},
                                           BandCase{ChallengeID::Challenge2, cNearSquare},
                                           BandCase{ChallengeID::Challenge3, cUpright},
                                           BandCase{ChallengeID::Challenge4, cNearSquare}),
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                             return "Row" + std::to_string(static_cast<int>(info.param.row)) +
                                    info.param.narrow.name;
                         });

// The run over, its result page up: the picture went with the ride's read-outs, and a turn that
// frees the band does not bring it back over the page.
TEST_F(ActionPictureWindow, StaysAwayFromTheResultPageWhenTheBandFrees) {
    Start(cUpright);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(1));
    ASSERT_TRUE(TapOn("ChallengeStart OK"));
    // Standing in the water until the clock runs out, short of the finish.
    ASSERT_TRUE(harness->StepUntil([&] { return Top("ChallengeFailedTime OK"); }, 90 * 60));
    keptOut = "the result page is up";
    Turn(cLandscape);
    FlyFor(2.0f);
    EXPECT_TRUE(Top("ChallengeFailedTime OK")) << "the result page takes no tap";
}

// --- A refused save's box ---

class PictureAndRefusal : public ActionPictureWindow, public ::testing::WithParamInterface<Shape> {
protected:
    // From the home page by taps into a free ride, ridden a moment.
    void IntoFreeRide() {
        for (const char* button :
             {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
            ASSERT_TRUE(TapOn(button));
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
        ASSERT_TRUE(TapOn("LoadingPlayButton"));
        harness->Step(3);
        const eng::Vector2 screen = harness->GetEngine().GetUI().ScreenSize();
        harness->TapScreenPoint({0.5f * screen.x, 0.4f * screen.y});  // past the fly-ins
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        FlyFor(2.0f);
    }
    void ToReplay() {
        ASSERT_TRUE(TapOn("InGameMenuButton"));
        ASSERT_TRUE(TapOn("ReplayButton"));
        ASSERT_TRUE(harness->StepUntil([&] { return State() == GameState::Replay; }, 60));
        harness->Step(60);  // the panel slides in
    }
    // SAVE with no byte of room for files while it runs.
    void SaveOnAFullDisk() {
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the run
        rlimit none = before;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        const bool tapped = TapOn("SaveButton");
        harness->Step(3);
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, SIG_DFL);
        ASSERT_TRUE(tapped);
        ASSERT_NE(harness->GetEngine().GetUI().FindElement("SaveRefusedNoSpace"), nullptr) << "not refused";
    }
    // The box on show: the picture not drawn over it, once anything has slid.
    void ExpectClearOfTheBox() {
        harness->Step(70);
        const eng::RectTransform* box = harness->GetEngine().GetUI().FindElement("SaveRefusedNoSpace");
        ASSERT_NE(box, nullptr);
        eng::Rect r;
        if (Seen(r)) {
            EXPECT_FALSE(r.Overlaps(box->ScreenRect()))
                << "the picture " << Text(r) << " is drawn over the box " << Text(box->ScreenRect());
        }
    }
};

TEST_P(PictureAndRefusal, OutOfTheBoxWayBackOnceItGoes) {
    Start(GetParam());
    if (HasFatalFailure()) return;
    IntoFreeRide();
    if (HasFatalFailure()) return;
    if (!ExpectPictureBack("riding", true)) return;

    // Refused, then EJECT and RESUME: back in the ride.
    ToReplay();
    if (HasFatalFailure()) return;
    SaveOnAFullDisk();
    if (HasFatalFailure()) return;
    ExpectClearOfTheBox();
    ASSERT_TRUE(TapOn("EjectButton"));
    ASSERT_TRUE(harness->StepUntil([&] { return State() == GameState::InGameMenus; }, 60));
    ASSERT_TRUE(TapOn("ResumeButton"));
    ASSERT_TRUE(harness->StepUntil([&] { return State() == GameState::InGame; }, 60));
    if (!ExpectPictureBack("after EJECT and RESUME", true)) return;

    // Refused, then saved with room: back over the replay.
    ToReplay();
    if (HasFatalFailure()) return;
    SaveOnAFullDisk();
    if (HasFatalFailure()) return;
    ExpectClearOfTheBox();
    ASSERT_TRUE(TapOn("SaveButton"));
    ASSERT_TRUE(harness->StepUntil([] { return ReplaySaveLoad::savedReplays.size() == 1; }, 30));
    ExpectPictureBack("once saved", false);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PictureAndRefusal, ::testing::Values(cUpright, cNearSquare, cLandscape),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

}  // namespace
}  // namespace flowtest
