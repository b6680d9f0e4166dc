// Interface layout, hit testing and draw-list building for a screen of 500 elements.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace eng;

namespace {

constexpr int cPanels = 50;           // rows of a menu page
constexpr int cElementsPerPanel = 9;  // with its panel: 500 elements in all

// 50 panels in a grid, each a group with a background, a fill bar, four buttons and three labels.
struct UIScreen {
    // Declared before the UI system, whose initialiser takes the scene: members are built in this
    // order and destroyed in reverse, so the scene outlives the system that refers to it.
    Scene scene;
    UISystem ui{scene};

    UIScreen() {
        ui.SetScreenSize({1920, 1080});
        RectTransform* root = CreateUIElement(scene, "Canvas");
        root->GetGameObject().AddComponent<Canvas>();
        root->GetGameObject().AddComponent<CanvasScaler>()->SetReferenceResolution({1024, 768});
        for (int p = 0; p < cPanels; ++p) {
            RectTransform* panel = CreateUIElement(scene, "Panel" + std::to_string(p), root);
            // Both anchors sit on one corner of the root, so the size delta below is the panel's
            // whole size and its position counts from that corner.
            panel->SetAnchors({0, 0}, {0, 0});
            panel->SetPivot({0, 0});
            panel->SetSizeDelta({130, 70});
            // Ten panels to a row; steps of 135 by 75 leave gaps of 5 between panels of 130 by 70.
            // Panel 23 falls in column 3 of row 2, at (405, 150).
            panel->SetAnchoredPosition(
                {static_cast<float>(p % 10) * 135.0f, static_cast<float>(p / 10) * 75.0f});
            panel->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.9f);
            panel->GetGameObject().AddComponent<Image>();
            for (int e = 0; e < cElementsPerPanel; ++e) {
                // Appended piecewise: "E" + std::string raises a false -Wrestrict at -O3.
                std::string name(1, 'E');
                name += std::to_string(p);
                name += '_';
                name += std::to_string(e);
                RectTransform* rt = CreateUIElement(scene, name, panel);
                // The anchors cut the panel into three by three cells. Element 5 is in column 2 of
                // row 1, so its anchors run from (2/3, 1/3) to (1, 2/3).
                rt->SetAnchors({static_cast<float>(e % 3) / 3.0f, static_cast<float>(e / 3) / 3.0f},
                               {static_cast<float>(e % 3 + 1) / 3.0f, static_cast<float>(e / 3 + 1) / 3.0f});
                // With the anchors apart, the size delta counts against the cell they span: -4
                // makes the element 4 units smaller than its cell on each axis, so neighbours do
                // not touch.
                rt->SetSizeDelta({-4, -4});
                GameObject& go = rt->GetGameObject();
                // Elements 0 to 3 are buttons, 4 and 5 are partly filled images, one horizontal
                // and one radial, and 6 to 8 are labels.
                if (e < 4) {
                    go.AddComponent<Image>();
                    go.AddComponent<Button>()->AddClickHandler([] {});
                } else if (e < 6) {
                    auto* bar = go.AddComponent<Image>();
                    bar->SetType(Image::Type::Filled);
                    bar->SetFillMethod(e == 4 ? Image::FillMethod::Horizontal : Image::FillMethod::Radial360);
                    bar->SetFillAmount(0.6f);
                } else {
                    auto* label = go.AddComponent<Label>();
                    label->SetFontSize(12);
                    label->SetText("Nível 3");
                }
            }
        }
    }
};

void BM_UILayout500(benchmark::State& state) {
    UIScreen s;
    // Nothing on the screen is altered between iterations, so this times repeated passes over an
    // unchanged tree.
    for (auto _ : state) s.ui.UpdateLayout();
}
BENCHMARK(BM_UILayout500);

void BM_UIRaycastAll500(benchmark::State& state) {
    UIScreen s;
    // Kept outside the loop so that its storage can serve again from one call to the next.
    std::vector<RaycastResult> hits;
    // Points spread over the panel grid.
    const Vector2 points[] = {{100, 60}, {700, 300}, {1500, 500}, {1900, 1000}, {300, 420}};
    size_t i = 0;
    for (auto _ : state) {
        // Cycles through the points, so the result does not hang on one spot. The 5 must stay
        // equal to the length of the array.
        s.ui.RaycastAll(points[i++ % 5], hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UIRaycastAll500);

void BM_UIBuildDrawList500(benchmark::State& state) {
    UIScreen s;
    DrawList2D list;
    s.ui.BuildDrawList(list);  // glyphs rasterised once outside the timing
    for (auto _ : state) {
        s.ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.batches.data());
    }
}
BENCHMARK(BM_UIBuildDrawList500);

}  // namespace
