#pragma once
// The loading screen: two halves that slide together from the top and the bottom, a progress bar, a
// play button and, on the way into a session, a tip that suits the coming session. The game flow
// does its loading work only while isShowing is true.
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
    eng::Ref<QVASlidePanel> pTopPanel;
    eng::Ref<QVASlidePanel> pBottomPanel;
    eng::Ref<eng::Image> pLoadingBar;  // shown through its fill amount
    eng::Ref<QVACanvasGroup> pLoadingBarGroup;
    eng::Ref<QVACanvasGroup> pPlayButton;  // its press goes to the game flow's play handler
    eng::Ref<QVACanvasGroup> pTipPanel;
    eng::Ref<eng::Label> pTipText;
    std::vector<eng::Ref<eng::GameObject>> pLogo;

    void ShowPanel(LoadingScreenType type);
    void HidePanel();
    // Both halves have arrived on screen.
    bool isShowing() const;
    void UpdateLoadingBar(float loadPerc);
    float LoadingBarFill() const;
    void LoadingFinished(LoadingScreenType type);
    bool PlayButtonShowing() const;

private:
    void ShowTip();
};
