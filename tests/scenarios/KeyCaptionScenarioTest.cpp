// The desktop player is told the keys: a fresh profile in the kite school's first lesson and a free
// ride, on a machine where keys stand in for tilt and on one with a real accelerometer. Where keys
// stand in, the panel that names tilting shows the keys beside its text and the first seconds of the
// player's turn show them once; the accelerometer shows neither. Board control names the edge keys
// when the board is edged by tilt, and a challenge shows the keys as its ride starts. A loading tip that
// offers tilting is never drawn to a player who steers by tilt, and drawn with its keys to one on the bar.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/KeyCaption.h"
#include "game/Controls/RideKeyHint.h"
#include "game/UI/OutGame/TipsFactsAndInfoTextPanel.h"
#include "support/CourseRideFixture.h"
#include "support/KiteSchoolRoadFixture.h"
#include "support/LessonRoadFixture.h"

namespace {

using eng::TiltSource;
using Option = CustomUserSetting_Options;

class KeyCaptionScenario : public flowtest::KiteSchoolRoadFixture,
                           public ::testing::WithParamInterface<TiltSource> {
protected:
    bool KeysStandIn() const { return GetParam() != TiltSource::Accelerometer; }
    KeyCaption* CaptionOf(const std::string& panel) const {
        eng::GameObject* obj = harness->Find(panel + " Keys");
        return obj ? obj->GetComponent<KeyCaption>() : nullptr;
    }
    // Drawn: on an active object, with something to say.
    static bool Drawn(const KeyCaption* caption) {
        return caption && caption->GetGameObject().IsActiveInHierarchy() && caption->HasContent();
    }
    RideKeyHint* Hint() const { return harness->FindObjectOfType<RideKeyHint>(); }
    bool HintShowing() const {
        eng::GameObject* keys = harness->Find("RideKeyHint Keys");
        return keys && keys->IsActiveInHierarchy();
    }
    // Seconds of flying until the ride's hint shows (or `seconds` without it).
    float SecondsUntilHint(float seconds) {
        float waited = 0.0f;
        FlyFor(seconds, [&] {
            waited += harness->FrameTime();
            return HintShowing();
        });
        return waited;
    }
    // Seconds it stays, flying.
    float SecondsShown(float seconds) {
        float shown = 0.0f;
        FlyFor(seconds, [&] {
            if (!HintShowing()) return true;
            shown += harness->FrameTime();
            return false;
        });
        return shown;
    }
};

TEST_P(KeyCaptionScenario, AFreshProfilesFirstLessonNamesTheKeysBesideTheTiltAndOnceInItsTurn) {
    menusUnlocked.Off();
    Boot();
    harness->Input().SetTiltSource(GetParam());
    ToKiteSchool();
    ASSERT_EQ(Pallix::instance()->ControlSettings().kiteControlSetting(), Option::KiteControl_Accelerometer)
        << "a fresh profile steers by tilt";
    StartFromPage(TutorialType::KiteControl);
    ASSERT_TRUE(TapOnceShown("KiteControl WindWindow ShowMe"));
    EXPECT_FALSE(Drawn(CaptionOf("KiteControl WindWindow"))) << "the wind window names no control";
    ASSERT_TRUE(TapOnceShown("KiteControl WindowPower ShowMe"));

    // "Steer the kite by tilting your device": the left and right keys, or A and D, under it.
    ASSERT_TRUE(harness->StepUntil([&] { return Showing("KiteControl ControlTiltA ShowMe"); }, 60 * 30));
    harness->Step(40);
    KeyCaption* steer = CaptionOf("KiteControl ControlTiltA");
    ASSERT_NE(steer, nullptr);
    EXPECT_EQ(Drawn(steer), KeysStandIn());
    if (KeysStandIn()) {
        ASSERT_EQ(steer->Parts().size(), 1u);
        EXPECT_EQ(steer->Parts()[0].term, "Keys/Steer");
        EXPECT_EQ(steer->Parts()[0].keys, (std::vector<std::string>{"\u2190", "\u2192", "/", "A", "D"}));
        const eng::Rect panel =
            harness->GetEngine().GetUI().FindElement("KiteControl ControlTiltA")->ScreenRect();
        const eng::Rect keys = eng::RectTransform::Of(steer->GetGameObject())->ScreenRect();
        EXPECT_LE(keys.y + keys.height, panel.y + 0.5f) << "under the panel, clear of its text";
        EXPECT_GT(keys.y + keys.height, panel.y - 20.0f) << "beside the panel";
    }
    EXPECT_FALSE(HintShowing()) << "no ride yet";
    ASSERT_TRUE(TapOnceShown("KiteControl ControlTiltA ShowMe"));
    // The demonstration flies the kite: the player holds nothing yet.
    FlyFor(3.0f);
    EXPECT_FALSE(HintShowing()) << "shown over a demonstration";
    ASSERT_TRUE(TapOnceShown("KiteControl YourTurn Ok", 40.0f));

    // The turn's first seconds: the keys once, then gone.
    const float after = SecondsUntilHint(2.0f);
    if (!KeysStandIn()) {
        EXPECT_FALSE(HintShowing()) << "a real accelerometer needs no keys named";
        return;
    }
    ASSERT_TRUE(HintShowing()) << "no keys in the turn's first seconds";
    EXPECT_LT(after, 1.0f);
    const float shown = SecondsShown(10.0f);
    EXPECT_NEAR(shown, RideKeyHint::cShowSeconds, 0.5f);
    EXPECT_GT(SecondsUntilHint(8.0f), 7.9f) << "shown a second time";
}

TEST_P(KeyCaptionScenario, AFreeRideShowsTheKeysInItsFirstSecondsOnce) {
    Boot();
    harness->Input().SetTiltSource(GetParam());
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    ASSERT_TRUE(ToFreeRide());
    const float after = SecondsUntilHint(2.0f);
    if (!KeysStandIn()) {
        EXPECT_FALSE(HintShowing());
        return;
    }
    ASSERT_TRUE(HintShowing()) << "no keys in the free ride's first seconds";
    EXPECT_LT(after, 0.5f);
    KeyCaption* keys = CaptionOf("RideKeyHint");
    ASSERT_NE(keys, nullptr);
    ASSERT_FALSE(keys->Parts().empty());
    EXPECT_EQ(keys->Parts()[0].term, "Keys/Steer");
    EXPECT_NEAR(SecondsShown(10.0f), RideKeyHint::cShowSeconds, 0.5f);
    // A pause and back: still not again.
    Press("InGameMenuButton");
    harness->Step(30);
    Press("ResumeButton");
    EXPECT_GT(SecondsUntilHint(3.0f), 2.9f) << "shown a second time";
}

INSTANTIATE_TEST_SUITE_P(Device, KeyCaptionScenario,
                         ::testing::Values(TiltSource::Keys, TiltSource::Accelerometer),
                         [](const auto& info) {
                             return info.param == TiltSource::Keys ? std::string("Keys")
                                                                   : std::string("Accelerometer");
                         });

class BoardByTiltKeys : public flowtest::LessonRoadFixture {};

// The board edged by tilt, the kite on the bar: board control's tilt intro names the keys that dig
// the edge in and ease it off.
TEST_F(BoardByTiltKeys, BoardControlsTiltIntroNamesTheEdgeKeys) {
    Boot();
    harness->Input().SetTiltSource(TiltSource::Keys);
    ToMenus();
    CompletedBefore(TutorialType::BoardControl);
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(Option::KiteControl_ThumbBar);
    controls.SetBoardControlSetting_ThumbBar(Option::BoardControl_Accelerometer);
    ToKiteSchool();
    StartFromPage(TutorialType::BoardControl);
    ASSERT_TRUE(harness->StepUntil([&] { return Showing("BoardControl IntroTilt ShowMe"); }, 60 * 30));
    eng::GameObject* obj = harness->Find("BoardControl IntroTilt Keys");
    ASSERT_NE(obj, nullptr);
    const KeyCaption* keys = obj->GetComponent<KeyCaption>();
    ASSERT_TRUE(keys->HasContent());
    ASSERT_EQ(keys->Parts().size(), 2u);
    EXPECT_EQ(keys->Parts()[0].keys, (std::vector<std::string>{"\u2193", "/", "S"}));
    EXPECT_EQ(keys->Parts()[0].term, "Keys/DigIn");
    EXPECT_EQ(keys->Parts()[1].keys, (std::vector<std::string>{"\u2191", "/", "W"}));
    EXPECT_EQ(keys->Parts()[1].term, "Keys/EaseOff");
}

// Board control with the board on a widget: the intro names the mouse on that widget, as the
// keys do nothing to it.
struct WidgetCase {
    const char* name;
    Option kite, board;
    const char* term;
};
class WidgetEdgingKeys : public flowtest::LessonRoadFixture,
                         public ::testing::WithParamInterface<WidgetCase> {};

TEST_P(WidgetEdgingKeys, BoardControlsIntroNamesTheMouseOnTheWidget) {
    const WidgetCase& c = GetParam();
    Boot();
    harness->Input().SetTiltSource(TiltSource::Keys);
    ToMenus();
    CompletedBefore(TutorialType::BoardControl);
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(c.kite);
    if (c.kite == Option::KiteControl_ThumbBar)
        controls.SetBoardControlSetting_ThumbBar(c.board);
    else
        controls.SetBoardControlSetting_Accelerometer(c.board);
    ToKiteSchool();
    StartFromPage(TutorialType::BoardControl);
    ASSERT_TRUE(harness->StepUntil([&] { return Showing("BoardControl IntroButtons ShowMe"); }, 60 * 30));
    eng::GameObject* obj = harness->Find("BoardControl IntroButtons Keys");
    ASSERT_NE(obj, nullptr) << "the intro names the edging control and no key";
    const KeyCaption* keys = obj->GetComponent<KeyCaption>();
    EXPECT_TRUE(obj->IsActiveInHierarchy());
    ASSERT_TRUE(keys->HasContent());
    EXPECT_EQ(keys->Parts()[0].term, c.term);
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, WidgetEdgingKeys,
    ::testing::Values(WidgetCase{"Slider", Option::KiteControl_Accelerometer,
                                 Option::BoardControl_EdgingSlider, "Keys/MouseSlider"},
                      WidgetCase{"Buttons", Option::KiteControl_ThumbBar, Option::BoardControl_EdgingButtons,
                                 "Keys/MouseButtons"}),
    [](const ::testing::TestParamInfo<WidgetCase>& info) { return std::string(info.param.name); });

// Changing direction's brake line and carving's heel-to-toe and toe-to-heel panels carry captions,
// each lesson started from its card.
TEST_F(BoardByTiltKeys, TheBrakeAndTheCarvesNameTheirKeys) {
    Boot();
    harness->Input().SetTiltSource(TiltSource::Keys);
    ToMenus();
    CompletedBefore(TutorialType::FirstJumps);
    ToKiteSchool();
    const struct {
        TutorialType lesson;
        const char* caption;
        KeyAction action;
    } cases[] = {{TutorialType::ChangeDirection, "ChangeDirection Turn Keys", KeyAction::DigIn},
                 {TutorialType::CarvingTurns, "Carving HeelToToe Keys", KeyAction::Toes},
                 {TutorialType::CarvingTurns, "Carving ToeToHeel Keys", KeyAction::Heels}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        StartFromPage(c.lesson);
        const KeyCaption* found = nullptr;
        for (const KeyCaption* k : harness->FindObjectsOfType<KeyCaption>(true))
            if (k->GetGameObject().Name() == c.caption) found = k;
        ASSERT_NE(found, nullptr) << "no key named";
        EXPECT_EQ(found->pAction, c.action);
        ASSERT_TRUE(Press("InGameMenuButton"));
        harness->Step(40);
        ASSERT_TRUE(Press("EndButton"));
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 900));
        harness->StepSeconds(1.0f);  // the loading screen's halves slide away
        ASSERT_TRUE(OnThePage());
    }
}

class ChallengeKeys : public flowtest::CourseRideFixture {};

// The first challenge from its list: the keys once its ride is the player's, not over its pages.
TEST_F(ChallengeKeys, TheFirstChallengeShowsTheKeysAsItsRideStarts) {
    Boot();
    harness->Input().SetTiltSource(TiltSource::Keys);
    ToMenus();
    Pallix::instance()->UnlockAllTutorials();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(1));
    auto showing = [&] {
        eng::GameObject* keys = harness->Find("RideKeyHint Keys");
        return keys && keys->IsActiveInHierarchy();
    };
    EXPECT_FALSE(showing()) << "shown over the start page";
    Press("ChallengeStart OK");
    ASSERT_TRUE(harness->StepUntil(showing, 60 * 15)) << "no keys as the challenge's ride starts";
    EXPECT_TRUE(Controls()->GameControlsEnabled()) << "shown before the player holds the controls";
}

class TiltOfferTip : public flowtest::GameFlowFixture {};

// The loading screen's tip, drawn afresh each time it shows, suits the way the player steers: the
// offer of tilting and the bar's own tip go only to a player on the bar.
TEST_F(TiltOfferTip, IsNotDrawnToAPlayerWhoTiltsAndShowsTheKeysToOneOnTheBar) {
    Boot();
    harness->Input().SetTiltSource(TiltSource::Keys);
    ToMenus();
    Settings().SetGameMode(GameMode::Freeride);
    BuildSession();
    auto* tip = dynamic_cast<TipsFactsAndInfoTextPanel*>(LoadingScreen()->pTipPanel.Get());
    ASSERT_NE(tip, nullptr);
    // Tips are drawn at random among some twenty: 300 draws miss one with odds under 1 in 10^6.
    auto draws = [&](const char* term) {
        const std::string text = eng::Localization::Translate(term);
        for (int i = 0; i < 300; ++i) {
            tip->HideImmediate();
            tip->ShowImmediate();
            if (tip->pBody->Text() == text) return true;
        }
        return false;
    };
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    const struct {
        const char* term;
        const char* what;
    } barOnly[] = {{"Loading/t16", "tilting offered"}, {"Loading/t1", "dragging the on-screen bar told"}};
    for (const auto& c : barOnly) {
        SCOPED_TRACE(c.term);
        controls.SetKiteControlSetting(Option::KiteControl_Accelerometer);
        EXPECT_FALSE(draws(c.term)) << c.what << " to a player who tilts";
        controls.SetKiteControlSetting(Option::KiteControl_ThumbBar);
        EXPECT_TRUE(draws(c.term)) << c.what << " never to a player on the bar";
    }
    ASSERT_TRUE(draws("Loading/t16"));
    KeyCaption* keys = tip->pKeys.Get();
    ASSERT_NE(keys, nullptr);
    harness->Step();
    ASSERT_TRUE(keys->HasContent());
    EXPECT_EQ(keys->Parts()[0].term, "Keys/Steer") << "the tilt offered is the arrow keys here";
}

}  // namespace
