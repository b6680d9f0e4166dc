/*
 * Builds the engine's render demo with an interface panel over it and registers the builder as a
 * scene template under cDemoScene. No object is created at registration, only when BuildDemo is
 * called. It works from the outside in (canvas, panel, then bar, button and titles), since an
 * element needs its parent first. Place positions a rectangle, and Fill and Text put the visible
 * component on it. The rectangles are all written in canvas coordinates, so a child passes its
 * parent's corner to have its own position made relative.
 */
#include "DemoScene.h"

#include "engine/render/RenderDemo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace kitesurf {
namespace {

// A rectangle anchored at its parent's bottom-left corner.
eng::RectTransform* Place(eng::Scene& scene, const char* name, eng::RectTransform* parent, eng::Rect r,
                          eng::Vector2 parentOrigin = {0, 0}) {
    eng::RectTransform* rt = eng::CreateUIElement(scene, name, parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    // The wind bar at (60, 60) under the panel at (40, 40) lands at (20, 20) from the panel's
    // corner.
    rt->SetAnchoredPosition({r.x - parentOrigin.x, r.y - parentOrigin.y});
    rt->SetSizeDelta({r.width, r.height});
    return rt;
}

// Hands the image back so that a caller can go on to set its type, as the wind bar does.
eng::Image* Fill(eng::RectTransform* rt, eng::Color c) {
    auto* img = rt->GetGameObject().AddComponent<eng::Image>();
    img->SetColor(c);
    return img;
}

eng::Label* Text(eng::Scene& scene, const char* name, eng::RectTransform* parent, eng::Rect r,
                 eng::Vector2 origin, const char* text, float size, eng::Color c, eng::TextAnchor align) {
    eng::RectTransform* rt = Place(scene, name, parent, r, origin);
    auto* label = rt->GetGameObject().AddComponent<eng::Label>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(c);
    label->SetAlignment(align);
    return label;
}

eng::GameObject* BuildDemo(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Demo", parent);
    eng::BuildRenderDemo(scene);

    using L = DemoLayout;
    eng::RectTransform* canvas = eng::CreateUIElement(scene, "Canvas", &root->GetTransform());
    canvas->GetGameObject().AddComponent<eng::Canvas>();
    auto* scaler = canvas->GetGameObject().AddComponent<eng::CanvasScaler>();
    scaler->SetMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(1.0f);

    eng::RectTransform* panel = Place(scene, "Panel", canvas, L::cPanel);
    Fill(panel, L::cPanelColor);
    const eng::Vector2 origin{L::cPanel.x, L::cPanel.y};
    Fill(Place(scene, "WindTrack", panel, L::cBar, origin), L::cTrackColor);
    // Covers the same rectangle as the track and is created after it. At 0.65 of 480 units, 312
    // units show the fill colour.
    eng::Image* fill = Fill(Place(scene, "WindFill", panel, L::cBar, origin), L::cFillColor);
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill->SetFillAmount(L::cFillAmount);

    eng::RectTransform* button = Place(scene, "RideButton", panel, L::cButton, origin);
    Fill(button, L::cButtonColor);
    button->GetGameObject().AddComponent<eng::Button>();
    const eng::Vector2 buttonOrigin{L::cButton.x, L::cButton.y};
    // The label takes the button's own rectangle and origin, so its offset is (0, 0) and it
    // centres over the whole button.
    Text(scene, "RideLabel", button, L::cButton, buttonOrigin, "<b>RIDE</b>", 28, {0.05f, 0.16f, 0.32f, 1},
         eng::TextAnchor::MiddleCenter);

    const eng::Color white{1, 1, 1, 1};
    Text(scene, "TitleEnglish", panel, {60, 210, 480, 36}, origin, "Wind 24 knots: the bay is ready", 26,
         white, eng::TextAnchor::MiddleLeft);
    // The special characters are UTF-8 bytes. A hex escape swallows any hex digit after it, so the
    // letters that follow must not be 0-9 or a-f.
    Text(scene, "TitleFrench", panel, {60, 170, 480, 36}, origin,
         "Vent 24 n\xC5\x93uds\xC2\xA0: la baie est pr\xC3\xAAte", 26, {0.85f, 0.92f, 1.0f, 1},
         eng::TextAnchor::MiddleLeft);
    return root;
}

}  // namespace

void RegisterDemoScene() {
    eng::Templates::Register(cDemoScene, BuildDemo);
}

}  // namespace kitesurf
