// The ride's heads-up in a real window under a virtual X server, in French, the window turned live
// to each shape a player uses (upright 540 x 960, near-square 600 x 700, landscape 1280 x 720 and
// the wide 1280 x 548), reached by taps and ridden by the scripted rider: the first challenge's
// widgets, the pause button and the action camera's picture apart and on the screen, the jump
// read-out and the riding-area warning clear of them and of the trick buttons, the fan's buttons on
// the screen, a jump's entry clear of the power-up row; the on-demand request whole and apart in
// every language; the kite's drawn canopy over a ride both ways never under the speed box, the
// board's gauge or the picture, which fade out of its way and back; the riding area's banner at its
// edge never over the kite or the rider, above the kite and back down; the fly-in's location banner clear of
// the pause button; the pause settings' tilt calibration read at a contrast a player can read and clear of
// the ride's panels and of the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/loc/Localization.h"
#include "engine/loop/Time.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LessonWindowFixture.h"
#include "tests/support/SightCheck.h"
#include "tests/support/TextFit.h"

namespace flowtest {
namespace {

using windowtest::Box;
using windowtest::Found;

struct Shape {
    const char* name;
    int width, height;
};
const Shape cUpright{"Upright", 540, 960}, cNearSquare{"NearSquare", 600, 700},
    cLandscape{"Landscape", 1280, 720}, cWide{"Wide", 1280, 548};

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return info.param.name;
}

// The kite's canopy as drawn: what changes, inside its bounds seen by the ride's camera, when the
// kite's renderers but its lines are hidden for a frame (the lines and the sea's mirror picture of it
// lie outside), the world held still. `shot(name)` draws and reads the next frame.
template <class ShotFn>
Found DrawnCanopy(eng::Harness& harness, ShotFn shot) {
    KiteManager* kite = harness.FindObjectOfType<KiteManager>();
    const eng::Camera* view = eng::Camera::Main();
    if (!kite || !view) return {};
    std::vector<eng::RendererComponent*> canopy;
    Box in{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (eng::RendererComponent* r :
         kite->GetGameObject().GetComponentsInChildren<eng::RendererComponent>()) {
        if (r->GetGameObject().Name() == "LineMesh") continue;
        canopy.push_back(r);
        const eng::Bounds b = r->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const eng::Vector3 p{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                                 corner & 4 ? b.Max().z : b.Min().z};
            const eng::Vector3 at = view->WorldToScreenPoint(p);
            if (at.z <= 0.0f) continue;
            in = {std::min(in.x0, static_cast<int>(at.x)), std::min(in.y0, static_cast<int>(at.y)),
                  std::max(in.x1, static_cast<int>(at.x) + 1), std::max(in.y1, static_cast<int>(at.y) + 1)};
        }
    }
    if (!in.Valid()) return {};
    eng::Time::SetTimeScale(0.0f);
    auto with = shot("kite");
    for (eng::RendererComponent* r : canopy) r->SetEnabled(false);
    auto without = shot("without kite");
    for (eng::RendererComponent* r : canopy) r->SetEnabled(true);
    eng::Time::SetTimeScale(1.0f);
    if (!with || !without) return {};
    return windowtest::FindChanges(*with, *without, in);
}

class RideHeadsUp : public windowtest::WindowedFlow<CourseRideFixture>,
                    public ::testing::WithParamInterface<Shape> {
protected:
    // A French device: the game starts in French, every text built in it.
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        CourseRideFixture::SetUp();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("French"); });
        windowtest::BootMainSceneWindowed(harness);
    }
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }
    bool Showing(const std::string& name) {
        eng::Vector2 at;
        return UI().ElementScreenCentre(name, at);
    }
    Box BoxOf(const std::string& name) {
        const eng::RectTransform* rt = UI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) return {0, 0, 0, 0};
        const eng::Rect r = rt->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    Box Screen() const { return {0, 0, GetParam().width, GetParam().height}; }
    // Drawn at less than a fifth of its opacity: out of the way of what is behind it.
    bool FadedOut(const std::string& name) {
        const eng::RectTransform* rt = UI().FindElement(name);
        return rt && eng::CanvasGroup::Effective(rt->GetGameObject()).alpha < 0.2f;
    }
    static bool Overlap(Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
    static bool Inside(Box in, Box out) {
        return in.x0 >= out.x0 && in.y0 >= out.y0 && in.x1 <= out.x1 && in.y1 <= out.y1;
    }
    static std::string Text(Box b) {
        return std::to_string(b.x0) + "," + std::to_string(b.y0) + ".." + std::to_string(b.x1) + "," +
               std::to_string(b.y1);
    }
    // The window turned to the case's shape as a player drags its corner, and the frames drawn at the
    // new size settled.
    void TurnToShape() {
        ASSERT_TRUE(windowtest::ResizeWindow(*harness, GetParam().width, GetParam().height));
        harness->Step(10);
        Shot("turned");  // the first frame drawn at a new size may still hold the old one's buffer
    }
    // Each named element that shows stands whole on the screen and apart from every other.
    void ExpectApart(const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (!Showing(names[i])) continue;
            const Box a = BoxOf(names[i]);
            EXPECT_TRUE(Inside(a, Screen())) << names[i] << " cut by the screen's edge: " << Text(a);
            for (size_t j = i + 1; j < names.size(); ++j) {
                if (!Showing(names[j])) continue;
                const Box b = BoxOf(names[j]);
                EXPECT_FALSE(Overlap(a, b))
                    << names[i] << " over " << names[j] << ": " << Text(a) << " and " << Text(b);
            }
        }
    }
    // What the named element adds to the frame, the world held still meanwhile, with the frame it
    // was drawn on and the one without it.
    struct Drawing {
        Found found;
        std::shared_ptr<eng::Texture> with, without;
    };
    Drawing Drawn(const std::string& name) {
        eng::RectTransform* rt = UI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) return {};
        eng::Time::SetTimeScale(0.0f);
        Drawing d;
        d.with = Shot(name);
        rt->GetGameObject().SetActive(false);
        d.without = Shot(name + " hidden");
        rt->GetGameObject().SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        if (d.with && d.without) d.found = windowtest::FindChanges(*d.with, *d.without, Screen());
        return d;
    }
    Found Canopy() {
        return DrawnCanopy(*harness, [&](const std::string& name) { return Shot(name); });
    }
    // Relative luminance of a colour as drawn (sRGB).
    static float Luminance(eng::Color c) {
        const auto lin = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    }
    // The contrast of a text's strokes against what is drawn under them: per glyph pixel the ratio of
    // the lighter luminance to the darker (each + 0.05), the median over the pixels that change most,
    // the glyphs' cores rather than their soft edges.
    float TextContrast(const std::string& name) {
        const Drawing d = Drawn(name);
        if (d.found.pixels < 30 || !d.with || !d.without) {
            ADD_FAILURE() << name << " not drawn";
            return 0.0f;
        }
        std::vector<float> ratios;
        const Box b = d.found.bounds;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                const float l1 = Luminance(d.with->GetPixel(x, y)), l2 = Luminance(d.without->GetPixel(x, y));
                if (windowtest::Changed(d.with->GetPixel(x, y), d.without->GetPixel(x, y)))
                    ratios.push_back((std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f));
            }
        std::sort(ratios.begin(), ratios.end());
        // The upper half: the strokes' cores.
        return ratios.empty() ? 0.0f : ratios[ratios.size() * 3 / 4];
    }

    // Tutorials done (the fan offers its jumps), the action camera on.
    void ToMenusInFrench() {
        ASSERT_EQ(LanguageManager::CurrentLanguage(), VzLLanguage::French);
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
        harness->Step(40);  // the loading screen's halves slide away
        Pallix::instance()->UnlockAllTutorials();
        Pallix::instance()->SetActionCameraOn(true);
    }
};

// The first challenge, its start page's OK pressed with the window turned to the shape: the score
// board, the clock, the power-up bar, the pause button and the action camera's picture apart; then
// a jump's read-out and the riding-area warning clear of them, the warning clear of the trick
// buttons too.
class ChallengeHeadsUp : public RideHeadsUp {};

TEST_P(ChallengeHeadsUp, WidgetsStandApartOnTheScreen) {
    ToMenusInFrench();
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(1));
    TurnToShape();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Press("ChallengeStart OK"));
    FlyFor(5.0f);  // the count, Go and the widgets slid in
    // The picture may slide out where the widgets fill the top; apart from them where it shows.
    const std::vector<std::string> widgets = {"TrickScoreboard",  "Countdown",      "PowerUp",
                                              "InGameMenuButton", "BoardOSD Speed", "BoardOSD Gauge",
                                              "KiteCamPanel"};
    for (size_t i = 0; i + 1 < widgets.size(); ++i) ASSERT_TRUE(Showing(widgets[i])) << widgets[i];
    ExpectApart(widgets);
    const Box bar = BoxOf("PowerUp");
    EXPECT_GE(bar.x1 - bar.x0, 100) << "the power-up bar has no room: " << Text(bar);

    jumpEvery = 1.0f;
    Panel_JumpOSD* readout = InGameUI()->pJumpOSD.Get();
    ASSERT_NE(readout, nullptr);
    ASSERT_TRUE(FlyFor(40.0f, [&] { return Airborne() && readout->onShow(); })) << "no jump";
    harness->Step(25);  // slid down
    std::vector<std::string> withReadout = widgets;
    withReadout.push_back("JumpOSD");
    ExpectApart(withReadout);
    // The fan, turned with the screen while it was hidden on the start page, offers the grabs in
    // the air: each of its buttons whole on the screen.
    for (int i = 0; i < 5; ++i) {
        const std::string chip =
            i == 0 ? std::string(cTrickButtonCentreName) : std::string(cTrickButtonName) + std::to_string(i);
        if (!Showing(chip)) continue;
        EXPECT_TRUE(Inside(BoxOf(chip), Screen()))
            << chip << " cut by the screen's edge: " << Text(BoxOf(chip));
    }

    // The warning as the ride shows it when the rider nears the edge of the riding area, against the
    // fan's buttons and the other widgets.
    Panel_BoundaryWarning* boundary = InGameUI()->pBoundaryWarning.Get();
    ASSERT_NE(boundary, nullptr);
    boundary->HideImmediate();
    boundary->ShowImmediate(BoundaryWarningType::Standard);
    harness->Step(2);
    std::vector<std::string> warning = widgets;
    warning.push_back("BoundaryWarning");
    ExpectApart(warning);
    const Box message = BoxOf("BoundaryWarning");
    for (int i = 0; i < 5; ++i) {
        const std::string chip =
            i == 0 ? std::string(cTrickButtonCentreName) : std::string(cTrickButtonName) + std::to_string(i);
        if (!Showing(chip)) continue;
        EXPECT_FALSE(Overlap(message, BoxOf(chip))) << "the riding-area warning covers " << chip << ": "
                                                    << Text(message) << " and " << Text(BoxOf(chip));
    }
    // The longest message, whole on the screen and inside its panel.
    boundary->HideImmediate();
    boundary->ShowImmediate(BoundaryWarningType::WrongWay);
    harness->Step(2);
    const Found wrongWay = Drawn("BoundaryWarning WrongWay").found;
    ASSERT_GT(wrongWay.pixels, 100) << "the wrong-way message is not drawn";
    EXPECT_TRUE(Inside(wrongWay.bounds, Screen())) << "cut by the screen's edge: " << Text(wrongWay.bounds);
    EXPECT_TRUE(Inside(wrongWay.bounds, BoxOf("BoundaryWarning")))
        << "out of its panel: " << Text(wrongWay.bounds) << " in " << Text(BoxOf("BoundaryWarning"));
    boundary->HideImmediate();

    // Every frame of the next jumps: an entry under the board, as it opens and as its figure flies
    // into the total, never over the power-up row.
    int entryFrames = 0;
    FlyFor(8.0f, [&] {
        if (!Showing("TrickScore") || !Showing("PowerUp")) return false;
        ++entryFrames;
        const Box entry = BoxOf("TrickScore"), bar = BoxOf("PowerUp");
        EXPECT_FALSE(Overlap(entry, bar))
            << "a jump's entry over the power-up row: " << Text(entry) << " and " << Text(bar);
        return Overlap(entry, bar);  // once is enough
    });
    EXPECT_GT(entryFrames, 0) << "no jump's entry was shown";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChallengeHeadsUp,
                         ::testing::Values(cUpright, cNearSquare, cLandscape, cWide), ShapeName);

// The on-demand challenge, its start page's OK pressed with the window turned to the shape: the
// trick request never under the count's fading Go box as it slides in, whole on the screen and apart
// from the clock, the score board, the power-up bar, the pause button and the picture; every request
// of the on-demand challenges inside its box in every language; a jump's read-out below the request.
class OnDemandHeadsUp : public RideHeadsUp {};

TEST_P(OnDemandHeadsUp, RequestStandsWholeAndApartInEveryLanguage) {
    ToMenusInFrench();
    const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
    for (size_t i = 0; i < 3; ++i)  // the on-demand challenge opens after the first three
        Pallix::instance()->OnChallengeSuccess(rows.at(i), rows.at(i).oneStarPtsOrSecs, 0);
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(4));
    TurnToShape();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Press("ChallengeStart OK"));
    VZLChallenge_UI* ui = InGameUI() ? harness->FindObjectOfType<VZLChallenge_UI>() : nullptr;
    ASSERT_NE(ui, nullptr);
    Panel_TrickRequest* request = ui->pTrickRequester.Get();
    ASSERT_NE(request, nullptr);
    // While it slides in, the count's Go box, fading out, is never under it.
    const QVA321Go* go = ui->p321Go.Get();
    ASSERT_NE(go, nullptr);
    bool underGo = false;
    ASSERT_TRUE(FlyFor(10.0f, [&] {
        const bool goDrawn = go->GetGameObject().IsActiveInHierarchy() && (go->IsShowing() || go->IsFading());
        if (!underGo && goDrawn && (request->onShow() || request->isAnimating()) &&
            Overlap(BoxOf("321Go Back"), BoxOf("TrickRequest"))) {
            underGo = true;
            ADD_FAILURE() << "the request " << Text(BoxOf("TrickRequest")) << " under the Go box "
                          << Text(BoxOf("321Go Back"));
        }
        return request->onShow() && !request->isAnimating();
    })) << "no request";
    harness->Step(2);
    ExpectApart(
        {"TrickRequest", "TimeScoreboard", "Countdown", "PowerUp", "InGameMenuButton", "KiteCamPanel"});
    const Box box = BoxOf("TrickRequest");
    EXPECT_GE(box.x1 - box.x0, GetParam().width / 3) << "the request has no room: " << Text(box);

    for (VzLLanguage language : LanguageManager::AvailableLanguages()) {
        LanguageManager::SetCurrentLanguage(language);
        SCOPED_TRACE(eng::Localization::CurrentLanguage());
        for (const ChallengeDescriptor& row : rows)
            for (size_t i = 0; i < row.TricksRequired().size(); ++i) {
                const ChallengeTrickRequirement& r = row.TricksRequired()[i];
                request->Initialise(static_cast<int>(row.TricksRequired().size()));
                request->SetTrickRequest(static_cast<int>(i), r.jumpType, r.grabType, r.minHeight,
                                         r.fromToeside);
                harness->Step(1);
                for (const textfit::Fault& f : textfit::Check(UI()))
                    if (f.element.find("TrickRequest") != std::string::npos)
                        ADD_FAILURE()
                            << f.element << " " << f.kind << " (" << f.text << " " << f.detail << ")";
            }
    }

    // A jump for the request: its read-out slid in below the request.
    jumpEvery = 1.0f;
    auto* kind = harness->FindObjectOfType<Challenge_OnDemand>();
    ASSERT_NE(kind, nullptr);
    Panel_JumpOSD* readout = InGameUI()->pJumpOSD.Get();
    ASSERT_NE(readout, nullptr);
    ASSERT_TRUE(FlyFor(40.0f, [&] {
        if (!trickHeld) trickButton = kind->TrickRequestIndex() + 1;
        return Airborne() && readout->onShow() && request->onShow();
    })) << "no jump while a trick was asked for";
    harness->Step(25);  // slid down
    ASSERT_TRUE(request->onShow()) << "the request went while the jump was in the air";
    ExpectApart({"JumpOSD", "TrickRequest", "TimeScoreboard", "Countdown", "InGameMenuButton"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, OnDemandHeadsUp, ::testing::Values(cUpright, cNearSquare, cLandscape),
                         ShapeName);

// A free ride, riding one way and then the other: wherever the canopy is drawn in the sky from 10
// degrees up, none of the heads-up panels is drawn over it (a read-out faded out of its way is not).
class KiteWindow : public RideHeadsUp {};

TEST_P(KiteWindow, HeadsUpStaysOffTheKiteBothWays) {
    ToMenusInFrench();
    TurnToShape();
    if (HasFatalFailure()) return;
    harness->Input().SetTiltSource(eng::TiltSource::Keys);  // a desktop: the ride's first seconds name them
    ASSERT_TRUE(ToFreeRide());
    const std::vector<std::string> panels = {"BoardOSD Speed", "BoardOSD Gauge", "KiteCamPanel",
                                             "InGameMenuButton", "RideKeyHint Keys"};
    // Every half second of `seconds`, the panels that show against the canopy when it flies from 10
    // degrees up; the number of looks.
    Panel_JumpOSD* readout = InGameUI()->pJumpOSD.Get();
    ASSERT_NE(readout, nullptr);
    // The picture faded out of the kite's way comes back once the kite has left it.
    bool aside = false, back = false;
    const auto look = [&](float seconds) {
        int looked = 0;
        for (float t = 0.0f; t < seconds; t += 0.5f) {
            FlyFor(0.5f);
            if (Showing("KiteCamPanel")) {
                aside = aside || FadedOut("KiteCamPanel");
                back = back || (aside && !FadedOut("KiteCamPanel"));
            }
            // A jump's read-out, slid in, clear of the corner.
            if (readout->onShow() && !readout->isAnimating())
                ExpectApart({"JumpOSD", "KiteCamPanel", "InGameMenuButton"});
            if (Kite()->CalculateElevation() < 10.0f || Kite()->CollidingWithWater()) continue;
            const Found canopy = Canopy();
            if (canopy.pixels < 50) continue;
            ++looked;
            // The rider: a little round the point the ride's camera sees it at.
            const eng::Vector3 at =
                eng::Camera::Main()->WorldToScreenPoint(Coordinator()->RiderTransform().Position());
            const Box rider{static_cast<int>(at.x) - 8, static_cast<int>(at.y) - 8,
                            static_cast<int>(at.x) + 8, static_cast<int>(at.y) + 24};
            for (const std::string& panel : panels) {
                if (!Showing(panel) || FadedOut(panel)) continue;
                EXPECT_FALSE(Overlap(BoxOf(panel), canopy.bounds))
                    << panel << " over the kite at " << Kite()->CalculateElevation()
                    << " degrees: " << Text(BoxOf(panel)) << " and " << Text(canopy.bounds);
                EXPECT_FALSE(Overlap(BoxOf(panel), rider))
                    << panel << " over the rider: " << Text(BoxOf(panel)) << " and " << Text(rider);
            }
        }
        return looked;
    };
    {
        SCOPED_TRACE("the ride's first seconds, its keys named");
        pilot.Plan().travelSide = -1.0f;
        FlyFor(1.0f, [&] { return Showing("RideKeyHint Keys"); });
        ASSERT_TRUE(Showing("RideKeyHint Keys")) << "the ride's keys are not named";
        look(4.0f);
    }
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start";
    holdUpwind = true;
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0.0f ? "riding left" : "riding right");
        pilot.Plan().travelSide = side;
        EXPECT_GT(look(8.0f), 4) << "the kite was seldom up in the sky";
    }
    if (aside) {
        EXPECT_TRUE(back) << "the picture did not come back";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, KiteWindow, ::testing::Values(cUpright, cNearSquare, cLandscape), ShapeName);

// Out at the riding area's edge, where its banner comes on over the rider's head, the kite flown low
// across the window and up again: the banner stands above the kite, never over it or the rider, and
// comes back down on its own place once the kite has left it.
class EdgeBanner : public RideHeadsUp {};

TEST_P(EdgeBanner, StandsClearOfTheKiteAndComesBackDown) {
    ToMenusInFrench();
    TurnToShape();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ToFreeRide());
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start";
    holdUpwind = true;
    Panel_BoundaryWarning* banner = InGameUI()->pBoundaryWarning.Get();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(FlyFor(90.0f, [&] { return Showing("BoundaryWarning"); })) << "the edge never came";
    harness->StepSeconds(0.5f);  // faded in
    sightcheck::Watch watch(*harness);
    // The kite sent low across to the other side, the rider held at the edge meanwhile; where the
    // banner's foot stands each half second: its own place is the lowest.
    pilot.Plan().travelSide = -1.0f;
    std::vector<int> feet;
    for (int i = 0; i < 40 && Showing("BoundaryWarning"); ++i) {
        pilot.Plan().kiteElevation = i < 8 ? 12.0f : 60.0f;
        FlyFor(0.5f);
        if (Showing("BoundaryWarning")) feet.push_back(BoxOf("BoundaryWarning").y0);
    }
    std::string banners;
    for (const sightcheck::Fault& f : watch.Faults())
        if (f.element.find("BoundaryWarning") != std::string::npos)
            banners += "\n  " + f.element + " over " + f.over + " at " + std::to_string(f.time) + " s";
    EXPECT_EQ(banners, "");
    ASSERT_GE(feet.size(), 10u) << "the banner went before the kite came down";
    const int own = *std::min_element(feet.begin(), feet.end());
    const auto lifted = std::find_if(feet.begin(), feet.end(), [own](int foot) { return foot > own; });
    ASSERT_TRUE(lifted != feet.end()) << "the kite never came behind the banner";
    EXPECT_TRUE(std::find(lifted, feet.end(), own) != feet.end()) << "the banner did not come back down";
}

INSTANTIATE_TEST_SUITE_P(Shapes, EdgeBanner, ::testing::Values(cUpright, cLandscape), ShapeName);

// The fly-in's location banner, slid in, clear of the pause button.
class FlyInBanner : public RideHeadsUp {};

TEST_P(FlyInBanner, LocationStandsClearOfThePauseButton) {
    ToMenusInFrench();
    TurnToShape();
    if (HasFatalFailure()) return;
    for (const char* page :
         {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
        Press(page);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    Press("LoadingPlayButton");
    ASSERT_TRUE(
        harness->StepUntil([&] { return Showing("LocationPanel") && BoxOf("LocationPanel").x0 >= 0; }, 900))
        << "no location banner";
    harness->StepSeconds(0.5f);  // slid in
    ExpectApart({"LocationPanel", "InGameMenuButton"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, FlyInBanner, ::testing::Values(cUpright, cNearSquare, cLandscape),
                         ShapeName);

// The pause menu's settings page: the tilt calibration's caption and centre button read against
// their panel, clear of the ride's panels; the control settings' panel clear of the picture.
class PauseCalibration : public RideHeadsUp {};

TEST_P(PauseCalibration, ReadsAndStandsClear) {
    ToMenusInFrench();
    TurnToShape();
    if (HasFatalFailure()) return;
    harness->Input().SetTiltSource(eng::TiltSource::Keys);  // a desktop: the calibration names its keys
    // while tilt edges the board
    ControlParameters& scheme = Pallix::instance()->ControlSettings();
    scheme.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    scheme.SetBoardControlSetting_ThumbBar(CustomUserSetting_Options::BoardControl_Accelerometer);
    ASSERT_TRUE(ToFreeRide());
    FlyFor(3.0f);
    ASSERT_TRUE(Press("InGameMenuButton"));
    harness->Step(30);
    ASSERT_TRUE(Press("SettingsButton"));
    harness->Step(30);
    for (const char* text : {"TiltCalibration Caption", "AccelerometerReCenterButton Label"})
        EXPECT_GE(TextContrast(text), 4.5f) << text << " does not read against its panel";
    const Box panel = BoxOf("TiltCalibration Panel");
    EXPECT_TRUE(Inside(panel, Screen())) << Text(panel);
    // Its keys drawn at full strength (their caps sand coloured), clear of the ride's controls.
    ASSERT_TRUE(Showing("TiltCalibration Keys")) << "the calibration's keys are not named";
    const Drawing keys = Drawn("TiltCalibration Keys");
    ASSERT_TRUE(keys.with);
    EXPECT_GT(windowtest::Count(*keys.with, keys.found.bounds,
                                [](eng::Color c) { return windowtest::Near(c, uibuild::cSand, 30); }),
              150)
        << "the keys are dimmed";
    std::vector<std::string> controls = {"Panel_BoardEdgingSlider", "BoardOSD Speed", "BoardOSD Gauge"};
    for (int i = 0; i < 5; ++i)
        controls.push_back(i == 0 ? std::string(cTrickButtonCentreName)
                                  : std::string(cTrickButtonName) + std::to_string(i));
    // Of the ride's controls and panels, those still drawn under the pause.
    const auto drawn = [&](const std::string& name) { return Showing(name) && Drawn(name).found.pixels > 0; };
    for (const std::string& control : controls) {
        if (drawn(control)) {
            EXPECT_FALSE(Overlap(keys.found.bounds, BoxOf(control)))
                << "the keys run under " << control << ": " << Text(keys.found.bounds) << " and "
                << Text(BoxOf(control));
        }
    }
    for (const char* ride : {"BoardOSD Speed", "BoardOSD Gauge", "KiteCamPanel", "InGameMenuButton"})
        if (drawn(ride)) {
            EXPECT_FALSE(Overlap(BoxOf(ride), panel))
                << ride << " over the calibration: " << Text(BoxOf(ride)) << " and " << Text(panel);
        }

    ASSERT_TRUE(Press("SettingsControlOptionsButton"));
    harness->Step(30);
    const Box backdrop = BoxOf("ControlSettings Backdrop");
    for (const char* ride : {"KiteCamPanel", "InGameMenuButton"})
        if (drawn(ride)) {
            EXPECT_FALSE(Overlap(BoxOf(ride), backdrop))
                << ride << " over the control settings: " << Text(BoxOf(ride)) << " and " << Text(backdrop);
        }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PauseCalibration, ::testing::Values(cUpright, cNearSquare, cLandscape),
                         ShapeName);

// Board control, the lesson whose first task is riding left, turned upright at its first task with
// keys standing in for tilt: while the rider rides left, the canopy from 10 degrees up is never under
// the board's read-out, the ride's keys or the pause button.
class BoardControlUpright : public LessonWindowFixture {};

TEST_F(BoardControlUpright, RidingLeftKeepsTheKiteInView) {
    harness->Input().SetTiltSource(eng::TiltSource::Keys);
    ToLesson(TutorialType::BoardControl);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, 540, 960));
    Shot("turned");  // the first frame drawn at a new size may still hold the old one's buffer
    ASSERT_TRUE(TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
    riding = true;
    pilot.Plan().travelSide = -1.0f;
    eng::UISystem& ui = harness->GetEngine().GetUI();
    int looked = 0;
    for (int i = 0; i < 24; ++i) {
        FlyFor(0.5f);
        KiteManager* kite = Kite();
        if (!kite || kite->CalculateElevation() < 10.0f || kite->CollidingWithWater()) continue;
        const Found canopy =
            DrawnCanopy(*harness, [&](const std::string& name) { return Shot(name.c_str()); });
        if (canopy.pixels < 50) continue;
        ++looked;
        for (const char* panel :
             {"BoardOSD Speed", "BoardOSD Gauge", "RideKeyHint Keys", "InGameMenuButton"}) {
            eng::Vector2 at;
            if (!ui.ElementScreenCentre(panel, at)) continue;
            const Box b = BoxOf(panel, 0);
            EXPECT_FALSE(b.x0 < canopy.bounds.x1 && canopy.bounds.x0 < b.x1 && b.y0 < canopy.bounds.y1 &&
                         canopy.bounds.y0 < b.y1)
                << panel << " over the kite at " << kite->CalculateElevation() << " degrees";
        }
    }
    EXPECT_GT(looked, 6) << "the kite was seldom up in the sky";
}

}  // namespace
}  // namespace flowtest
