// The stored control configuration: first install, the upgrade from a single stored bar (with the
// mirrored layouts the controls manager stores from it), stored forms under any locale, stored
// values that cannot be used, and the layout setters.
#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/Core/CoreTestSupport.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"

namespace {

using eng::Vector3;
using Option = CustomUserSetting_Options;

// Each test here relies on the base fixture handing it an empty store: the first-install test
// clears nothing itself, and a leftover configuration marker would send Initialise down another
// path.
class ControlParametersTest : public coretest::CoreFixture {
protected:
    // A configuration read from the store as it stands.
    static ControlParameters Fresh() {
        // A new object holds nothing from an earlier one, so whatever it reports after Initialise
        // came from the store or from a default. Calling this twice in one test therefore stands
        // for a restart, and tests use the second object to prove that a value was, or was not,
        // persisted.
        ControlParameters controls;
        controls.Initialise();
        return controls;
    }
    // The keys of an install that predates the per-scheme layouts.
    static void StoreLegacyInstall(float barX) {
        // Only the first marker is written. The absence of "ControlConfigfuredV111" is what makes
        // Initialise treat the store as an older install and run the upgrade, so that key must not
        // be added here. The spelling of the key is part of the stored data and has to match as it
        // stands.
        eng::Prefs::SetBool("ControlConfigfured", true);
        eng::Prefs::SetFloat("BoardSensitivity", 0.25f);
        eng::Prefs::SetFloat("BarSize", 0.75f);
        eng::Prefs::SetBool("BarPositionDefined", true);
        eng::Prefs::SetString("BarPosition", ControlParameters::VectorText({barX, -2.0f, 10.0f}, 3));
    }
};

TEST_F(ControlParametersTest, FirstInstallWritesTiltAndSliderAndLeavesEveryLayoutUndefined) {
    // The object is checked first and the store after it, because a first install has to do both:
    // hand out the defaults and write them down for the next start.
    const ControlParameters c = Fresh();
    EXPECT_EQ(c.boardSensitivity(), 0.5f);
    EXPECT_EQ(c.kiteSensitivity(), 0.5f);
    EXPECT_EQ(c.barSize(), 0.5f);
    EXPECT_EQ(c.size_TB_BA(), 0.5f);
    EXPECT_EQ(c.size_TB_BB(), 0.5f);
    EXPECT_EQ(c.horizonTilt(), HorizonTilt::Off);
    EXPECT_FALSE(c.userDefinedBarPosition());
    for (bool defined :
         {c.userDefinedPosition_TB_BA(), c.userDefinedPosition_TB_BB(), c.userDefinedPosition_ESB_KA(),
          c.userDefinedPosition_ESB_KB(), c.userDefinedPosition_TS_KB_BA(), c.userDefinedPosition_TS_KB_BB(),
          c.userDefinedPosition_TS_KA_BB()})
        EXPECT_FALSE(defined);

    // Flags are written as bools and read here as ints, 1 for true and 0 for false. Among the
    // choices, 2 is the tilt scheme for the kite and 4 the edging slider for the board, so both
    // kite schemes start out with the slider.
    const struct {
        const char* key;
        int value;
    } ints[] = {{"ControlConfigfured", 1},
                {"ControlConfigfuredV111", 1},
                {"KiteControlSetting", 2},
                {"BoardControlSetting_ThumbBar", 4},
                {"BoardControlSetting_Accelerometer", 4},
                {"HorizonTilt", 0},
                {"BarPositionDefined", 0},
                {"PositionDefined_TB_BA", 0},
                {"PositionDefined_TB_BB", 0},
                {"PositionDefined_ESB_KA", 0},
                {"PositionDefined_ESB_KB", 0},
                {"PositionDefined_TS_KB_BA", 0},
                {"PositionDefined_TS_KB_BB", 0},
                {"PositionDefined_TS_KA_BB", 0}};
    for (const auto& i : ints) {
        // An expected 0 alone could not tell a key that was written from one that is absent and
        // reads as a default of 0, so presence is checked separately.
        EXPECT_TRUE(eng::Prefs::HasKey(i.key)) << i.key;
        EXPECT_EQ(eng::Prefs::GetInt(i.key), i.value) << i.key;
    }
    for (const char* key : {"Size_TB_BA", "Size_TB_BB", "BarSize", "KiteSensitivity", "BoardSensitivity"})
        EXPECT_EQ(eng::Prefs::GetFloat(key), 0.5f) << key;
    // An undefined layout's position is left for the control to store when it first lays itself out.
    for (const char* key : {"BarPosition", "Position_TB_BA", "Position_ESB_KA", "Position_TS_KA_BB"})
        EXPECT_FALSE(eng::Prefs::HasKey(key)) << key;
}

// The upgrade runs with the controls manager listening, as the game does: each case in a scene of
// its own, so the profile reads the store afresh.
class ControlUpgradeTest : public ControlParametersTest {
protected:
    // Rebuilds everything a case needs. The UI system is built on the scene, so it is dropped
    // before the scene, and the profile singleton is reset so that the next Pallix::instance()
    // does not return the one from the previous case. The manager and both widgets have to be in
    // place before a test first reads ControlSettings(), because the upgrade has the manager work
    // out the mirrored positions from them.
    void BuildScene() {
        ui.reset();
        mScene.reset();
        Pallix::ResetSingletonForNewRun();
        mScene = std::make_unique<eng::Scene>();
        ui = std::make_unique<eng::UISystem>(*mScene);
        eng::GameObject* obj = mScene->CreateObject("GameControlsManager");
        board = obj->AddComponent<BoardController>();
        auto* manager = obj->AddComponent<GameControlsManager>();
        canvas = uibuild::Canvas(*mScene, "InGameInterface", nullptr, 10);
        panel = BuildBoardEdgingSlider(*mScene, canvas);
        // The panels are connected by hand here: the slider to the board controller, the fan to
        // the manager. Mirroring needs both, since it starts from each widget's own default place.
        board->pBoardEdgingSlider = panel;
        fan = BuildTrickSelection(*mScene, canvas, TrickSelectorLists::Defaults());
        manager->pTrickSelectionPanel = fan;
        // Lays the canvas out once, so that its width and the default positions derived from it
        // are settled before the upgrade uses them.
        ui->UpdateLayout();
    }
    void TearDown() override {
        // The UI system refers to the scene it was constructed with, so it is released before the
        // base fixture takes its own things down.
        ui.reset();
        ControlParametersTest::TearDown();
    }
    // The slider's default anchored x, right of centre.
    float DefaultSliderX() {
        // Moves the panel as a side effect, so call it only after the upgrade has stored its
        // positions. Measuring the live panel keeps the expected value right if the canvas or the
        // default placement changes.
        panel->SetDefaultPosition();
        return panel->rectTransform()->AnchoredPosition().x;
    }

    std::unique_ptr<eng::UISystem> ui;
    // These pointers do not own anything. They point into mScene, go stale when BuildScene resets
    // it, and are all assigned again before it returns.
    eng::RectTransform* canvas = nullptr;
    BoardController* board = nullptr;
    Panel_BoardEdgingSlider* panel = nullptr;
    Panel_TrickSelection* fan = nullptr;
};

// Before: the replication saved the choices before they were read, so it wrote back 0 over a
// stored tilt scheme and the player came back to the thumb bar.
TEST_F(ControlUpgradeTest, ALegacyBarIsCopiedToBothBarSchemesAndRightOfCentreMirrorsTheEdgingWidget) {
    // An existing install without stored choices falls back to the thumb bar for the kite, unlike
    // a first install, which starts with tilt. The second case stores 2 and 5 and expects tilt and
    // edging buttons to come back unchanged. The centre case pins the comparison as strict: a bar
    // at x = 0 does not count as right of centre, so nothing is mirrored.
    const struct Case {
        const char* name;
        float barX;      // world x of the old bar; right of centre above 0
        int storedKite;  // "KiteControlSetting" before the upgrade, 0 when never written
        int storedTiltBoard;
        Option kite, barBoard, tiltBoard;
        bool mirrored;
    } cases[] = {
        {"right, no choices", 1.5f, 0, 0, Option::KiteControl_ThumbBar, Option::BoardControl_Accelerometer,
         Option::BoardControl_EdgingSlider, true},
        {"right, tilt and buttons kept", 1.5f, 2, 5, Option::KiteControl_Accelerometer,
         Option::BoardControl_Accelerometer, Option::BoardControl_EdgingButtons, true},
        {"left", -1.5f, 0, 0, Option::KiteControl_ThumbBar, Option::BoardControl_Accelerometer,
         Option::BoardControl_EdgingSlider, false},
        {"centre", 0.0f, 0, 0, Option::KiteControl_ThumbBar, Option::BoardControl_Accelerometer,
         Option::BoardControl_EdgingSlider, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Prefs::DeleteAll();
        BuildScene();
        // The old keys have to be stored before ControlSettings() is read below, because that
        // first read initialises the configuration and with it runs the upgrade.
        StoreLegacyInstall(c.barX);
        // A 0 in the table leaves the key out altogether instead of storing 0, so the case covers
        // a choice that was never written.
        if (c.storedKite) eng::Prefs::SetInt("KiteControlSetting", c.storedKite);
        if (c.storedTiltBoard) eng::Prefs::SetInt("BoardControlSetting_Accelerometer", c.storedTiltBoard);

        const ControlParameters& controls = Pallix::instance()->ControlSettings();
        EXPECT_EQ(controls.kiteControlSetting(), c.kite);
        EXPECT_EQ(controls.boardControlSetting_ThumbBar(), c.barBoard);
        EXPECT_EQ(controls.boardControlSetting_Accelerometer(), c.tiltBoard);
        // Reading the keys back as well shows that the upgrade saved the choices it had read. With
        // "right, tilt and buttons kept" the store must hold 2, 3 and 5 afterwards: the 3 is the
        // default for the thumb bar scheme, which no case stores.
        EXPECT_EQ(eng::Prefs::GetInt("KiteControlSetting"), static_cast<int>(c.kite));
        EXPECT_EQ(eng::Prefs::GetInt("BoardControlSetting_ThumbBar"), static_cast<int>(c.barBoard));
        EXPECT_EQ(eng::Prefs::GetInt("BoardControlSetting_Accelerometer"), static_cast<int>(c.tiltBoard));
        EXPECT_EQ(controls.boardSensitivity(), 0.25f);

        // Both bar schemes start from the one old bar.
        for (const Vector3& p : {controls.position_TB_BA(), controls.position_TB_BB()}) {
            EXPECT_EQ(p.x, c.barX);
            EXPECT_EQ(p.y, -2.0f);
            EXPECT_EQ(p.z, 10.0f);
        }
        EXPECT_TRUE(controls.userDefinedPosition_TB_BA());
        EXPECT_TRUE(controls.userDefinedPosition_TB_BB());
        // The single old "BarSize" of 0.75 seeds both schemes in the same way as the position
        // does.
        EXPECT_EQ(controls.size_TB_BA(), 0.75f);
        EXPECT_EQ(controls.size_TB_BB(), 0.75f);

        // The edging widget goes to the other side in both kite schemes.
        EXPECT_EQ(controls.userDefinedPosition_ESB_KA(), c.mirrored);
        EXPECT_EQ(controls.userDefinedPosition_ESB_KB(), c.mirrored);
        if (c.mirrored) {
            // The expected side is the negated default. The assertion that it lies above 0 matters
            // because a default of 0 would equal its own mirror image, and the checks below would
            // then pass without any mirroring.
            const float right = DefaultSliderX();
            ASSERT_GT(right, 0.0f);
            EXPECT_FLOAT_EQ(controls.position_ESB_KA().x, -right);
            EXPECT_FLOAT_EQ(controls.position_ESB_KB().x, -right);
        }
        // So does the trick fan in all three schemes, each from its own default corner.
        EXPECT_EQ(controls.userDefinedPosition_TS_KB_BA(), c.mirrored);
        EXPECT_EQ(controls.userDefinedPosition_TS_KB_BB(), c.mirrored);
        EXPECT_EQ(controls.userDefinedPosition_TS_KA_BB(), c.mirrored);
        if (c.mirrored) {
            // Positions count from the middle of the canvas, so the right-hand default is the half
            // width less the offset and the mirrored one is its negative. With a half width of 500
            // and an offset of 120, the fan would go from 380 to -380. The KB_BA scheme has an
            // offset of its own, while KB_BB and KA_BB share one.
            const float half = canvas->Width() * 0.5f;
            EXPECT_FLOAT_EQ(controls.position_TS_KB_BA().x, -(half - fan->pScreenEdgeOffset_BR_ACC.x));
            EXPECT_FLOAT_EQ(controls.position_TS_KB_BB().x, -(half - fan->pScreenEdgeOffset_BR_BUT.x));
            EXPECT_FLOAT_EQ(controls.position_TS_KA_BB().x, -(half - fan->pScreenEdgeOffset_BR_BUT.x));
            // Only x changes sign; the height stays at the default offset.
            EXPECT_FLOAT_EQ(controls.position_TS_KA_BB().y, fan->pScreenEdgeOffset_BR_BUT.y);
        }
    }
}

TEST_F(ControlParametersTest, VectorsRoundTripInTheClassicFormUnderACommaDecimalLocale) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale takes ownership of the facet, so there is no delete. A locale combined this
    // way has no name, which means that installing it globally changes C++ streams created
    // afterwards but leaves the C locale used by printf and strtod alone.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // 0.1 and 1e-7 have no exact binary form, and the comparisons below are exact, so the text has
    // to carry enough digits to give back the very same float. The tiny z also covers a value that
    // may be written with an exponent.
    const Vector3 bar{0.1f, -123.456f, 1e-7f};
    const Vector3 selector{-300.25f, 45.5f, 99.0f};  // z is not kept for an interface position
    {
        // The writing object is gone before the reading one is made, which leaves the store as the
        // only way for the values to get across.
        ControlParameters c = Fresh();
        c.SetPosition_TB_BA(bar);
        c.SetPosition_TS_KB_BA(selector);
    }
    const std::string stored = eng::Prefs::GetString("Position_TS_KB_BA");
    const ControlParameters read = Fresh();
    // Both the write and the read have to happen before this line, since each could pick up the
    // comma. The old locale is back before the checks start, so they do not run under the altered
    // one.
    std::locale::global(previous);

    // Each component is followed by a bar, the last one too. The z of 99 is left out of the text,
    // and that is why it reads back as 0 further down.
    EXPECT_EQ(stored, "-300.25|45.5|");
    EXPECT_EQ(eng::Prefs::GetString("Position_TB_BA").find(','), std::string::npos);
    EXPECT_TRUE(read.userDefinedPosition_TB_BA());
    EXPECT_EQ(read.position_TB_BA().x, bar.x);
    EXPECT_EQ(read.position_TB_BA().y, bar.y);
    EXPECT_EQ(read.position_TB_BA().z, bar.z);
    EXPECT_EQ(read.position_TS_KB_BA().x, selector.x);
    EXPECT_EQ(read.position_TS_KB_BA().y, selector.y);
    EXPECT_EQ(read.position_TS_KB_BA().z, 0.0f);
    // The other trick-selector schemes are untouched.
    EXPECT_FALSE(read.userDefinedPosition_TS_KB_BB());
    EXPECT_FALSE(read.userDefinedPosition_TS_KA_BB());
}

// Before: a stored "1,5|2|3|" read as (1, 0, 0) and a kite sensitivity of 1.5 reached the tilt maths.
TEST_F(ControlParametersTest, StoredValuesThatCannotBeUsedReadAsUndefinedClampedOrUnset) {
    // With both markers present neither the first install nor the upgrade runs, so what follows
    // tests the plain reading of stored values.
    eng::Prefs::SetBool("ControlConfigfured", true);
    eng::Prefs::SetBool("ControlConfigfuredV111", true);
    // Three numbers lie outside 0..1: 1.5 and 7/6 (about 1.17) come down to 1, and -1.5 goes up to
    // 0. Each one logs once, which gives the count of 3 below.
    eng::Prefs::SetFloat("KiteSensitivity", 1.5f);
    eng::Prefs::SetFloat("BoardSensitivity", 7.0f / 6.0f);
    eng::Prefs::SetFloat("Size_TB_BA", -1.5f);
    eng::Prefs::SetInt("KiteControlSetting", 4);                 // a board choice
    eng::Prefs::SetInt("BoardControlSetting_ThumbBar", 1);       // a kite choice
    // Tilt for the board is accepted while the kite uses the thumb bar, but not while the kite
    // itself uses tilt, so the same number 3 is valid under one key and refused under the other.
    eng::Prefs::SetInt("BoardControlSetting_Accelerometer", 3);  // tilt on tilt
    const struct {
        const char *definedKey, *positionKey, *text;
    } vectors[] = {
        {"PositionDefined_TB_BA", "Position_TB_BA", "1|2|"},      // too few parts
        {"PositionDefined_TB_BB", "Position_TB_BB", "1,5|2|3|"},  // comma decimal
        {"PositionDefined_ESB_KA", "Position_ESB_KA", "nan|0|"},  // not finite
        {"PositionDefined_ESB_KB", "Position_ESB_KB", "a|b|"},    // not numbers
        {"PositionDefined_TS_KB_BA", "Position_TS_KB_BA", ""},    // flag without a vector
        {"PositionDefined_TS_KB_BB", "Position_TS_KB_BB", "inf|1|"},
    };
    for (const auto& v : vectors) {
        // Every flag claims a defined position, so it is the text alone that has to make the read
        // turn the layout back to undefined.
        eng::Prefs::SetBool(v.definedKey, true);
        eng::Prefs::SetString(v.positionKey, v.text);
    }
    // One good entry among the bad ones shows that each layout is judged by itself.
    eng::Prefs::SetBool("PositionDefined_TS_KA_BB", true);
    eng::Prefs::SetString("Position_TS_KA_BB", "12|-8|");  // sound: kept

    // The capture has to exist before Fresh(), because the messages are logged while Initialise
    // reads the store.
    eng::LogCapture log;
    const ControlParameters c = Fresh();
    EXPECT_EQ(c.kiteSensitivity(), 1.0f);
    EXPECT_EQ(c.boardSensitivity(), 1.0f);
    EXPECT_EQ(c.size_TB_BA(), 0.0f);
    // The corrected numbers are written back as well, so the store and the object agree
    // afterwards.
    EXPECT_EQ(eng::Prefs::GetFloat("KiteSensitivity"), 1.0f);
    EXPECT_EQ(eng::Prefs::GetFloat("Size_TB_BA"), 0.0f);
    EXPECT_EQ(log.Count("[controls] Stored setting outside 0..1 - clamped"), 3);
    // Outside their sets: an existing install's defaults.
    EXPECT_EQ(c.kiteControlSetting(), Option::KiteControl_ThumbBar);
    EXPECT_EQ(c.boardControlSetting_ThumbBar(), Option::BoardControl_Accelerometer);
    EXPECT_EQ(c.boardControlSetting_Accelerometer(), Option::BoardControl_EdgingSlider);

    EXPECT_EQ(log.Count("[controls] Stored control position is not a vector - the default is used"), 6);
    // A refused vector also clears its stored flag, so the store stops claiming a position that
    // cannot be read.
    for (const auto& v : vectors) EXPECT_EQ(eng::Prefs::GetInt(v.definedKey), 0) << v.text;
    EXPECT_FALSE(c.userDefinedPosition_TB_BA());
    EXPECT_FALSE(c.userDefinedPosition_TB_BB());
    EXPECT_FALSE(c.userDefinedPosition_ESB_KA());
    EXPECT_FALSE(c.userDefinedPosition_ESB_KB());
    EXPECT_FALSE(c.userDefinedPosition_TS_KB_BA());
    EXPECT_FALSE(c.userDefinedPosition_TS_KB_BB());
    // A refused text leaves no partial result: "1,5|2|3|" must not leave its leading 1 in x.
    EXPECT_EQ(c.position_TB_BB().x, 0.0f);
    EXPECT_TRUE(c.userDefinedPosition_TS_KA_BB());
    EXPECT_EQ(c.position_TS_KA_BB().x, 12.0f);
    EXPECT_EQ(c.position_TS_KA_BB().y, -8.0f);
}

TEST_F(ControlParametersTest, AnInvalidBarSizeIsLoggedAndNotWritten) {
    ControlParameters c = Fresh();
    // Gives this scheme a known good value that differs from the default of 0.5, so a rejected
    // write that fell back to the default would show up.
    c.SetSize_TB_BB(0.8f);
    // NaN is listed because it compares false with everything: a test for "below 0 or above 1"
    // would let it through. Both setters get each size, hence two messages a round, and "BarSize"
    // keeps the 0.5 from the first install.
    for (float size : {-0.25f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(size);
        eng::LogCapture log;
        c.SetSize_TB_BB(size);
        c.SetBarSize(size);
        EXPECT_EQ(log.Count("[controls] BarSize is invalid!"), 2);
        EXPECT_EQ(c.size_TB_BB(), 0.8f);
        EXPECT_EQ(eng::Prefs::GetFloat("Size_TB_BB"), 0.8f);
        EXPECT_EQ(eng::Prefs::GetFloat("BarSize"), 0.5f);
    }
}

TEST_F(ControlParametersTest, BoardChoiceInForceFollowsTheKiteChoice) {
    ControlParameters c = Fresh();
    // The two board choices are kept side by side, one for each kite scheme, and
    // boardControlSetting() picks between them by the current kite choice. Giving them different
    // values lets the result show which one was picked, and switching the kite back shows that the
    // other was not overwritten.
    c.SetBoardControlSetting_ThumbBar(Option::BoardControl_Accelerometer);
    c.SetBoardControlSetting_Accelerometer(Option::BoardControl_EdgingButtons);
    c.SetKiteControlSetting(Option::KiteControl_Accelerometer);
    EXPECT_EQ(c.boardControlSetting(), Option::BoardControl_EdgingButtons);
    c.SetKiteControlSetting(Option::KiteControl_ThumbBar);
    EXPECT_EQ(c.boardControlSetting(), Option::BoardControl_Accelerometer);
}

TEST_F(ControlParametersTest, EveryTrickSelectorSideWriteIsAnnouncedAndNothingIsStored) {
    struct Counter {
        int raised = 0;
        void On() { ++raised; }
    } counter;
    // The event is static and shared by all configurations, and the counter is a local, so it has
    // to be removed again before the test returns. It is added ahead of Fresh(), so the total of 4
    // also shows that initialising raised nothing.
    ControlParameters::TrickSelectorLayoutChanged.Add(&counter, &Counter::On);
    ControlParameters c = Fresh();
    // Each value is written twice in a row: the repeats change nothing but must still be
    // announced.
    for (bool left : {true, true, false, false}) c.SetTrickSelectorOnLeft(left);
    ControlParameters::TrickSelectorLayoutChanged.Remove(&counter, &Counter::On);
    EXPECT_EQ(counter.raised, 4);
    EXPECT_FALSE(c.TrickSelectorOnLeft());
    // The side is left at true in this object, so the false read by a new one shows that it was
    // not stored.
    c.SetTrickSelectorOnLeft(true);
    EXPECT_FALSE(Fresh().TrickSelectorOnLeft());
}

TEST_F(ControlParametersTest, HorizonTiltTexts) {
    eng::LogCapture log;
    EXPECT_EQ(ControlParameters::HorizonTiltText(HorizonTilt::Off), "Off");
    EXPECT_EQ(ControlParameters::HorizonTiltText(HorizonTilt::Rider), "Follow rider");
    EXPECT_EQ(ControlParameters::HorizonTiltText(HorizonTilt::Screen), "Level with screen");
    EXPECT_FALSE(log.Contains("Unknown horizon tilt"));
    // One value past the end of the range and one before its start; each is logged and gets the
    // fallback text.
    for (HorizonTilt unknown : {HorizonTilt::Last, static_cast<HorizonTilt>(-1)})
        EXPECT_EQ(ControlParameters::HorizonTiltText(unknown), "Unknown");
    EXPECT_EQ(log.Count("[controls] Unknown horizon tilt"), 2);
}

}  // namespace
