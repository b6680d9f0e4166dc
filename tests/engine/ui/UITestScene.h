/*
 * Gives interface tests a fixture with its own scene and UISystem, and an 800 x 600 screen set
 * before the test body runs. A test makes a canvas first, then builds elements under it by passing
 * a component of the parent object, and finally raycasts or sends pointer events through the same
 * system.
 */
#pragma once
// A scene with one interface system and helpers to build canvases and elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// The defaults centre a 100 x 100 element on its parent: both anchors meet at the parent's middle,
// so size is the element's whole size.
struct Placement {
    eng::Vector2 anchorMin{0.5f, 0.5f};
    eng::Vector2 anchorMax{0.5f, 0.5f};
    eng::Vector2 pivot{0.5f, 0.5f};
    eng::Vector2 position;
    eng::Vector2 size{100.0f, 100.0f};
};

class UIScene : public ::testing::Test {
protected:
    eng::Scene scene;
    // Built from scene, so it must stay declared after it; members are constructed in this order
    // and destroyed in reverse.
    eng::UISystem ui{scene};

    // A derived fixture that overrides this calls it first and may then set another size: 1600 x
    // 1200 over the default reference gives 2 pixels per canvas unit.
    void SetUp() override { ui.SetScreenSize({800.0f, 600.0f}); }

    eng::Canvas* MakeCanvas(const std::string& name = "Canvas", eng::Vector2 reference = {800.0f, 600.0f},
                            int sortingOrder = 0) {
        eng::RectTransform* rt = eng::CreateUIElement(scene, name);
        auto* canvas = rt->GetGameObject().AddComponent<eng::Canvas>();
        auto* scaler = rt->GetGameObject().AddComponent<eng::CanvasScaler>();
        scaler->SetReferenceResolution(reference);
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    static eng::RectTransform* RectOf(eng::Component* c) {
        return eng::RectTransform::Of(c->GetGameObject());
    }

    eng::RectTransform* Element(const std::string& name, eng::Component* parent, const Placement& p = {}) {
        eng::RectTransform* rt = eng::CreateUIElement(scene, name, &parent->GetGameObject().GetTransform());
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(p.size);
        rt->SetAnchoredPosition(p.position);
        return rt;
    }

    // An element with an image, so it draws and takes hits.
    eng::Image* Panel(const std::string& name, eng::Component* parent, const Placement& p = {}) {
        return Element(name, parent, p)->GetGameObject().AddComponent<eng::Image>();
    }

    // Keeps the order RaycastAll returns, so a test can compare the sequence of hits and not just
    // the set.
    std::vector<std::string> HitNames(eng::Vector2 point) {
        std::vector<std::string> names;
        for (const eng::RaycastResult& r : ui.RaycastAll(point)) names.push_back(r.gameObject->Name());
        return names;
    }
};

inline void ExpectRectNear(const eng::Rect& actual, const eng::Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace uitest
