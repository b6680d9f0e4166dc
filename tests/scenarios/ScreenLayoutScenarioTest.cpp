// The in-game screens at the window shapes players use: the pause menu covers every control, and
// the controls are laid out again when the window changes size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Cameras/KiteCam.h"
#include "game/Shared/ControlParameters.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "support/CourseRideFixture.h"
#include "support/GameFlowFixture.h"

namespace flowtest {
namespace {

using Option = CustomUserSetting_Options;

struct Screen {
    int width, height;  // pixels
    const char* name;
};

// The on-screen controls of a ride, by the names the in-game canvas gives them.
const char* const cControls[] = {"Panel_BoardEdgingSlider", "Panel_TrickSelection"};

class ScreenLayout : public GameFlowFixture {
protected:
    // A free ride steered by the edging slider, on a window of the given size.
    void RideWithSlider(int width, int height) {
        Boot();
        harness->Input().SetScreenSize(width, height);
        ControlParameters& controls = Pallix::instance()->ControlSettings();
        controls.SetKiteControlSetting(Option::KiteControl_ThumbBar);
        controls.SetBoardControlSetting_ThumbBar(Option::BoardControl_EdgingSlider);
        RideFreeride();
    }
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }
    // The controls showing now, with their rectangles in screen pixels.
    std::vector<std::pair<std::string, eng::Rect>> ShownControls() {
        std::vector<std::pair<std::string, eng::Rect>> shown;
        for (const char* name : cControls)
            if (const eng::RectTransform* rt = UI().FindElement(name))
                shown.emplace_back(name, rt->ScreenRect());
        return shown;
    }
    // Points over a rectangle, 5 across and 5 up, 2 pixels in from its edges.
    static std::vector<eng::Vector2> Grid(const eng::Rect& r) {
        std::vector<eng::Vector2> points;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                points.push_back({r.x + 2.0f + (r.width - 4.0f) * static_cast<float>(i) / 4.0f,
                                  r.y + 2.0f + (r.height - 4.0f) * static_cast<float>(j) / 4.0f});
        return points;
    }
    // The first element that takes a press at the point, and its ancestors' names.
    std::string FrontAt(eng::Vector2 p) {
        const std::vector<eng::RaycastResult> hits = UI().RaycastAll(p);
        std::string path;
        if (hits.empty()) return path;
        for (const eng::Transform* t = &hits.front().gameObject->GetTransform(); t; t = t->Parent())
            path += "/" + t->GetGameObject().Name();
        return path;
    }
};

TEST_F(ScreenLayout, PauseMenuCoversEveryControl) {
    for (const Screen& s : {Screen{1280, 720, "16:9"}, Screen{540, 960, "portrait"}}) {
        SCOPED_TRACE(s.name);
        RideWithSlider(s.width, s.height);
        if (HasFatalFailure()) return;
        const auto shown = ShownControls();
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown.front().first, cControls[0]);
        ASSERT_TRUE(Press("InGameMenuButton"));
        harness->StepSeconds(1.0f);
        ASSERT_EQ(State(), GameState::InGameMenus);
        for (const auto& [name, r] : shown) {
            SCOPED_TRACE(name);
            // Corners and middle: the menu's cover is in front wherever the control is.
            for (eng::Vector2 p : {eng::Vector2{r.x + 2.0f, r.y + 2.0f},
                                   eng::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f},
                                   eng::Vector2{r.x + r.width - 2.0f, r.y + r.height - 2.0f}}) {
                const std::string front = FrontAt(p);
                EXPECT_NE(front.find("PauseMenu"), std::string::npos) << front;
            }
        }
        // The menu's own buttons take their presses all over.
        for (const char* button :
             {"ResumeButton", "RestartButton", "ReplayButton", "EndButton", "SettingsButton"}) {
            SCOPED_TRACE(button);
            const eng::RectTransform* rt = UI().FindElement(button);
            ASSERT_NE(rt, nullptr);
            for (eng::Vector2 p : Grid(rt->ScreenRect()))
                EXPECT_NE(FrontAt(p).find(std::string("/") + button), std::string::npos) << FrontAt(p);
        }
        harness.reset();
        ResetStatics();
    }
}

// A live resize: each control keeps its distance from the side of the screen it is on, in canvas
// units (the canvas is 720 high, so a pixel is 720 / height of them), and stays on the screen.
TEST_F(ScreenLayout, ControlsFollowALiveResize) {
    RideWithSlider(1280, 720);
    if (HasFatalFailure()) return;
    struct Placed {
        std::string name;
        float edgeDistance;  // canvas units from the nearer side edge
        bool right;
    };
    auto placed = [&](int width, int height) {
        std::vector<Placed> out;
        const float unitsPerPixel = 720.0f / static_cast<float>(height);
        for (const auto& [name, r] : ShownControls()) {
            const bool right = r.x + 0.5f * r.width > 0.5f * static_cast<float>(width);
            const float d = right ? static_cast<float>(width) - (r.x + r.width) : r.x;
            out.push_back({name, d * unitsPerPixel, right});
            EXPECT_GE(r.x, -0.5f) << name;
            EXPECT_LE(r.x + r.width, static_cast<float>(width) + 0.5f) << name;
        }
        return out;
    };
    const std::vector<Placed> before = placed(1280, 720);
    ASSERT_FALSE(before.empty());
    for (const Screen& s :
         {Screen{1400, 600, "wide"}, Screen{600, 1000, "tall"}, Screen{1280, 720, "back"}}) {
        SCOPED_TRACE(s.name);
        harness->Input().SetScreenSize(s.width, s.height);
        harness->Step(2);
        const std::vector<Placed> after = placed(s.width, s.height);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(after[i].name);
            EXPECT_EQ(after[i].right, before[i].right);
            EXPECT_NEAR(after[i].edgeDistance, before[i].edgeDistance, 1.0f);
        }
    }
}

// Pause, REPLAY, and the bar's pointer dragged from the bottom to the top: the remaining time beside
// it stays clear of the panel's buttons, inside the panel and on the screen all the way.
TEST_F(ScreenLayout, ReplayTimeStaysReadableAlongTheBar) {
    for (const Screen& s : {Screen{1280, 720, "16:9"}, Screen{540, 960, "portrait"}}) {
        SCOPED_TRACE(s.name);
        RideWithSlider(s.width, s.height);
        if (HasFatalFailure()) return;
        harness->StepSeconds(3.0f);
        ASSERT_TRUE(Press("InGameMenuButton"));
        harness->StepSeconds(1.0f);  // the menu fades in
        ASSERT_TRUE(Press("ReplayButton"));
        ASSERT_TRUE(StepUntilState(GameState::Replay, 60));
        harness->StepSeconds(0.5f);  // the panel slides in
        eng::Vector2 grip;
        ASSERT_TRUE(UI().ElementScreenCentre("TimeBarButton", grip));
        const eng::RectTransform* bar = UI().FindElement("ReplayTimeBar");
        ASSERT_NE(bar, nullptr);
        const eng::Rect track = bar->ScreenRect();
        harness->Input().SetTouch(0, grip);
        harness->Step();
        // Bottom, a quarter, the middle, three quarters and the top of the bar.
        for (float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            SCOPED_TRACE(share);
            harness->Input().SetTouch(0, {grip.x, track.y + track.height * share});
            harness->Step(3);
            const eng::RectTransform* text = UI().FindElement("ReplayTime");
            ASSERT_NE(text, nullptr);
            const eng::Label* label = text->GetGameObject().GetComponent<eng::Label>();
            ASSERT_NE(label, nullptr);
            ASSERT_FALSE(label->Text().empty());
            const eng::Rect r = text->ScreenRect();
            const float unitsPerPixel = 720.0f / static_cast<float>(s.height);
            EXPECT_LE(label->TextSize().x, r.width * unitsPerPixel + 0.5f) << "wider than its box";
            const eng::Rect panel = UI().FindElement("ReplayControls")->ScreenRect();
            EXPECT_GE(r.x, panel.x);
            EXPECT_LE(r.x + r.width, panel.x + panel.width + 0.5f);
            EXPECT_LE(r.x + r.width, static_cast<float>(s.width) + 0.5f);
            for (const char* button : {"PlayPauseButton", "SaveButton", "EjectButton"}) {
                const eng::RectTransform* b = UI().FindElement(button);
                ASSERT_NE(b, nullptr) << button;
                EXPECT_FALSE(r.Overlaps(b->ScreenRect())) << "behind " << button;
            }
        }
        harness->Input().ReleaseTouch(0);
        harness->Step();
        harness.reset();
        ResetStatics();
    }
}

// A label's text block on the screen, in pixels, as its alignment places it in its rectangle.
eng::Rect TextBlock(const eng::Label& label, float pixelsPerUnit) {
    const eng::Rect r = eng::RectTransform::Of(label.GetGameObject())->ScreenRect();
    const eng::Vector2 size = label.TextSize() * pixelsPerUnit;
    const int a = static_cast<int>(label.Alignment());
    const float fx = static_cast<float>(a % 3) * 0.5f;         // left, centre, right
    const float fy = 1.0f - static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
    return {r.x + (r.width - size.x) * fx, r.y + (r.height - size.y) * fy, size.x, size.y};
}

// Window shapes from 21:9 to 9:16.
const Screen cAspects[] = {
    {2560, 1080, "21:9"}, {1280, 720, "16:9"}, {1024, 768, "4:3"}, {600, 800, "3:4"}, {540, 960, "9:16"}};

TEST_F(ScreenLayout, KiteAndBoardTitlesFitTheScreenAtEveryAspect) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    ASSERT_TRUE(Press("FreerideButton"));
    harness->StepSeconds(0.5f);
    ASSERT_TRUE(Press("ConditionsNextButton"));
    for (const char* page : {"KiteSelect", "BoardSelect"}) {
        SCOPED_TRACE(page);
        harness->StepSeconds(0.5f);
        const std::string name = std::string(page) + " Title";
        for (const Screen& s : cAspects) {
            SCOPED_TRACE(s.name);
            harness->Input().SetScreenSize(s.width, s.height);
            harness->Step(2);
            const eng::RectTransform* rt = UI().FindElement(name);
            ASSERT_NE(rt, nullptr);
            const eng::Label* title = rt->GetGameObject().GetComponent<eng::Label>();
            const float pixelsPerUnit = static_cast<float>(s.height) / 720.0f;
            const eng::Rect r = rt->ScreenRect();
            const float line = title->PreferredSize().x * pixelsPerUnit;
            EXPECT_LE(line, r.width + 0.5f) << "wider than its box";
            EXPECT_GE(r.x + 0.5f * (r.width - line), 0.0f) << "cut at the left";
            EXPECT_LE(r.x + 0.5f * (r.width + line), static_cast<float>(s.width)) << "cut at the right";
            EXPECT_GE(title->FontSize(), 24.0f) << "smaller than the pages' own texts";
        }
        harness->Input().SetScreenSize(1280, 720);
        harness->Step(2);
        if (std::string(page) == "KiteSelect") {
            ASSERT_TRUE(Press("KiteContinueButton"));
        }
    }
}

// The action camera's picture covers the same share of the screen's shorter side at every aspect, in
// its corner, and keeps its shape; on a screen narrow enough that it would reach over the kite at rest
// (over the middle of the screen's top) it is smaller: its left edge clear of the middle column, or its
// lower edge in the top fifth.
TEST_F(ScreenLayout, ActionCameraPictureKeepsItsSizeToTheShorterSide) {
    RideWithSlider(1280, 720);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Pallix::instance()->ActionCameraOn());
    harness->StepSeconds(1.0f);  // the picture slides in
    for (const Screen& s : cAspects) {
        SCOPED_TRACE(s.name);
        harness->Input().SetScreenSize(s.width, s.height);
        harness->Step(2);
        const eng::RectTransform* rt = UI().FindElement("KiteCamPanel");
        ASSERT_NE(rt, nullptr);
        const eng::Rect r = rt->ScreenRect();
        const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
        const float shorter = std::min(w, h);
        const float pixelsPerUnit = h / 720.0f;
        EXPECT_NEAR(r.height / r.width, 190.0f / 330.0f, 0.005f);
        const float share = r.width / shorter;
        const bool clearOfMiddle = r.x >= 0.5f * w + KiteCam::cKiteColumnHalfWidth * pixelsPerUnit - 0.5f;
        const bool inTopFifth = r.y >= 0.8f * h - 0.5f;
        // As on a 16:9 screen, 720 high: all of it on the wide screens, at most that on the others.
        if (w > h)
            EXPECT_NEAR(share, 330.0f / 720.0f, 0.005f);
        else
            EXPECT_LE(share, 330.0f / 720.0f + 0.005f);
        EXPECT_TRUE(clearOfMiddle || inTopFifth) << "over the kite at rest: x " << r.x << ", bottom " << r.y;
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, w + 0.5f);
        EXPECT_LE(r.y + r.height, h + 0.5f);
    }
}

class ChallengeScreens : public CourseRideFixture {
protected:
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }
    eng::Rect RectOf(const char* name) {
        const eng::RectTransform* rt = UI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        return rt ? rt->ScreenRect() : eng::Rect{};
    }
};

TEST_F(ChallengeScreens, ScoringTextStaysBetweenTheTitleAndTheButtons) {
    ToStartPage(ChallengeID::Challenge1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Press("ChallengeStart Scoring"));
    harness->StepSeconds(1.0f);
    const eng::RectTransform* text = UI().FindElement("ScoringInfo Text");
    ASSERT_NE(text, nullptr);
    eng::Label* label = text->GetGameObject().GetComponent<eng::Label>();
    ASSERT_NE(label, nullptr);
    const float pixelsPerUnit = UI().ScreenSize().y / 720.0f;
    const eng::Rect block = TextBlock(*label, pixelsPerUnit);
    const eng::Rect band = RectOf("ScoringInfo Band");
    const eng::Rect title = TextBlock(
        *UI().FindElement("ScoringInfo Title")->GetGameObject().GetComponent<eng::Label>(), pixelsPerUnit);
    const eng::RectTransform* page = UI().FindElement("ScoringInfo");
    ASSERT_NE(page, nullptr);
    const std::vector<eng::Button*> buttons = page->GetGameObject().GetComponentsInChildren<eng::Button>();
    ASSERT_EQ(buttons.size(), 1u);  // BACK
    const eng::Rect back = eng::RectTransform::Of(buttons.front()->GetGameObject())->ScreenRect();
    EXPECT_GT(block.height, 0.0f);
    EXPECT_FALSE(block.Overlaps(band)) << "over the title's band";
    EXPECT_FALSE(block.Overlaps(title)) << "over the title";
    EXPECT_FALSE(block.Overlaps(back)) << "over the back button";
    // Every language's text fits its box.
    for (const std::string& language : eng::Localization::Languages()) {
        SCOPED_TRACE(language);
        eng::Localization::SetCurrentLanguage(language);
        label->SetText(eng::Localization::Translate("ChallengeMode/ScoringInfo"));
        EXPECT_LE(label->TextSize().y * pixelsPerUnit, text->ScreenRect().height + 0.5f);
    }
    eng::Localization::SetCurrentLanguage("English");
}

// After the 3-2-1, the run's boards at the top of the screen stand apart from one another.
class PowerUpPlace : public ChallengeScreens, public ::testing::WithParamInterface<bool> {};

TEST_P(PowerUpPlace, BarClearsTheCountdownAndTheBoards) {
    ToStartPage(ChallengeID::Challenge1);
    if (HasFatalFailure()) return;
    const bool camera = GetParam();
    Pallix::instance()->SetActionCameraOn(camera);
    VZLChallenge* kind = harness->FindObjectOfType<VZLChallenge>();
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(Press("ChallengeStart OK"));
    ASSERT_TRUE(harness->StepUntil([&] { return kind->State() == ChallengeState::Challenge; }, 600));
    harness->StepSeconds(1.0f);  // the boards slide in at Go
    const char* const shown[] = {"PowerUp", "Countdown", "TrickScoreboard", "InGameMenuButton",
                                 "KiteCamPanel"};
    std::vector<eng::Rect> rects;
    for (const char* name : shown) rects.push_back(RectOf(name));
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_GT(rects[i].width, 0.0f) << shown[i];
        EXPECT_GE(rects[i].y + rects[i].height, 0.0f) << shown[i];
        EXPECT_LE(rects[i].y + rects[i].height, UI().ScreenSize().y + 0.5f)
            << shown[i] << " above the screen";
    }
    // The pause button sits over the action camera's corner by design; every other pair is apart.
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            if (std::string(shown[i]) == "InGameMenuButton" && std::string(shown[j]) == "KiteCamPanel")
                continue;
            EXPECT_FALSE(rects[i].Overlaps(rects[j])) << shown[i] << " over " << shown[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ActionCamera, PowerUpPlace, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "On" : "Off";
                         });

// The challenge list at every aspect, fresh and with four challenges passed (scrolled to the next):
// the cards at rest are whole inside the view or out of it, never cut at its edge; a locked card is
// as solid as an open one, so the backdrop never shows through its text.
TEST_F(ChallengeScreens, CardsAreWholeAndSolidAtEveryAspect) {
    for (int passed : {0, 4}) {
        SCOPED_TRACE(passed);
        Boot();
        ToMenus();
        Pallix::instance()->UnlockAllTutorials();
        const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
        for (int i = 0; i < passed; ++i)
            Pallix::instance()->OnChallengeSuccess(rows[static_cast<size_t>(i)],
                                                   ScoreForStars(rows[static_cast<size_t>(i)], 1), 1);
        harness->StepSeconds(0.6f);
        for (const Screen& s : cAspects) {
            SCOPED_TRACE(s.name);
            harness->Input().SetScreenSize(s.width, s.height);
            harness->Step(2);
            ASSERT_TRUE(OpenChallengeList());
            harness->StepSeconds(0.5f);
            const eng::Rect view = RectOf("ChallengeModeView");
            EXPECT_GE(view.x, 0.0f);
            EXPECT_LE(view.x + view.width, static_cast<float>(s.width) + 0.5f);
            int whole = 0, locked = 0;
            for (ChallengeModeButton* b : harness->FindObjectsOfType<ChallengeModeButton>()) {
                // Its rectangle without the pulse the next card swells by.
                const eng::RectTransform* rt = eng::RectTransform::Of(b->GetGameObject());
                const eng::Rect pulsed = rt->ScreenRect();
                const float w = rt->Width() * static_cast<float>(s.height) / 720.0f;
                const eng::Rect r{pulsed.x + 0.5f * (pulsed.width - w), pulsed.y, w, pulsed.height};
                const bool inside = r.x >= view.x - 0.5f && r.x + r.width <= view.x + view.width + 0.5f;
                const bool outside = r.x + r.width <= view.x + 0.5f || r.x >= view.x + view.width - 0.5f;
                EXPECT_TRUE(inside || outside)
                    << "card " << static_cast<int>(b->challengeID()) << " cut at " << r.x << ".."
                    << r.x + r.width << " in " << view.x << ".." << view.x + view.width;
                whole += inside ? 1 : 0;
                // Its opacity: every group's alpha from the card up, times its background's.
                float opacity = b->GetGameObject().GetComponent<eng::Image>()->GetColor().a;
                for (const eng::Transform* t = &b->GetGameObject().GetTransform(); t; t = t->Parent())
                    if (const eng::CanvasGroup* g = t->GetGameObject().GetComponent<eng::CanvasGroup>())
                        opacity *= g->Alpha();
                EXPECT_FLOAT_EQ(opacity, 1.0f) << "card " << static_cast<int>(b->challengeID());
                locked += b->GetGameObject().GetComponent<eng::Button>()->Interactable() ? 0 : 1;
            }
            EXPECT_GE(whole, 1);
            EXPECT_GT(locked, 0);
            ASSERT_TRUE(Press("ChallengesBackButton"));
            harness->StepSeconds(0.5f);
        }
        harness.reset();
        ResetStatics();
    }
}

}  // namespace
}  // namespace flowtest
