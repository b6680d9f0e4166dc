// The key captions of the riding lessons in a real window on a machine whose keys stand in for tilt:
// board control's edging panel with the board on the slider or the buttons (the mouse on it),
// carving's heel-to-toe and toe-to-heel panels with the board edged by tilt (the keys), and the jump
// lessons' panels that name the jump, trick and grab buttons (the mouse on the fan). At every shape
// a player uses and in English and the longest languages, each caption is drawn whole inside the
// screen, on top, its words large enough and in contrast with its backing, and says what works here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loc/Localization.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/KeyCaption.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LanguageManager.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/KeyCaptionCheck.h"
#include "tests/support/LessonWindowFixture.h"

namespace flowtest {
namespace {

using Option = CustomUserSetting_Options;
using windowtest::Box;

struct CaptionShape {
    const char* name;
    int width, height;  // pixels
};
const CaptionShape cShapes[] = {{"Upright", 540, 960}, {"NearSquare", 600, 700}, {"Landscape", 1280, 720}};
const VzLLanguage cLanguages[] = {VzLLanguage::English, VzLLanguage::German, VzLLanguage::Polish,
                                  VzLLanguage::French};

struct CaptionRow {
    const char* name;
    TutorialType lesson;
    Option kite, board;
    std::vector<const char*> taps;  // the lesson's buttons tapped before the panel shows
    const char* panel;              // the panel's own button, shown with the caption
    const char* caption;
    const char* term;  // the words the caption ends with
    bool keys;         // key caps drawn (the keys work), or only words (the mouse on a widget)
};

const CaptionRow cRows[] = {
    {"EdgingSlider",
     TutorialType::BoardControl,
     Option::KiteControl_Accelerometer,
     Option::BoardControl_EdgingSlider,
     {},
     "BoardControl IntroButtons ShowMe",
     "BoardControl IntroButtons Keys",
     "Keys/MouseSlider",
     false},
    {"EdgingButtons",
     TutorialType::BoardControl,
     Option::KiteControl_ThumbBar,
     Option::BoardControl_EdgingButtons,
     {},
     "BoardControl IntroButtons ShowMe",
     "BoardControl IntroButtons Keys",
     "Keys/MouseButtons",
     false},
    {"CarvingToes",
     TutorialType::CarvingTurns,
     Option::KiteControl_ThumbBar,
     Option::BoardControl_Accelerometer,
     {"Carving Intro ShowMe"},
     "Carving HeelToToe ShowMe",
     "Carving HeelToToe Keys",
     "Keys/Toes",
     true},
    {"CarvingHeels",
     TutorialType::CarvingTurns,
     Option::KiteControl_ThumbBar,
     Option::BoardControl_Accelerometer,
     {"Carving Intro ShowMe", "Carving HeelToToe ShowMe", "Carving ToesideA ShowMe",
      "Carving ToesideB ShowMe"},
     "Carving ToeToHeel ShowMe",
     "Carving ToeToHeel Keys",
     "Keys/Heels",
     true},
    // The jump lessons' buttons are the fan's, on the screen: the mouse holds and clicks them.
    {"FirstJumpsJumpButton",
     TutorialType::FirstJumps,
     Option::KiteControl_Accelerometer,
     Option::BoardControl_EdgingSlider,
     {"FirstJumps Intro ShowMe"},
     "FirstJumps LoadPop ShowMe",
     "FirstJumps LoadPop Keys",
     "Keys/MouseJump",
     false},
    {"AdvancedJumpingTrickButtons",
     TutorialType::AdvancedJumping,
     Option::KiteControl_Accelerometer,
     Option::BoardControl_EdgingSlider,
     {"AdvancedJumping Intro ShowMe"},
     "AdvancedJumping StraightJump ShowMe",
     "AdvancedJumping StraightJump Keys",
     "Keys/MouseTrick",
     false},
    {"GrabsGrabButtons",
     TutorialType::Grabs,
     Option::KiteControl_ThumbBar,
     Option::BoardControl_Accelerometer,
     {"Grabs Intro ShowMe"},
     "Grabs Buttons ShowMe",
     "Grabs Buttons Keys",
     "Keys/MouseGrab",
     false},
};

struct CaptionCase {
    CaptionShape shape;
    const CaptionRow* row;
    VzLLanguage language;
};

class LessonKeyCaptionsWindow : public LessonWindowFixture,
                                public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(LessonKeyCaptionsWindow, IsWholeReadableOnTopAndNamesWhatWorks) {
    const CaptionCase& c = GetParam();
    const CaptionRow& row = *c.row;
    harness->Input().SetTiltSource(eng::TiltSource::Keys);
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(row.kite);
    if (row.kite == Option::KiteControl_ThumbBar)
        controls.SetBoardControlSetting_ThumbBar(row.board);
    else
        controls.SetBoardControlSetting_Accelerometer(row.board);
    LanguageManager::SetCurrentLanguage(c.language);
    TurnScreen(c.shape.width, c.shape.height);
    ASSERT_NO_FATAL_FAILURE(ToLesson(row.lesson));
    for (const char* tap : row.taps) ASSERT_TRUE(TapWhenShown(tap, 30.0f)) << tap;
    ASSERT_TRUE(WaitUntilShown(row.panel, 30.0f));
    keycheck::ExpectCaptionReadable(
        *harness, [this](const char* name) { return Shot(name); }, row.caption, row.term, row.keys);
}

std::vector<CaptionCase> AllCases() {
    std::vector<CaptionCase> cases;
    for (const CaptionShape& s : cShapes)
        for (const CaptionRow& r : cRows)
            for (VzLLanguage l : cLanguages) cases.push_back({s, &r, l});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndCaptions, LessonKeyCaptionsWindow, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<LessonKeyCaptionsWindow::ParamType>& info) {
                             return std::string(info.param.shape.name) + "_" + info.param.row->name + "_" +
                                    LanguageManager::StringForLanguage(info.param.language);
                         });

}  // namespace
}  // namespace flowtest
