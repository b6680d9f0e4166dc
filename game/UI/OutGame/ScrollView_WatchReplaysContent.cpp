#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/UI/OutGame/ReplayButton.h"

eng::RectTransform* ScrollView_WatchReplaysContent::Strip() {
    if (!mRectTranform) mRectTranform = eng::RectTransform::Of(GetGameObject());
    return mRectTranform.Get();
}

void ScrollView_WatchReplaysContent::CreateContent() {
    mContentObjs.clear();
    eng::RectTransform* strip = Strip();
    if (!KS_VERIFY(strip && pItemTemplate, "the strip needs its rectangle and an item template")) return;
    float right = pContentMargin;  // canvas units: the strip's width so far
    for (size_t i = 0; i < ReplaySaveLoad::savedReplays.size(); ++i) {
        eng::GameObject* item =
            pItemTemplate(GetGameObject().GetScene(), &strip->GetGameObject().GetTransform());
        eng::RectTransform* rt = item ? eng::RectTransform::Of(*item) : nullptr;
        ReplayButton* button = item ? item->GetComponent<ReplayButton>() : nullptr;
        if (!KS_VERIFY(rt && button, "an item template makes a rectangle with a ReplayButton")) break;
        mContentObjs.emplace_back(item);
        rt->SetLocalScale(eng::Vector3::One());
        const float w = rt->Width();
        const float fi = static_cast<float>(i);
        const float x = fi * w + pContentMargin + w / 2.0f + fi * pContentItemSpacing;
        rt->SetAnchoredPosition3D({x, 0.0f, 0.0f});
        button->SetButtonText(ReplaySaveLoad::savedReplays[i]);
        right = x + pContentMargin + w / 2.0f;
    }
    strip->SetSizeWithCurrentAnchors(0, right);
    if (auto* view = GetGameObject().GetComponentInParent<eng::ScrollView>()) view->Refit();
}

void ScrollView_WatchReplaysContent::RemoveContent() {
    for (const eng::Ref<eng::GameObject>& r : mContentObjs) {
        if (eng::GameObject* item = r.Get()) {
            // Gone from view and hits now; freed at the end of the frame, as a handler of the item
            // itself may be running.
            item->SetActive(false);
            GetGameObject().GetScene().Destroy(item);
        }
    }
    mContentObjs.clear();
}
