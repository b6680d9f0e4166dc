/*
 * Builds interface objects in layers: Rect makes a placed rectangle, Image and Text each put one
 * component on such a rectangle, and Button combines an Image as its face with a Text as its
 * child. Canvas makes the scaled surface these are laid out on.
 */
#include "game/QVA/UIBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace uibuild {

Placement Fill() {
    // Anchors at opposite corners span the parent, and size is added to that span, so zero size
    // means exactly the parent's size.
    return Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

eng::RectTransform* Canvas(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                           int sortingOrder) {
    eng::RectTransform* rt = eng::CreateUIElement(scene, name, parent);
    auto* canvas = rt->GetGameObject().AddComponent<eng::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = rt->GetGameObject().AddComponent<eng::CanvasScaler>();
    scaler->SetMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({cReferenceWidth, cReferenceHeight});
    // A match of 1 scales by height alone: a 1080-unit-high screen gives 1080 / 720 = 1.5 whatever
    // its width, so wide or narrow screens change only the horizontal room.
    scaler->SetMatchWidthOrHeight(1.0f);
    return rt;
}

eng::RectTransform* Rect(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                         const Placement& p) {
    eng::RectTransform* rt = eng::CreateUIElement(scene, name, parent);
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    return rt;
}

eng::Image* Image(eng::Scene& scene, const std::string& name, eng::RectTransform* parent, const Placement& p,
                  eng::Color color) {
    eng::Image* image = Rect(scene, name, parent, p)->GetGameObject().AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

eng::Label* Text(eng::Scene& scene, const std::string& name, eng::RectTransform* parent, const Placement& p,
                 const std::string& text, float size, eng::Color color, eng::TextAnchor align) {
    eng::Label* label = Rect(scene, name, parent, p)->GetGameObject().AddComponent<eng::Label>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    label->SetRaycastTarget(false);  // the text never takes a press from its button
    return label;
}

namespace {
// Must stay below the 0.42 share used as the starting size in Button, or the least size would
// exceed it.
constexpr float cButtonLabelMinShare = 0.3f;  // of the button's height, a label's least size
}  // namespace

// The font sizes derive from p.size.y, so it has to be the button's real height, not an addition
// to stretched anchors. A height of 60 starts the label at 25.2 and lets it shrink to 18.
eng::Button* Button(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                    const Placement& p, const std::string& label, std::function<void()> onClick,
                    eng::Color color, eng::Color labelColor) {
    eng::Image* face = Image(scene, name, parent, p, color);
    auto* button = face->GetGameObject().AddComponent<eng::Button>();
    // An empty onClick adds no handler, since calling an empty std::function would throw.
    if (onClick) button->AddClickHandler(std::move(onClick));
    eng::RectTransform* rt = eng::RectTransform::Of(face->GetGameObject());
    // A long label shrinks on its button rather than break inside a word.
    eng::Label* text =
        Text(scene, name + " Label", rt, Fill(), "<b>" + label + "</b>", p.size.y * 0.42f, labelColor);
    text->SetMinFitSize(p.size.y * cButtonLabelMinShare);
    return button;
}

}  // namespace uibuild
