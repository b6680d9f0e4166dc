#include "game/Controls/RideKeyHint.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/KeyCaption.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAGiveWay.h"
#include "game/QVA/UIBuild.h"

namespace {
// Canvas units from the bottom of the screen: over the pop bar (240 to 274), the board's hint and
// the widgets, under the horizon.
constexpr float cAboveBottom = 290.0f;
// Width / height below which the hint stands low: a phone held upright (9:16 is 0.56). A near-square
// window keeps room beside the kite's low flight for the hint where it was.
constexpr float cUprightAspect = 0.72f;
constexpr float cOverWidgets = 6.0f;  // canvas units between the bottom widgets' top and the hint
// Canvas units from the top it keeps clear of when it stands above the kite or the rider: the pause
// button's corner (116) and a gap.
constexpr float cTopRoom = 120.0f;
}  // namespace

void RideKeyHint::Place() {
    eng::RectTransform* keys = pCaption ? eng::RectTransform::Of(pCaption->GetGameObject()) : nullptr;
    const eng::RectTransform* layer = keys ? keys->ParentRect() : nullptr;
    const GameControlsManager* controls = pControls.Get();
    if (!layer || layer->Height() <= 0.0f || !controls) return;
    float foot = cAboveBottom;
    const eng::Rect screen = layer->ScreenRect();
    const float perUnit = screen.height / layer->Height();
    if (layer->Width() < cUprightAspect * layer->Height()) {
        // Just over the tops of the bottom widgets that show, in the layer's units from its foot.
        float top = 0.0f;
        for (const eng::RectTransform* widget :
             {controls->TrickSelector_Transform(), controls->EdgingSlider_Transform()})
            if (widget && widget->GetGameObject().IsActiveInHierarchy() && perUnit > 0.0f) {
                const eng::Rect r = widget->ScreenRect();
                top = std::max(top, (r.y + r.height - screen.y) / perUnit);
            }
        foot = std::min(foot, top + cOverWidgets);
    }
    // Above the kite or the rider that would be behind it there.
    if (perUnit > 0.0f) {
        const eng::Rect mine = keys->ScreenRect();
        const eng::Rect atFoot{mine.x, screen.y + foot * perUnit, mine.width, mine.height};
        foot += mLift.Update(atFoot, QVAGiveWay::BoxesFor(*keys), perUnit, screen.YMax() - cTopRoom * perUnit,
                             eng::Time::DeltaTime()) /
                perUnit;
    }
    if (keys->AnchoredPosition().y != foot) keys->SetAnchoredPosition({keys->AnchoredPosition().x, foot});
}

void RideKeyHint::Rearm() {
    Stop();
    mLift = {};
    mPhase = Phase::Waiting;
}

void RideKeyHint::Stop() {
    if (QVACanvasGroup* group = pGroup.Get()) group->HideImmediate();
    mPhase = Phase::Done;
}

void RideKeyHint::Pause() {
    if (mPhase == Phase::Showing) Stop();
}

void RideKeyHint::OnFrame() {
    const GameControlsManager* controls = pControls.Get();
    if (!controls) return;
    if (mPhase == Phase::Done) {
        // Still fading out: still out of the kite's way.
        if (const QVACanvasGroup* group = pGroup.Get(); group && group->IsFading()) Place();
        return;
    }
    const bool riding =
        controls->GameControlsShowing() && controls->GameControlsEnabled() && !controls->GameControlsInDemo();
    if (mPhase == Phase::Waiting) {
        if (!riding) return;
        KeyCaption* caption = pCaption.Get();
        if (caption) caption->Refresh();
        if (!caption || !caption->HasContent() || !pGroup) {
            mPhase = Phase::Done;  // a real accelerometer: nothing stands in to be named
            return;
        }
        Place();
        pGroup->Show();
        mShownFor = 0.0f;
        mPhase = Phase::Showing;
        return;
    }
    Place();  // a turn of the screen while it shows
    mShownFor += eng::Time::DeltaTime();
    if (riding && mShownFor < cShowSeconds) return;
    if (pGroup) pGroup->Hide();
    mPhase = Phase::Done;
}

RideKeyHint* BuildRideKeyHint(eng::Scene& scene, eng::RectTransform* layer) {
    eng::RectTransform* root = uibuild::Rect(scene, "RideKeyHint", layer, uibuild::Fill());
    auto* hint = root->GetGameObject().AddComponent<RideKeyHint>();
    eng::RectTransform* rect =
        uibuild::Rect(scene, "RideKeyHint Keys", root,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, cAboveBottom}, {}});
    auto* caption = rect->GetGameObject().AddComponent<KeyCaption>();
    caption->pAction = KeyAction::Ride;
    rect->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* group = rect->GetGameObject().AddComponent<QVACanvasGroup>();
    group->pFadeTime = 0.4f;
    rect->GetGameObject().SetActive(false);
    hint->pCaption = caption;
    hint->pGroup = group;
    return hint;
}
