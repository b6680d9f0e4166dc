// A label that shrinks its text to fit its rectangle: the largest size that fits, never below its
// minimum, and its text at full size wherever it fits.
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.h"
#include "engine/ui/Label.h"

namespace {

using namespace eng;

class LabelFit : public uitest::UIScene {
protected:
    Label* Make(const std::string& text, Vector2 box, bool wrap, float minSize) {
        Canvas* canvas = MakeCanvas();
        uitest::Placement at;
        at.size = box;
        RectTransform* rt = Element("Label", canvas, at);
        auto* label = rt->GetGameObject().AddComponent<Label>();
        label->SetFontSize(30.0f);
        label->SetWrap(wrap);
        label->SetMinFitSize(minSize);
        label->SetText(text);
        return label;
    }
};

TEST_F(LabelFit, TheTextTakesTheLargestSizeThatFitsDownToItsMinimum) {
    const struct Case {
        const char* name;
        const char* text;
        Vector2 box;
        bool wrap;
        float minSize;
        bool full;   // laid out at the font size
        bool atMin;  // held at the minimum, still too big
    } cases[] = {
        {"fits", "Ride", {300, 60}, false, 12, true, false},
        {"too wide on one line", "Distance parcourue", {150, 60}, false, 12, false, false},
        {"wrapped lines too tall",
         "Complete a downwind blitz without a wipeout",
         {200, 40},
         true,
         10,
         false,
         false},
        {"a word wider than the box", "Höchstgeschwindigkeit", {150, 200}, true, 10, false, false},
        {"too long even at the minimum", "Durchschnittsgeschwindigkeit", {40, 60}, false, 20, false, true},
        {"off keeps the size", "Durchschnittsgeschwindigkeit", {40, 60}, false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Make(c.text, c.box, c.wrap, c.minSize);
        const float size = label->LaidOutFontSize();
        if (c.full) {
            EXPECT_EQ(size, 30.0f);
        } else if (c.atMin) {
            EXPECT_EQ(size, c.minSize);
        } else {
            EXPECT_LT(size, 30.0f);
            EXPECT_GT(size, c.minSize);
            // It fits, and a quarter unit more would not.
            EXPECT_LE(label->TextSize().y, c.box.y + 0.01f);
            EXPECT_FALSE(label->BreaksAWord());
            if (!c.wrap) {
                EXPECT_LE(label->TextSize().x, c.box.x + 0.01f);
            }
            Label* bigger = Make(c.text, c.box, c.wrap, 0);
            bigger->SetFontSize(size + 0.3f);
            const bool biggerFits = bigger->TextSize().y <= c.box.y + 0.01f && !bigger->BreaksAWord() &&
                                    (c.wrap || bigger->TextSize().x <= c.box.x + 0.01f);
            EXPECT_FALSE(biggerFits);
        }
        EXPECT_EQ(label->FontSize(), 30.0f);  // the authored size stays for the next text
    }
}

// A longer text shrinks, a shorter one in the same label grows back; a wider box lets it grow too.
TEST_F(LabelFit, ItFollowsTheTextAndTheBox) {
    Label* label = Make("Top speed", {160, 40}, false, 12);
    EXPECT_EQ(label->LaidOutFontSize(), 30.0f);
    label->SetText("Höchstgeschwindigkeit");
    const float shrunk = label->LaidOutFontSize();
    EXPECT_LT(shrunk, 30.0f);
    label->SetText("Top speed");
    EXPECT_EQ(label->LaidOutFontSize(), 30.0f);
    label->SetText("Höchstgeschwindigkeit");
    RectOf(label)->SetSizeDelta({320, 40});
    EXPECT_GT(label->LaidOutFontSize(), shrunk);
    // Without shrinking, a word too wide for its box is broken, and says so.
    EXPECT_TRUE(Make("Höchstgeschwindigkeit", {80, 300}, true, 0)->BreaksAWord());
}

}  // namespace
