// The trick fan as the game builds it: its place per control scheme, the flip and the mirroring of
// its buttons across the screen's middle, and the controls manager's wiring of it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/TrickSelector.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {

using eng::Vector2;
using Option = CustomUserSetting_Options;

// The fixture builds the fan from the default lists under a canvas of its own and hands it to a
// controls manager. Tests move the fan's rect or change the control scheme, then ask the fan or
// the manager to work out the side again, and ExpectFanFor checks the outcome. All x positions
// count from the canvas centre.
class TrickFanTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        ui = std::make_unique<eng::UISystem>(*mScene);
        canvas = uibuild::Canvas(*mScene, "InGameInterface", nullptr, 10);
        fan = BuildTrickSelection(*mScene, canvas, TrickSelectorLists::Defaults());
        manager = mScene->CreateObject("GameControlsManager")->AddComponent<GameControlsManager>();
        manager->pTrickSelectionPanel = fan;
        // The layout pass comes before any test reads canvas->Width(), from which the scheme test
        // works out its expected places.
        ui->UpdateLayout();
        // Subscribed last, so changes raised while the fan is being built are not counted.
        ControlParameters::TrickSelectorLayoutChanged.Add(this, [this] { ++sideWrites; });
    }
    void TearDown() override {
        // The event is static and the lambda captures this fixture, so it must be removed here or
        // a later raise would call into a destroyed object.
        ControlParameters::TrickSelectorLayoutChanged.Remove(this);
        // The UI system was built over mScene, so it goes before the base fixture tears down.
        ui.reset();
        CoreFixture::TearDown();
    }
    ControlParameters& Controls() { return Pallix::instance()->ControlSettings(); }
    // Button 0 is the centre; 1 to 4 are the trick buttons around it.
    eng::RectTransform* Rect(int button) const {
        return eng::RectTransform::Of(fan->pTrickSelectors[static_cast<size_t>(button)]->GetGameObject());
    }
    float X() const { return fan->rectTransform()->AnchoredPosition().x; }
    // Moving the rect mirrors nothing by itself; SetGraphicForScreenSide then reads the new x and
    // turns the buttons to suit.
    void PlaceAt(float x) {
        fan->rectTransform()->SetAnchoredPosition({x, 150.0f});
        fan->SetGraphicForScreenSide();
    }
    // The fan's look for its side: centre mirrored or not, odd buttons toward the middle, even ones
    // toward the nearer edge, labels and finger markers on their buttons.
    void ExpectFanFor(bool onRight) {
        EXPECT_EQ(Rect(0)->LocalScale().x > 0.0f, onRight);
        for (int i = 1; i < 5; ++i) {
            SCOPED_TRACE(i);
            const Vector2 at = Rect(i)->AnchoredPosition();
            const bool towardMiddle = i % 2 == 1;
            // On the right, button 1 must have x below 0 (true == true) and button 2 must not
            // (false == true). On the left both answers swap.
            EXPECT_EQ(at.x < 0.0f, towardMiddle == onRight);
            TrickSelector* button = fan->pTrickSelectors[static_cast<size_t>(i)].Get();
            // Label and finger marker have rects of their own, so mirroring has to move them along
            // with the button.
            EXPECT_EQ(eng::RectTransform::Of(button->pTrickName->GetGameObject())->AnchoredPosition(), at);
            EXPECT_EQ(button->pTouch->AnchoredPosition(), at);
        }
        // The side is also kept in the control settings, and it has to agree with what is drawn.
        EXPECT_EQ(Controls().TrickSelectorOnLeft(), !onRight);
    }

    std::unique_ptr<eng::UISystem> ui;
    eng::RectTransform* canvas = nullptr;
    Panel_TrickSelection* fan = nullptr;
    GameControlsManager* manager = nullptr;
    int sideWrites = 0;
};

TEST_F(TrickFanTest, EachSchemeFirstTakesItsBottomRightDefaultAndKeepsItsOwnPlace) {
    // The default lies a fixed offset in from the right edge: with a half width of 500 and an
    // offset of 200, x would be 300.
    const float half = canvas->Width() * 0.5f;
    // Without a laid-out width, half would be 0 and each expected x merely the negated offset.
    ASSERT_GT(half, 400.0f);
    const struct Case {
        const char* name;
        Option kite, board;
        float defaultX;  // canvas units from the centre
    } cases[] = {
        {"tilt, slider", Option::KiteControl_Accelerometer, Option::BoardControl_EdgingSlider,
         half - fan->pScreenEdgeOffset_BR_BUT.x},
        {"bar, tilt board", Option::KiteControl_ThumbBar, Option::BoardControl_Accelerometer,
         half - fan->pScreenEdgeOffset_BR_ACC.x},
        {"bar, buttons", Option::KiteControl_ThumbBar, Option::BoardControl_EdgingButtons,
         half - fan->pScreenEdgeOffset_BR_BUT.x},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controls().SetKiteControlSetting(c.kite);
        // The board choice is set separately for each kite control, so the setter has to match the
        // kite control just chosen.
        if (c.kite == Option::KiteControl_ThumbBar)
            Controls().SetBoardControlSetting_ThumbBar(c.board);
        else
            Controls().SetBoardControlSetting_Accelerometer(c.board);
        // Starting left of the middle means a load that moved nothing would fail on both the place
        // and the side.
        fan->rectTransform()->SetAnchoredPosition({-50.0f, 0.0f});
        fan->LoadUserDefinedProperties();
        EXPECT_FLOAT_EQ(X(), c.defaultX);
        // The height is compared with the BUT offset in all three cases, so the tilt board default
        // has to share it.
        EXPECT_FLOAT_EQ(fan->rectTransform()->AnchoredPosition().y, fan->pScreenEdgeOffset_BR_BUT.y);
        EXPECT_EQ(fan->LayoutPosition(), ControlLayoutPosition::Right);
        ExpectFanFor(true);
    }
    // Nothing has called SetUserDefinedProperties yet, so loading alone is enough to mark each
    // scheme's place as defined.
    EXPECT_TRUE(Controls().userDefinedPosition_TS_KA_BB());
    EXPECT_TRUE(Controls().userDefinedPosition_TS_KB_BA());
    EXPECT_TRUE(Controls().userDefinedPosition_TS_KB_BB());

    // A place edited in one scheme stays with it.
    PlaceAt(-220.0f);
    // The last case left the bar with edging buttons active, so -220 goes into the KB_BB place.
    fan->SetUserDefinedProperties();
    EXPECT_FLOAT_EQ(Controls().position_TS_KB_BB().x, -220.0f);
    Controls().SetBoardControlSetting_ThumbBar(Option::BoardControl_Accelerometer);
    fan->LoadUserDefinedProperties();
    EXPECT_FLOAT_EQ(X(), half - fan->pScreenEdgeOffset_BR_ACC.x);
    // Slider and buttons share the KB_BB place, so the -220 stored under the buttons comes back
    // under the slider.
    Controls().SetBoardControlSetting_ThumbBar(Option::BoardControl_EdgingSlider);
    fan->LoadUserDefinedProperties();
    EXPECT_FLOAT_EQ(X(), -220.0f);
    ExpectFanFor(false);
}

TEST_F(TrickFanTest, FlipMirrorsTheFanAndTheMiddleCountsAsTheRightHalf) {
    PlaceAt(300.0f);
    ExpectFanFor(true);
    // Counted after PlaceAt, so only what the flip itself raises is measured.
    const int writes = sideWrites;
    fan->FlipPosition();
    // A flip negates x and mirrors the buttons in the same call; no separate
    // SetGraphicForScreenSide is needed.
    EXPECT_FLOAT_EQ(X(), -300.0f);
    ExpectFanFor(false);
    EXPECT_EQ(fan->LayoutPosition(), ControlLayoutPosition::Left);
    EXPECT_EQ(manager->TrickSelectorLayoutPosition(), ControlLayoutPosition::Left);
    EXPECT_GT(sideWrites, writes);  // the speed read-out hears it and moves
    fan->FlipPosition();
    ExpectFanFor(true);

    // At exactly x = 0: mirrored as the right half, yet not reported Right.
    PlaceAt(0.0f);
    // This also expects TrickSelectorOnLeft() to be false, so at x = 0 the stored side and
    // LayoutPosition() give different answers.
    ExpectFanFor(true);
    EXPECT_EQ(fan->LayoutPosition(), ControlLayoutPosition::Left);

    // Dragged across the middle, the per-frame check mirrors it; on the same side it changes nothing.
    fan->rectTransform()->SetAnchoredPosition({-120.0f, 150.0f});
    // The rect was moved directly, not through PlaceAt, so only the manager's check can have
    // mirrored the fan.
    manager->CheckControlsForScreenSide();
    ExpectFanFor(false);
    fan->rectTransform()->SetAnchoredPosition({-10.0f, 150.0f});
    const int before = sideWrites;
    manager->CheckControlsForScreenSide();
    // From -120 to -10 the fan stays on the left. Writing the side regardless would notify the
    // listeners on every check.
    EXPECT_EQ(sideWrites, before);
}

TEST_F(TrickFanTest, WithoutAKiteControlThePlaceIsNeitherLoadedNorStored) {
    eng::LogCapture log;
    Controls().SetKiteControlSetting(Option::Invalid);
    PlaceAt(123.0f);
    fan->LoadUserDefinedProperties();
    fan->SetUserDefinedProperties();
    EXPECT_FLOAT_EQ(X(), 123.0f);
    EXPECT_TRUE(log.Contains("Loading user defined position for trick selector and no kite control set"));
    EXPECT_TRUE(log.Contains("Setting user defined position for trick selector and no kite control set"));
    // The refused store must not mark a scheme's place as defined, or a later load would take it
    // for the player's choice.
    EXPECT_FALSE(Controls().userDefinedPosition_TS_KA_BB());
    EXPECT_FALSE(Controls().userDefinedPosition_TS_KB_BB());
}

TEST_F(TrickFanTest, TheManagerShowsTheFanOnlyWhenJumpingIsAllowedAndResetsItAfterAFade) {
    std::shared_ptr<GameParameters> session = Pallix::instance()->GameSettings();
    manager->InitialiseGameControls("", nullptr);
    session->SetCanJump(false);
    manager->ShowGameControls(false);
    EXPECT_FALSE(fan->GetGameObject().IsActiveSelf());
    manager->HideGameControls();

    session->SetCanJump(true);
    manager->ShowGameControls(false);
    ASSERT_TRUE(fan->GetGameObject().IsActiveSelf());
    // The rider manager's offer reaches the shown fan.
    CharacterManager::TricksAvailableChanged.Raise(TrickSelectionType::Heel);
    EXPECT_EQ(fan->CurrentTrickAvailability(), TrickSelectionType::Heel);
    // Raised by hand while the fan is still shown, so the reset to None cannot come from hiding
    // it.
    UIManager_InGame::FadeOutComplete.Raise();
    EXPECT_EQ(fan->CurrentTrickAvailability(), TrickSelectionType::None);

    // Hidden, it hears no offer.
    manager->HideGameControls();
    CharacterManager::TricksAvailableChanged.Raise(TrickSelectionType::Heel);
    EXPECT_EQ(fan->CurrentTrickAvailability(), TrickSelectionType::None);

    // A demonstration's press shows on the button and raises nothing.
    int loads = 0;
    Panel_TrickSelection::RequestLoadForTrick.Add(this, [&loads] { ++loads; });
    manager->ShowGameControls(true);
    // Hiding left the fan at None, so a trick is offered again before the simulated press.
    CharacterManager::TricksAvailableChanged.Raise(TrickSelectionType::Heel);
    manager->SimulateTrickSelectorButtonPress(TrickSelectionButton::BottomLeft, true, true);
    EXPECT_TRUE(fan->pTrickSelectors[1]->TouchShowing());
    manager->SimulateTrickSelectorButtonPress(TrickSelectionButton::BottomLeft, false, true);
    EXPECT_FALSE(fan->pTrickSelectors[1]->TouchShowing());
    EXPECT_EQ(loads, 0);
    // The lambda holds a reference to the local loads, so it has to go before this test returns.
    Panel_TrickSelection::RequestLoadForTrick.Remove(this);
    manager->CleanupGameControls();
    EXPECT_FALSE(fan->GetGameObject().IsActiveSelf());
}

}  // namespace

namespace {

// The fan's rotation labels speak one language: where a language gives the back 180 a name of its
// own, the rolls are named in it too, not left in English.
TEST(TrickFanLabels, RotationsAreNamedInTheLanguageOfTheirNeighbours) {
    eng::Resources::SetContentRoot("");
    const auto table = eng::json::LoadJson("Localization/Terms");
    ASSERT_TRUE(table.has_value());
    const auto& terms = (*table)["terms"];
    const auto text = [&](const char* key, const std::string& language) {
        // A language with no entry for the key reads as empty text.
        return terms.at(key).value(language, std::string());
    };
    int translated = 0;
    for (const auto& language : (*table)["languages"]) {
        const std::string name = language.value("name", "");
        // A language that keeps the English back 180 may keep the English rolls too, so only those
        // with a name of their own are checked.
        if (name == "English" ||
            text("TrickSelector/Back180", name) == text("TrickSelector/Back180", "English"))
            continue;
        ++translated;
        for (const char* roll : {"TrickSelector/Back360", "TrickSelector/Front360"}) {
            const std::string label = text(roll, name);
            std::string lower = label;
            // The cast matters for accented text: where char is signed, its UTF-8 bytes are
            // negative, and std::tolower is undefined for such values.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(lower.find("roll"), std::string::npos) << roll << " in " << name << ": " << label;
        }
    }
    // If every language were skipped the loop would check nothing and still pass; this demands
    // that at least five were examined.
    EXPECT_GE(translated, 5);
}

}  // namespace
