#pragma once
// The loading screen: two halves that slide together from the top and the bottom, a progress bar, a
// play button and, on the way into a session, a tip that suits the coming session. The game flow
// does its loading work only while isShowing is true. The tip's panel fits the screen's width, from
// 4:3 to 21:9 and in portrait, and its text shrinks until it fits the panel.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/UI/OutGame/LoadingScreenType.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

class QVACanvasGroup;
class QVASlidePanel;

class Panel_Loading : public eng::Component {
public:
    static constexpr float cTipMaxWidth = 1000.0f;   // canvas units: a comfortable line on a wide screen
    static constexpr float cTipMargin = 40.0f;       // canvas units kept clear at each side on a narrow one
    static constexpr float cTipFontSize = 34.0f;     // canvas units, when the text fits at that size
    static constexpr float cTipMinFontSize = 18.0f;  // canvas units: the smallest still read at a glance

    eng::Ref<QVASlidePanel> pTopPanel;
    eng::Ref<QVASlidePanel> pBottomPanel;
    eng::Ref<eng::Image> pLoadingBar;  // shown through its fill amount
    eng::Ref<QVACanvasGroup> pLoadingBarGroup;
    eng::Ref<QVACanvasGroup> pPlayButton;  // its press goes to the game flow's play handler
    eng::Ref<QVACanvasGroup> pTipPanel;    // a TipsFactsAndInfoTextPanel
    eng::Ref<eng::Label> pTipText;         // its body, fitted to the screen
    std::vector<eng::Ref<eng::GameObject>> pLogo;

    void ShowPanel(LoadingScreenType type);
    void HidePanel();
    // Both halves have arrived on screen.
    bool isShowing() const;
    void UpdateLoadingBar(float loadPerc);
    float LoadingBarFill() const;
    void LoadingFinished(LoadingScreenType type);
    bool PlayButtonShowing() const;

protected:
    void OnLateFrame() override;

private:
    void ShowTip();
    // Sizes the tip's panel to the screen and its text to the panel.
    void FitTip();

    float mTipFittedParentWidth = -1.0f;  // canvas units; the screen's width the tip was fitted to
    std::string mTipFittedText;           // the text the tip was fitted for
};
