/*
 * Carries the loading screen through one load. ShowPanel picks the parts that suit the kind of
 * load, UpdateLoadingBar moves the bar while the work runs, LoadingFinished swaps the bar for the
 * play button on the way into a session, and HidePanel slides the halves apart. Each authored
 * reference is tested before use, so a screen without some of its parts still works.
 */
#include "game/UI/OutGame/Panel_Loading.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVASlidePanel.h"

namespace {
void PlaySound(UIFxType type) {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(type);
}
}  // namespace

void Panel_Loading::ShowPanel(LoadingScreenType type) {
    GetGameObject().SetActive(true);
    // The splash screen's halves are put in place without a slide and without the closing sound.
    const bool slide = type != LoadingScreenType::Splash;
    if (pTopPanel) pTopPanel->Show(slide);
    if (pBottomPanel) pBottomPanel->Show(slide);
    if (slide) PlaySound(UIFxType::PanelClose);
    const bool logos = type != LoadingScreenType::OutGameToInGame;
    for (const eng::Ref<eng::GameObject>& logo : pLogo)
        if (logo) logo->SetActive(logos);
    if (type == LoadingScreenType::OutGameToInGame) {
        ShowTip();
        UpdateLoadingBar(0.0f);
    } else if (pTipPanel) {
        pTipPanel->HideImmediate();
    }
    if (pLoadingBarGroup) {
        if (type == LoadingScreenType::InGameToOutGame)
            pLoadingBarGroup->HideImmediate();
        else
            pLoadingBarGroup->ShowImmediate();
    }
    if (pPlayButton) pPlayButton->HideImmediate();
}

void Panel_Loading::HidePanel() {
    if (pTopPanel) pTopPanel->Hide(true);
    if (pBottomPanel) pBottomPanel->Hide(true);
    if (pPlayButton) pPlayButton->HideImmediate();
    PlaySound(UIFxType::PanelOpen);
}

// A half that is not set counts as arrived, so the work waiting on this is not held up for ever.
// One still sliding does not count, even though it is already on show.
bool Panel_Loading::isShowing() const {
    auto arrived = [](const eng::Ref<QVASlidePanel>& half) {
        return !half || (half->onShow() && !half->isAnimating());
    };
    return GetGameObject().IsActiveInHierarchy() && arrived(pTopPanel) && arrived(pBottomPanel);
}

void Panel_Loading::UpdateLoadingBar(float loadPerc) {
    if (pLoadingBarGroup && !pLoadingBarGroup->IsShowing()) pLoadingBarGroup->ShowImmediate();
    if (pLoadingBar) pLoadingBar->SetFillAmount(loadPerc);
}

float Panel_Loading::LoadingBarFill() const {
    return pLoadingBar ? pLoadingBar->FillAmount() : 0.0f;
}

void Panel_Loading::LoadingFinished(LoadingScreenType type) {
    if (type != LoadingScreenType::OutGameToInGame) return;
    if (pLoadingBarGroup) pLoadingBarGroup->Hide();
    if (pPlayButton) pPlayButton->Show();
}

bool Panel_Loading::PlayButtonShowing() const {
    return pPlayButton && pPlayButton->IsShowing();
}

void Panel_Loading::OnLateFrame() {
    // A window resized, or a text changed, while the tip shows.
    if (!pTipPanel || !pTipText || !pTipPanel->GetGameObject().IsActiveInHierarchy()) return;
    const eng::RectTransform* panel = eng::RectTransform::Of(pTipPanel->GetGameObject());
    const eng::RectTransform* parent = panel ? panel->ParentRect() : nullptr;
    // FitTip may lay the text out several times, so it runs only when the width or the text
    // differs from what it last fitted.
    if (parent && (parent->Width() != mTipFittedParentWidth || pTipText->Text() != mTipFittedText)) FitTip();
}

void Panel_Loading::FitTip() {
    if (!pTipPanel || !pTipText) return;
    eng::RectTransform* panel = eng::RectTransform::Of(pTipPanel->GetGameObject());
    const eng::RectTransform* parent = panel ? panel->ParentRect() : nullptr;
    if (!parent) return;
    mTipFittedParentWidth = parent->Width();
    mTipFittedText = pTipText->Text();
    // A parent 800 wide gives 800 - 80 = 720, one 1920 wide stops at 1000, and one narrower than
    // the two margins gives 0 rather than a negative width.
    const float width = std::clamp(mTipFittedParentWidth - 2.0f * cTipMargin, 0.0f, cTipMaxWidth);
    panel->SetSizeDelta({width, panel->SizeDelta().y});
    // Whole steps down from the full size: few layouts, and the same size for the same screen.
    float size = cTipFontSize;
    pTipText->SetFontSize(size);
    // The size goes 34, 32 and so on down to 18, eight steps at most. At 18 the loop ends even if
    // the text is still too tall.
    while (size > cTipMinFontSize && pTipText->TextSize().y > panel->Height()) {
        size = std::max(cTipMinFontSize, size - 2.0f);
        pTipText->SetFontSize(size);
    }
}

void Panel_Loading::ShowTip() {
    if (!pTipPanel) return;
    // The panel draws its own tip as it shows.
    pTipPanel->ShowImmediate();
    FitTip();
}
