// The loading screen's tip at every shape of window: its panel stays on the screen and its text
// inside the panel, for the longest tip of every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVACanvasGroup.h"
#include "support/GameFlowFixture.h"

namespace {

class LoadingTipLayout : public flowtest::GameFlowFixture {
protected:
    // The longest tip text of each language of the table.
    static std::vector<std::string> LongestTips() {
        std::vector<std::string> longest;
        const std::vector<LoadScreenElement>& tips = Pallix::instance()->LoadScreenTipsFactsAndInfo();
        for (const std::string& language : eng::Localization::Languages()) {
            eng::Localization::SetCurrentLanguage(language);
            std::string best;
            for (const LoadScreenElement& tip : tips) {
                std::string text = eng::Localization::Translate(tip.TermKey());
                if (text.size() > best.size()) best = std::move(text);
            }
            longest.push_back(best);
        }
        eng::Localization::SetCurrentLanguage("English");
        return longest;
    }
};

TEST_F(LoadingTipLayout, TipStaysOnScreenAndItsTextInsideAtEveryAspect) {
    const struct {
        int width, height;    // pixels
        float expectedWidth;  // canvas units: the canvas is 720 high, so width x 720 / height, less 2 x 40
    } cases[] = {
        {800, 600, 880.0f},     // 4:3, the window that cut the tip off
        {1024, 768, 880.0f},    // 4:3
        {1280, 800, 1000.0f},   // 16:10: 1072 less the margins, so the widest
        {1280, 720, 1000.0f},   // 16:9
        {2560, 1080, 1000.0f},  // 21:9
        {3440, 1440, 1000.0f},  // 21:9
        {720, 1280, 325.0f},    // portrait 9:16
        {600, 800, 460.0f},     // portrait 3:4
        {1080, 2400, 244.0f},   // a tall phone, 9:20
    };
    Boot();
    ToMenus();
    Settings().SetGameMode(GameMode::Freeride);
    BuildSession();
    Panel_Loading* loading = LoadingScreen();
    ASSERT_NE(loading, nullptr);
    eng::Label* text = loading->pTipText.Get();
    ASSERT_NE(text, nullptr);
    const eng::RectTransform* panel = eng::RectTransform::Of(loading->pTipPanel->GetGameObject());
    const std::vector<std::string> tips = LongestTips();
    ASSERT_FALSE(tips.empty());

    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        harness->Input().SetScreenSize(c.width, c.height);
        for (const std::string& tip : tips) {
            SCOPED_TRACE(tip);
            text->SetText(tip);
            harness->Step();
            EXPECT_NEAR(panel->Width(), c.expectedWidth, 0.5f);
            const eng::Rect onScreen = panel->ScreenRect();
            EXPECT_GE(onScreen.x, 0.0f);
            EXPECT_LE(onScreen.x + onScreen.width, static_cast<float>(c.width) + 0.5f);
            EXPECT_GE(onScreen.y, 0.0f);
            EXPECT_LE(onScreen.y + onScreen.height, static_cast<float>(c.height) + 0.5f);
            const eng::Vector2 block = text->TextSize();
            EXPECT_LE(block.x, panel->Width() + 0.5f);
            EXPECT_LE(block.y, panel->Height() + 0.5f);
            EXPECT_GE(text->FontSize(), Panel_Loading::cTipMinFontSize);
        }
    }
    // Back on a wide window the text grows again to its full size.
    harness->Input().SetScreenSize(1280, 720);
    text->SetText("Keep your kite low to pick up speed.");
    harness->Step();
    EXPECT_EQ(text->FontSize(), Panel_Loading::cTipFontSize);
}

}  // namespace
