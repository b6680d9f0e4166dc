// The key captions of the riding lessons in a real window on a machine whose keys stand in for tilt:
// board control's edging panel with the board on the slider or the buttons (the mouse on it), and
// carving's heel-to-toe and toe-to-heel panels with the board edged by tilt (the keys). At every shape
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
};

struct CaptionCase {
    CaptionShape shape;
    const CaptionRow* row;
    VzLLanguage language;
};

// The WCAG contrast ratio of two opaque colours.
float Luminance(eng::Color c) {
    const auto lin = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(eng::Color a, eng::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class LessonKeyCaptionsWindow : public LessonWindowFixture,
                                public ::testing::WithParamInterface<CaptionCase> {
protected:
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }
    // The caption checked as it shows now, the world held still.
    void ExpectReadable(const CaptionRow& row) {
        eng::GameObject* keys = harness->Find(row.caption);
        ASSERT_NE(keys, nullptr) << "no caption";
        const KeyCaption* caption = keys->GetComponent<KeyCaption>();
        ASSERT_TRUE(caption && caption->HasContent()) << "the caption says nothing";
        // What it names: the keys where they work, the mouse on the widget where they do not.
        EXPECT_EQ(caption->Parts().back().term, row.term);
        bool anyKeys = false;
        for (const key_caption::Part& part : caption->Parts()) anyKeys = anyKeys || !part.keys.empty();
        EXPECT_EQ(anyKeys, row.keys) << "the caption names keys that do nothing here, or none that work";

        const eng::Vector2 screen = UI().ScreenSize();
        const Box all{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot("caption");
        auto again = Shot("caption again");
        auto without = ShotWithout(*keys, "caption without");
        eng::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(with && again && without);
        const windowtest::Found drawn = windowtest::FindChanges(*with, *without, all, again.get());
        ASSERT_GT(drawn.pixels, 300) << "no caption drawn";

        // Whole inside the screen: neither its box nor what it draws reaches an edge.
        const eng::Rect r = eng::RectTransform::Of(*keys)->ScreenRect();
        EXPECT_TRUE(r.x >= 1.0f && r.y >= 1.0f && r.x + r.width <= screen.x - 1.0f &&
                    r.y + r.height <= screen.y - 1.0f)
            << "its box reaches out of the screen: " << r.x << "," << r.y << " " << r.width << "x"
            << r.height;
        EXPECT_TRUE(drawn.bounds.x0 > 0 && drawn.bounds.y0 > 0 && drawn.bounds.x1 < all.x1 &&
                    drawn.bounds.y1 < all.y1)
            << "it is drawn against the screen's edge";
        // On top: hiding it changes nearly all of its box (its backing is drawn over whatever is there).
        const Box box{static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2,
                      static_cast<int>(r.x + r.width) - 2, static_cast<int>(r.y + r.height) - 2};
        EXPECT_GT(windowtest::ChangedShare(*with, *without, box, 12), 0.8f)
            << "it is drawn under another panel";

        // Its words: at least 12 pixels high on the screen, and 4.5 : 1 against the backing they
        // stand on, read from the shot beside the first word.
        for (const eng::Label* words : keys->GetComponentsInChildren<eng::Label>()) {
            if (words->GetGameObject().Name() != std::string(row.caption) + " Words") continue;
            const eng::RectTransform* wr = eng::RectTransform::Of(words->GetGameObject());
            const eng::Rect wsr = wr->ScreenRect();
            const float pixelsPerUnit = wsr.height / std::max(wr->Size().y, 1.0f);
            EXPECT_GE(words->LaidOutFontSize() * pixelsPerUnit, 12.0f) << "its words are too small to read";
            EXPECT_EQ(words->Text(), eng::Localization::Translate(row.term));
        }
        const eng::Color backing =
            windowtest::Mean(*with, static_cast<int>(r.x) + 2, static_cast<int>(r.y + 0.45f * r.height),
                             static_cast<int>(r.x) + 6, static_cast<int>(r.y + 0.55f * r.height));
        EXPECT_GE(Contrast(uibuild::cWhite, backing), 4.5f) << "its words do not stand out from the backing";
    }
};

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
    ExpectReadable(row);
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
