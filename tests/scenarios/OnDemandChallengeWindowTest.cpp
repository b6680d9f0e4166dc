// The first on-demand challenge in a real window under a virtual X server, entered from the home page
// by taps on the buttons and ridden by the scripted rider (tilt and touches): screenshots of the start
// page, the 3-2-1 count, the trick request with the time board, and the result page with its medals,
// checked by counting the colours of those panels where the layout puts them. With the window at each
// shape from the start and the game in four languages, a request that comes and goes as the first
// trick is landed is never drawn over the clock, the time board or the pause button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Panel_ChallengeScoreSummary.h"
#include "game/Challenges/Panel_ChallengeStart.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/UIBuild.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/UI/General/ChallengeMedals.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"

namespace flowtest {
namespace {

const eng::Color cGold{1.0f, 0.78f, 0.2f, 1.0f};  // the medals' tint

using windowtest::Near;

// An element's name with a number after it (appended: GCC's -O3 misreads "literal" + temporary).
std::string Numbered(std::string name, int n) {
    name += std::to_string(n);
    return name;
}

// A box of screen pixels (y up), clipped to the shot.
struct Box {
    int x0, y0, x1, y1;
};
Box Around(eng::Vector2 centre, int w, int h) {
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    return {std::max(0, x - w / 2), std::max(0, y - h / 2), std::min(1280, x + w / 2),
            std::min(720, y + h / 2)};
}
// Pixels of the box within `tol` of `colour`.
int Count(const eng::Texture& image, Box b, eng::Color colour, int tol = 40) {
    int n = 0;
    for (int x = b.x0; x < b.x1; ++x)
        for (int y = b.y0; y < b.y1; ++y) n += Near(image.GetPixel(x, y), colour, tol) ? 1 : 0;
    return n;
}
// Pixels that differ by more than `tol` between two shots.
int Changed(const eng::Texture& a, const eng::Texture& b, Box box, int tol = 40) {
    int n = 0;
    for (int x = box.x0; x < box.x1; ++x)
        for (int y = box.y0; y < box.y1; ++y) n += Near(a.GetPixel(x, y), b.GetPixel(x, y), tol) ? 0 : 1;
    return n;
}

class OnDemandWindow : public windowtest::WindowedFlow<CourseRideFixture> {
protected:
    eng::Vector2 Centre(const std::string& element) {
        eng::Vector2 at;
        EXPECT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre(element, at)) << element;
        return at;
    }
    // True when a touch at the point would land on `target` (or inside it).
    bool Reaches(eng::Vector2 at, const eng::GameObject& target) {
        const std::vector<eng::RaycastResult> hits = harness->GetEngine().GetUI().RaycastAll(at);
        for (const eng::Transform* t = hits.empty() ? nullptr : &hits.front().gameObject->GetTransform(); t;
             t = t->Parent())
            if (&t->GetGameObject() == &target) return true;
        return false;
    }
    // A finger on the object's middle once nothing covers it (pages slide and fade in first).
    ::testing::AssertionResult Tap(const eng::GameObject& target) {
        eng::RectTransform* rt = eng::RectTransform::Of(target);
        for (int i = 0; i < 600; ++i) {
            if (target.IsActiveInHierarchy() && rt && Reaches(rt->ScreenRect().Center(), target)) {
                harness->TapScreenPoint(rt->ScreenRect().Center());
                return ::testing::AssertionSuccess();
            }
            harness->Step();
        }
        return ::testing::AssertionFailure() << target.Name() << " never reachable";
    }
    ::testing::AssertionResult Tap(const std::string& name) {
        for (int i = 0; i < 600; ++i) {
            if (eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name))
                return Tap(rt->GetGameObject());
            harness->Step();
        }
        return ::testing::AssertionFailure() << name << " never shown";
    }
    // One frame of the rider, asking the fan for the current request's trick: the n-th request's is
    // the heelside set's n-th button (a jump, a back 180, a back 360); on the toeside, the toeside back
    // 180 turns the rider heelside again first.
    void RideFor(Challenge_OnDemand& kind, float seconds, const std::function<bool()>& done) {
        FlyFor(seconds, [&] {
            const bool toe =
                Controls()->TrickSelection()->CurrentTrickAvailability() == TrickSelectionType::Toe;
            if (!trickHeld) trickButton = toe ? 2 : kind.TrickRequestIndex() + 1;
            return done();
        });
    }
};

TEST_F(OnDemandWindow, StartPageCountRequestAndMedalsOnScreen) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
    harness->Step(40);  // the loading screen's halves slide away
    Pallix* profile = Pallix::instance();
    profile->UnlockAllTutorials();  // the fan's jumps are earned in the lessons
    const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
    for (size_t i = 0; i < 3; ++i) profile->OnChallengeSuccess(rows.at(i), rows.at(i).oneStarPtsOrSecs, 0);

    ASSERT_TRUE(Tap("ChallengesButton"));
    ChallengeModeButton* fourth = nullptr;
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            for (ChallengeModeButton* b : harness->FindObjectsOfType<ChallengeModeButton>())
                if (b->challengeID() == ChallengeID::Challenge4) fourth = b;
            return fourth != nullptr;
        },
        120));
    ASSERT_TRUE(Tap(fourth->GetGameObject()));
    ASSERT_TRUE(Tap("KiteContinueButton"));
    ASSERT_TRUE(Tap("BoardContinueButton"));
    ASSERT_EQ(Settings().GameMode(), GameMode::ChallengeMode);
    ASSERT_EQ(Settings().ChallengeID(), ChallengeID::Challenge4);
    ASSERT_TRUE(Tap("LoadingPlayButton"));
    harness->Step(3);
    Touch();  // the fly-ins skipped
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    Challenge_OnDemand* kind = harness->FindObjectOfType<Challenge_OnDemand>();
    ASSERT_NE(kind, nullptr);
    VZLChallenge_UI* ui = kind->pUIManager.Get();

    // (a) The start page: its deep-sea title band, the OK button in sand, and in the requirements
    // the rows of one, two and three small medals.
    ASSERT_TRUE(harness->StepUntil([&] { return ui->pStartPanel->IsShowing(); }, 300));
    harness->Step(40);  // faded in
    auto start = Shot("ondemand_window_start");
    ASSERT_NE(start, nullptr);
    const Box band = Around(Centre("ChallengeStart Band"), 700, 60);
    EXPECT_GT(Count(*start, band, uibuild::cDeepSea, 12), 700 * 60 * 6 / 10);
    const Box ok = Around(Centre("ChallengeStart OK"), 200, 60);
    EXPECT_GT(Count(*start, ok, uibuild::cSand, 12), 200 * 60 / 2);
    for (int row = 1; row <= 3; ++row)
        for (int medal = 1; medal <= 3; ++medal) {
            const std::string name = Numbered(Numbered("ChallengeStart Requirements Mark", row) + " ", medal);
            eng::Vector2 at;
            const bool exists = harness->GetEngine().GetUI().ElementScreenCentre(name, at);
            ASSERT_EQ(exists, medal <= row) << name;
            if (exists) {
                EXPECT_GT(Count(*start, Around(at, 12, 12), cGold), 100) << name;
            }
        }

    // (b) OK, and the big count in sunset over its disc: a digit, not yet Go.
    ASSERT_TRUE(Tap("ChallengeStart OK"));
    QVA321Go* count = ui->p321Go.Get();
    ASSERT_TRUE(harness->StepUntil([&] { return count->pLabel->Text() == "2"; }, 200));
    harness->Step(15);
    auto digit = Shot("ondemand_window_count");
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(count->pLabel->Text(), "2");
    const eng::Vector2 middle = Centre("321Go Count");
    EXPECT_GT(Count(*digit, Around(middle, 120, 160), uibuild::cSunset, 30), 800);
    EXPECT_LT(Count(*digit, Around(middle, 120, 160), uibuild::cSunset, 30),
              120 * 160 / 2);  // a digit, not a block

    // The first request slid in with its countdown running: "1", "/ 3" and the text on its panel, the
    // time board at the top right, the countdown's seconds going down.
    jumpEvery = 1.0f;  // as soon as the rider is up and riding steadily
    pilot.Plan().course = -12.0f;
    RideFor(*kind, 10.0f, [&] { return kind->AwaitingTrickFulfillment(); });
    ASSERT_TRUE(kind->AwaitingTrickFulfillment()) << "no request";
    FlyFor(0.5f, [] { return false; });
    auto request = Shot("ondemand_window_request");
    ASSERT_NE(request, nullptr);
    EXPECT_GT(Count(*request, Around(Centre("TrickRequest Number"), 30, 40), uibuild::cSunset), 20);
    EXPECT_GT(Count(*request, Around(Centre("TrickRequest OutOf"), 50, 40), uibuild::cSand), 20);
    EXPECT_GT(Count(*request, Around(Centre("TrickRequest Description"), 400, 40), uibuild::cWhite, 20), 100);
    EXPECT_GT(Count(*request, Around(Centre("TimeScoreboard Title"), 110, 40), uibuild::cSand), 30);
    EXPECT_GT(Count(*request, Around(Centre("TimeScoreboard Total"), 120, 40), uibuild::cWhite, 20), 20);
    const Box seconds = Around(Centre("Countdown Digit 3"), 30, 60);
    EXPECT_GT(Count(*request, seconds, uibuild::cWhite, 20), 20);
    FlyFor(1.0f, [] { return false; });
    auto later = Shot("ondemand_window_request_later");
    ASSERT_NE(later, nullptr);
    EXPECT_GT(Changed(*request, *later, seconds), 20) << "the countdown's seconds stood still";

    // (c) The first two tricks landed, then no more jumps: the third request's countdown ends the run
    // on the first two's points (their seconds left), one star. The result page shows the medal in the
    // first place and an empty star (a gold outline, hollow in the middle) in the other two.
    RideFor(*kind, 30.0f, [&] { return kind->TrickRequestIndex() == 1; });
    ASSERT_EQ(kind->TrickRequestIndex(), 1) << "the jump did not count";
    RideFor(*kind, 30.0f, [&] { return kind->TrickRequestIndex() == 2; });
    ASSERT_EQ(kind->TrickRequestIndex(), 2) << "the back 180 did not count";
    jumpEvery = 0.0f;
    RideFor(*kind, 40.0f, [&] { return kind->ChallengeInEndState(); });
    ASSERT_TRUE(kind->ChallengeInEndState()) << "the third request never timed out";
    EXPECT_EQ(kind->TrickRequestIndex(), 2);
    ASSERT_TRUE(kind->ChallengeEndedInSuccess()) << kind->TotalScore();
    const int stars = CommonChallengeMode::StarsForChallengeScore(kind->Descriptor(), kind->TotalScore());
    std::printf("on demand window row 4: score %d, stars %d\n", kind->TotalScore(), stars);
    EXPECT_EQ(stars, 1) << kind->TotalScore();
    Panel_ChallengeSuccess* result = ui->pSuccessPanel.Get();
    ASSERT_TRUE(harness->StepUntil([&] { return result->IsShowing(); }, 120));
    harness->Step(40);  // faded in; the pager still on its first page, the score
    auto medals = Shot("ondemand_window_result");
    ASSERT_NE(medals, nullptr);
    EXPECT_GT(Count(*medals, Around(Centre("ChallengeSuccess Band"), 700, 60), uibuild::cDeepSea, 12),
              700 * 60 * 6 / 10);
    for (int i = 1; i <= 3; ++i) {
        const eng::Vector2 at = Centre(Numbered("ChallengeSuccess Summary Stars Star", i));
        const int heart = Count(*medals, Around(at, 10, 10), cGold);
        const int whole = Count(*medals, Around(at, 48, 48), cGold);
        if (i <= stars) {
            EXPECT_GT(heart, 80) << "star " << i << " of " << stars;
            EXPECT_GT(whole, 600) << "star " << i << " of " << stars;
        } else {
            EXPECT_EQ(heart, 0) << "star " << i << " of " << stars;
            EXPECT_GT(whole, 100) << "star " << i << " of " << stars;
            EXPECT_LT(whole, 600) << "star " << i << " of " << stars;
        }
    }
    ASSERT_TRUE(Tap("ChallengeSuccess OK"));
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 900));
}

// The window's shape, as the game starts in it, and the language the device speaks.
struct RequestShape {
    const char* name;
    int width, height;
};
using RequestParam = std::tuple<RequestShape, const char*>;
void PrintTo(const RequestShape& s, std::ostream* os) {
    *os << s.name;
}

class OnDemandRequestChange : public OnDemandWindow, public ::testing::WithParamInterface<RequestParam> {
protected:
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        CourseRideFixture::SetUp();
        const std::string language = std::get<1>(GetParam());
        LanguageManager::SetDeviceLanguageQuery([language] { return language; });
        windowtest::BootMainSceneWindowed(harness);
    }
    // The element's screen box when it is drawn this frame: switched on, not faded out, on the screen.
    bool Seen(const std::string& name, eng::Rect& rect) {
        const eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name);
        if (!rt || !rt->GetGameObject().IsActiveInHierarchy()) return false;
        if (eng::CanvasGroup::Effective(rt->GetGameObject()).alpha < 0.02f) return false;
        rect = rt->ScreenRect();
        return rect.Overlaps({0.0f, 0.0f, static_cast<float>(eng::Renderer::ScreenWidth()),
                              static_cast<float>(eng::Renderer::ScreenHeight())});
    }
    static std::string Text(const eng::Rect& r) {
        return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + ".." +
               std::to_string(static_cast<int>(r.x + r.width)) + "," +
               std::to_string(static_cast<int>(r.y + r.height));
    }
    // Each frame flown while watching, the request against the widgets it must leave clear: the first
    // fault as it comes, as it stands and as it goes.
    void Fly() override {
        OnDemandWindow::Fly();
        eng::Rect request, other;
        const Panel_TrickRequest* panel = harness->FindObjectOfType<Panel_TrickRequest>();
        if (!watching || !panel || !Seen("TrickRequest", request)) return;
        ++requestFrames;
        const int phase = !panel->isAnimating() ? 1 : panel->onShow() ? 2 : 0;
        for (const char* name : {"Countdown", "TimeScoreboard", "InGameMenuButton"})
            if (!reported[phase] && Seen(name, other) && request.Overlaps(other)) {
                reported[phase] = true;
                ADD_FAILURE() << "the request "
                              << (phase == 0   ? "coming"
                                  : phase == 1 ? "standing"
                                               : "going")
                              << " " << Text(request) << " over " << name << " " << Text(other)
                              << " in its frame " << requestFrames;
            }
    }

    bool watching = false;
    bool reported[3] = {};  // coming, standing, going
    int requestFrames = 0;
};

TEST_P(OnDemandRequestChange, NeverDrawnOverTheClockOrThePauseButton) {
    const auto& [shape, language] = GetParam();
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, shape.width, shape.height));
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
    harness->Step(40);  // the loading screen's halves slide away
    Pallix* profile = Pallix::instance();
    profile->UnlockAllTutorials();
    const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
    for (size_t i = 0; i < 3; ++i) profile->OnChallengeSuccess(rows.at(i), rows.at(i).oneStarPtsOrSecs, 0);
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(static_cast<int>(ChallengeID::Challenge4)));
    Challenge_OnDemand* kind = harness->FindObjectOfType<Challenge_OnDemand>();
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(Tap("ChallengeStart OK"));
    // From the count, through the first request's arrival, the jump that fulfils it, its going and the
    // second's coming, to the second standing at its place.
    watching = true;
    jumpEvery = 1.0f;
    pilot.Plan().course = -12.0f;
    Panel_TrickRequest* request = kind->pUIManager->pTrickRequester.Get();
    ASSERT_NE(request, nullptr);
    RideFor(*kind, 40.0f, [&] { return kind->TrickRequestIndex() == 1; });
    ASSERT_EQ(kind->TrickRequestIndex(), 1) << "the first trick was never landed";
    RideFor(*kind, 5.0f, [&] { return !request->onShow(); });
    ASSERT_FALSE(request->onShow()) << "the first request never went";
    RideFor(*kind, 10.0f, [&] { return request->onShow() && !request->isAnimating(); });
    EXPECT_TRUE(request->onShow()) << "no second request";
    EXPECT_GT(requestFrames, 0) << "no request drawn";
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, OnDemandRequestChange,
                         ::testing::Combine(::testing::Values(RequestShape{"Upright", 540, 960},
                                                              RequestShape{"NearSquare", 600, 700},
                                                              RequestShape{"Landscape", 1280, 720}),
                                            ::testing::Values("English", "French", "German", "Polish")),
                         [](const ::testing::TestParamInfo<RequestParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace flowtest
