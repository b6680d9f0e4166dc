/*
 * Picks one warning message before the panel is shown, then sets the panel's height every late
 * frame. The height starts at a lowest foot, is raised by whatever elements it must stand above,
 * and last gets the lift that clears the kite or rider. Screen rectangles are in pixels and the
 * panel's position in canvas units, so values are converted on the way.
 */
#include "game/UI/InGame/Panel_BoundaryWarning.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/ui/RectTransform.h"

namespace {
void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void Panel_BoundaryWarning::ChooseMessage(BoundaryWarningType warningType) {
    // All go off first, so a change of kind while showing cannot leave two messages on.
    SetActive(pWrongWayMessage, false);
    SetActive(pStandardMessage, false);
    SetActive(pCompZoneMessage, false);
    switch (warningType) {
        case BoundaryWarningType::CompZone:
            SetActive(pCompZoneMessage, true);
            break;
        case BoundaryWarningType::WrongWay:
            SetActive(pWrongWayMessage, true);
            break;
        case BoundaryWarningType::Standard:
            SetActive(pStandardMessage, true);
            break;
    }
}

void Panel_BoundaryWarning::Show(BoundaryWarningType warningType) {
    ChooseMessage(warningType);
    QVACanvasGroup::Show();
}

void Panel_BoundaryWarning::ShowImmediate(BoundaryWarningType warningType) {
    ChooseMessage(warningType);
    QVACanvasGroup::ShowImmediate();
}

void Panel_BoundaryWarning::OnLateFrame() {
    eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    if (!parent || parent->Height() <= 0.0f) return;
    const eng::Rect screen = parent->ScreenRect();
    // Pixels per canvas unit: 1600 pixels over a parent 800 high is 2. An element whose top is 300
    // pixels up then asks for a foot of 150 + 4 = 154.
    const float perUnit = screen.height / parent->Height();
    if (!(perUnit > 0.0f)) return;
    // An element's top in the panel's parent's units, from its bottom edge, and the gap over it.
    const auto above = [&](const eng::Rect& r) { return (r.y + r.height - screen.y) / perUnit + cGap; };
    float foot = pLowest;
    const eng::RectTransform* buttons = pKeepAbove.Get();
    if (buttons && buttons->GetGameObject().IsActiveInHierarchy())
        foot = std::max(foot, above(buttons->ScreenRect()));
    const eng::Rect mine = rt->ScreenRect();
    for (const eng::Ref<eng::RectTransform>& ref : pKeepAboveWhereMet) {
        const eng::RectTransform* other = ref.Get();
        if (!other || !other->GetGameObject().IsActiveInHierarchy()) continue;
        const eng::Rect r = other->ScreenRect();
        // Only sideways overlap counts; the panel's present height plays no part.
        if (r.x < mine.x + mine.width && mine.x < r.x + r.width) foot = std::max(foot, above(r));
    }
    // Above the kite or the rider that would be behind it there, clear of the top read-outs.
    const eng::Rect atFoot{mine.x, screen.y + foot * perUnit, mine.width, mine.height};
    // Tested at the unlifted foot, so the lift already given does not hide the need for it. The
    // result is in pixels and is divided back into units.
    foot += mLift.Update(atFoot, QVAGiveWay::BoxesFor(*rt), perUnit, screen.YMax() - pTopRoom * perUnit,
                         eng::Time::DeltaTime()) /
            perUnit;
    if (rt->AnchoredPosition().y != foot) rt->SetAnchoredPosition({rt->AnchoredPosition().x, foot});
}
