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
        if (r.x < mine.x + mine.width && mine.x < r.x + r.width) foot = std::max(foot, above(r));
    }
    const eng::Rect atFoot{mine.x, screen.y + foot * perUnit, mine.width, mine.height};
    foot += LiftOverSight(*rt, atFoot, screen, perUnit);
    if (rt->AnchoredPosition().y != foot) rt->SetAnchoredPosition({rt->AnchoredPosition().x, foot});
}

float Panel_BoundaryWarning::LiftOverSight(const eng::RectTransform& rt, const eng::Rect& atFoot,
                                           const eng::Rect& parent, float perUnit) {
    const std::span<const eng::Rect> boxes = QVAGiveWay::BoxesFor(rt);
    const bool givingWay =
        mSight.Update(QVAGiveWay::Meets(atFoot, boxes, QVAGiveWay::cNear * perUnit),
                      QVAGiveWay::Meets(atFoot, boxes, QVAGiveWay::cFar * perUnit), eng::Time::DeltaTime());
    if (!givingWay) return mLift = 0.0f;
    const eng::Rect lifted{atFoot.x, atFoot.y + mLift * perUnit, atFoot.width, atFoot.height};
    if (mLift > 0.0f && !QVAGiveWay::Meets(lifted, boxes, QVAGiveWay::cNear * perUnit)) return mLift;
    // Above whatever is behind it, with room to spare if there is some; nowhere: on its foot.
    const float ceiling = parent.YMax() - pTopRoom * perUnit;
    for (const float margin : {QVAGiveWay::cFar, QVAGiveWay::cNear})
        if (const std::optional<float> up =
                QVAGiveWay::ClearShift(atFoot, boxes, margin * perUnit, atFoot.y, ceiling, true))
            return mLift = *up / perUnit;
    return mLift;
}
