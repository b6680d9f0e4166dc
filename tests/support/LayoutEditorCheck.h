#pragma once
// The layout editor checked as a player finds it, wherever it was opened from: every part of each
// handle on show (its frame, its arrows, the thumb bar's size slider and caption) whole on the
// screen and clear of every part of the others, what it draws beyond the control it frames clear of
// the read-outs under the editor, the control's own texts left readable under its arrows and frame,
// and a drag on each handle moving its own control and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/GameFlowFixture.h"
#include "tests/support/GameWindowFixture.h"

namespace editorcheck {

using windowtest::Box;

// A drawn thing's name and its box on the screen.
struct Part {
    std::string name;
    Box box;
};

inline Box BoxOf(const eng::RectTransform& rt) {
    const eng::Rect r = rt.ScreenRect();
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
            static_cast<int>(r.y + r.height)};
}
inline std::string Text(const Box& b) {
    return std::to_string(b.x0) + ".." + std::to_string(b.x1) + " x " + std::to_string(b.y0) + ".." +
           std::to_string(b.y1);
}
inline bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
// `a` inside `b`, give or take a pixel of rounding each side.
inline bool Within(const Box& a, const Box& b) {
    return a.x0 >= b.x0 - 1 && a.x1 <= b.x1 + 1 && a.y0 >= b.y0 - 1 && a.y1 <= b.y1 + 1;
}

// The graphics under `root` drawn this frame: switched on, not faded out and on the screen, but for
// those under an element named in `besides`.
inline void AddDrawn(eng::UISystem& ui, eng::GameObject& root, const std::vector<std::string>& besides,
                     std::vector<Part>& parts) {
    const eng::Vector2 screen = ui.ScreenSize();
    const Box all{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    for (const eng::Graphic* g : root.GetComponentsInChildren<eng::Graphic>()) {
        const eng::GameObject& obj = g->GetGameObject();
        if (!g->IsEnabled() || !obj.IsActiveInHierarchy()) continue;
        if (g->Alpha() * eng::CanvasGroup::Effective(obj).alpha < 0.02f) continue;
        bool skipped = false;
        for (const eng::Transform* t = &obj.GetTransform(); t && !skipped; t = t->Parent())
            for (const std::string& name : besides) skipped = skipped || t->GetGameObject().Name() == name;
        const eng::RectTransform* rt = eng::RectTransform::Of(obj);
        if (skipped || !rt) continue;
        const Box box = BoxOf(*rt);
        if (box.Valid() && Overlap(box, all)) parts.push_back({obj.Name(), box});
    }
}
// Drawn under the named element; under every canvas for "".
inline std::vector<Part> Drawn(eng::UISystem& ui, const std::string& under,
                               const std::vector<std::string>& besides = {}) {
    std::vector<Part> parts;
    if (!under.empty()) {
        if (eng::RectTransform* rt = ui.FindElement(under)) AddDrawn(ui, rt->GetGameObject(), besides, parts);
        return parts;
    }
    for (eng::Canvas* canvas : eng::Canvas::Enabled())
        if (canvas->IsRootCanvas()) AddDrawn(ui, canvas->GetGameObject(), besides, parts);
    return parts;
}

// The texts drawn under the named element, each by the box its lines are laid out in on the screen.
inline std::vector<Part> TextsUnder(eng::UISystem& ui, const std::string& under) {
    std::vector<Part> texts;
    const eng::RectTransform* root = ui.FindElement(under);
    if (!root) return texts;
    for (const eng::Label* label : root->GetGameObject().GetComponentsInChildren<eng::Label>()) {
        const eng::GameObject& obj = label->GetGameObject();
        if (!label->IsEnabled() || !obj.IsActiveInHierarchy() || label->Text().empty()) continue;
        if (eng::CanvasGroup::Effective(obj).alpha < 0.02f) continue;
        const eng::RectTransform* rt = eng::RectTransform::Of(obj);
        const eng::Rect local = rt ? rt->GetRect() : eng::Rect{};
        if (!(local.height > 0.0f)) continue;
        const eng::Rect r = rt->ScreenRect();
        const eng::Vector2 size = label->TextSize() * (r.height / local.height);
        const int a = static_cast<int>(label->Alignment());
        const float fx = static_cast<float>(a % 3) * 0.5f;         // left, centre, right
        const float fy = 1.0f - static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
        const float x = r.x + (r.width - size.x) * fx, y = r.y + (r.height - size.y) * fy;
        texts.push_back({obj.Name() + " \"" + label->Text() + "\"",
                         {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + size.x),
                          static_cast<int>(y + size.y)}});
    }
    return texts;
}

// Nothing of the handle's arrows and frame is drawn over a text of the control it frames: hidden
// for a frame, they change none of its pixels there (the world held still meanwhile).
inline void ExpectTextsReadableUnder(
    eng::Harness& harness, const std::string& handle, const std::string& control,
    const std::function<std::shared_ptr<eng::Texture>(const std::string&)>& shot) {
    eng::UISystem& ui = harness.GetEngine().GetUI();
    const std::vector<Part> texts = TextsUnder(ui, control);
    eng::RectTransform* rt = ui.FindElement(handle);
    if (texts.empty() || !rt) return;
    std::vector<eng::Graphic*> marks;  // its arrows and frame: the handle's own pictures on it
    for (eng::Transform* part : rt->GetGameObject().GetTransform().Children())
        if (auto* g = part->GetGameObject().GetComponent<eng::Graphic>(); g && g->IsEnabled())
            marks.push_back(g);
    eng::Time::SetTimeScale(0.0f);
    shot(handle + " before");  // settles the frame the two are read after
    auto with = shot(handle);
    for (eng::Graphic* g : marks) g->SetEnabled(false);
    auto without = shot(handle + " unmarked");
    for (eng::Graphic* g : marks) g->SetEnabled(true);
    eng::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(with && without) << "no screenshot of " << handle;
    for (const Part& text : texts) {
        const Box inside{text.box.x0 + 1, text.box.y0 + 1, text.box.x1 - 1, text.box.y1 - 1};
        EXPECT_LT(windowtest::ChangedShare(*with, *without, inside), 0.01f)
            << handle << "'s arrows or frame drawn over " << text.name << " " << Text(text.box);
    }
}

// The editor open: every part of each handle on show whole on the screen and clear of the other
// handles' parts; each part reaching beyond the box of the control its handle frames (where the
// ride's own layout puts that control) clear of `readOuts` and of whatever else is drawn under the
// editor but the controls it moves; the texts of each control readable under its handle's arrows
// and frame, as `shot` draws them; then each handle dragged up by a twentieth of the screen by
// `drag`, which moves its own control (the bar's handle, seen by the bar's camera, moves with its
// bar) and no other.
inline void ExpectHandlesClearAndOwnTheirDrags(
    eng::Harness& harness, std::vector<Part> readOuts,
    const std::function<void(eng::Vector2, eng::Vector2)>& drag,
    const std::function<std::shared_ptr<eng::Texture>(const std::string&)>& shot) {
    struct Handle {
        const char* name;
        const char* control;  // moved with it
    };
    const Handle handles[] = {{"EdgeSliderPositioner", "Panel_BoardEdgingSlider"},
                              {"EdgeButtonsPositioner", "Panel_BoardEdgingButtons"},
                              {"TrickSelectorPositioner", "Panel_TrickSelection"},
                              {"TouchBarPositioner", "TouchBarPositioner"}};
    eng::UISystem& ui = harness.GetEngine().GetUI();
    const auto boxOf = [&](const std::string& name) {
        const eng::RectTransform* rt = ui.FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        return rt ? BoxOf(*rt) : Box{0, 0, 0, 0};
    };
    std::vector<const Handle*> shown;
    std::vector<std::vector<Part>> parts;
    std::vector<Box> framed;  // the box of the control each handle frames
    for (const Handle& h : handles) {
        eng::Vector2 at;
        if (!ui.ElementScreenCentre(h.name, at)) continue;
        shown.push_back(&h);
        parts.push_back(Drawn(ui, h.name));
        framed.push_back(boxOf(h.control));
    }
    ASSERT_GE(shown.size(), 2u) << "the editor shows no controls to lay out";
    const std::vector<Part> under = Drawn(ui, "", {"ControlLayoutsPage", "GameControls"});
    readOuts.insert(readOuts.end(), under.begin(), under.end());

    const eng::Vector2 screen = ui.ScreenSize();
    for (size_t i = 0; i < shown.size(); ++i)
        for (const Part& p : parts[i]) {
            EXPECT_TRUE(p.box.x0 >= 0 && p.box.y0 >= 0 && p.box.x1 <= static_cast<int>(screen.x) &&
                        p.box.y1 <= static_cast<int>(screen.y))
                << p.name << " " << Text(p.box) << " reaches off the screen";
            for (size_t j = i + 1; j < shown.size(); ++j)
                for (const Part& q : parts[j])
                    EXPECT_FALSE(Overlap(p.box, q.box))
                        << p.name << " " << Text(p.box) << " over " << q.name << " " << Text(q.box);
            if (Within(p.box, framed[i])) continue;
            for (const Part& r : readOuts)
                EXPECT_FALSE(Overlap(p.box, r.box))
                    << p.name << " " << Text(p.box) << " over " << r.name << " " << Text(r.box);
        }
    for (const Handle* h : shown)
        if (std::string(h->name) != h->control) ExpectTextsReadableUnder(harness, h->name, h->control, shot);

    const float rise = 0.05f * screen.y;
    for (const Handle* dragged : shown) {
        SCOPED_TRACE(dragged->name);
        std::vector<Box> before;
        for (const Handle* h : shown) before.push_back(boxOf(h->control));
        eng::Vector2 grip;
        ASSERT_TRUE(ui.ElementScreenCentre(dragged->name, grip));
        ASSERT_TRUE(flowtest::TapReaches(ui, dragged->name)) << "a drag there starts on another handle";
        drag(grip, grip + eng::Vector2{0.0f, rise});
        harness.Step(15);  // the boundary fades
        for (size_t i = 0; i < shown.size(); ++i) {
            const Box now = boxOf(shown[i]->control);
            const int moved = now.y0 - before[i].y0;
            if (shown[i] == dragged)
                EXPECT_NEAR(moved, rise, 4.0f) << "the drag did not move " << shown[i]->control;
            else
                EXPECT_TRUE(now.x0 == before[i].x0 && moved == 0)
                    << "the drag moved " << shown[i]->control << " too: " << Text(now);
        }
    }
}

}  // namespace editorcheck
