/*
 * Draws a fading-size trail behind the object it sits on. OnCreate makes the images once as
 * children of the marker; OnFrame then places them from a short history of world positions and
 * only afterwards records the present one, so the first image stands one record behind.
 */
#include "game/Controls/ShowTouch.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

void ShowTouch::OnCreate() {
    if (pNumTracers < 0) pNumTracers = 0;
    const size_t n = static_cast<size_t>(pNumTracers);
    mTracers.reserve(n);
    mTouchPositions.reserve(n + 1);
    eng::Transform& marker = GetTransform();
    for (int i = 0; i < pNumTracers; ++i) {
        eng::GameObject* tracer =
            eng::Templates::Instantiate(GetGameObject().GetScene(), pTracerPrefab, &marker);
        if (tracer == nullptr) {
            eng::log::Error("controls", "Touch trail has no tracer template");
            return;
        }
        tracer->GetTransform().SetLocalPosition(eng::Vector3::Zero());
        // For 10 images the scale runs from 1 - 10/11 = 0.09 at i = 0 to 1 - 1/11 = 0.91 at i = 9;
        // inserting at the front puts the largest first.
        const float scale = 1.0f - static_cast<float>(pNumTracers - i) / static_cast<float>(pNumTracers + 1);
        tracer->GetTransform().SetLocalScale({scale, scale, scale});
        mTracers.insert(mTracers.begin(), tracer);
    }
}

void ShowTouch::OnFrame() {
    const float now = eng::Time::TimeSinceStart();
    if (now - mTimeLastRecorded < pTraceDelay) return;
    const eng::Vector3 here = GetTransform().Position();
    for (size_t k = 0; k < mTracers.size(); ++k) {
        if (eng::GameObject* tracer = mTracers[k].Get())
            tracer->GetTransform().SetPosition(k < mTouchPositions.size() ? mTouchPositions[k] : here);
    }
    const size_t n = static_cast<size_t>(pNumTracers);
    // Dropping entry n before the insert caps the history at n + 1, the size reserved in OnCreate.
    if (mTouchPositions.size() > n) mTouchPositions.erase(mTouchPositions.begin() + static_cast<long>(n));
    mTouchPositions.insert(mTouchPositions.begin(), here);
    mTimeLastRecorded = now;
}
