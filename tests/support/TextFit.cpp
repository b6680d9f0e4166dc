#include "support/TextFit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace textfit {
namespace {

constexpr float cShown = 0.3f;    // opacity from which a text or a button counts as seen
constexpr float cCover = 0.9f;    // opacity from which a panel hides what lies under it (a shade does not)
constexpr float cSlack = 1.0f;    // pixels a text may pass its box or the screen by (rounding)
constexpr float cTouch = 2.0f;    // pixels two boxes must share, across and up, to touch
constexpr float cLeading = 0.2f;  // share of a line's pixel size its block has empty at top and bottom
constexpr float cGap = 0.25f;     // ems two texts on a line keep between them, about a blank's width

struct Node {
    const eng::GameObject* object;
    eng::Rect rect;  // screen pixels
    eng::Rect clip;  // screen pixels: its masks' rectangles in common; unbounded when unmasked
    float alpha;     // the groups' opacity times its own colour's
    int order;       // draw order
};

struct Walked {
    std::vector<std::pair<Node, const eng::Label*>> texts;
    std::vector<Node> buttons;
    std::vector<Node> covers;  // images solid enough to hide what was drawn before them
};

eng::Rect Intersect(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
bool Contains(const eng::Rect& outer, const eng::Rect& inner) {
    return inner.x >= outer.x - cSlack && inner.y >= outer.y - cSlack &&
           inner.x + inner.width <= outer.x + outer.width + cSlack &&
           inner.y + inner.height <= outer.y + outer.height + cSlack;
}
bool Touch(const eng::Rect& a, const eng::Rect& b) {
    const eng::Rect i = Intersect(a, b);
    return i.width >= cTouch && i.height >= cTouch;
}
bool IsAncestor(const eng::GameObject* a, const eng::GameObject* of) {
    for (const eng::Transform* t = &of->GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == a) return true;
    return false;
}

void Walk(const eng::GameObject& go, float alpha, eng::Rect clip, int& order, Walked& out) {
    const eng::RectTransform* rt = eng::RectTransform::Of(go);
    for (const auto& c : go.Components()) {
        if (const auto* g = dynamic_cast<const eng::CanvasGroup*>(c.get()); g && g->IsEnabled())
            alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
    }
    if (rt) {
        const eng::Rect r = rt->ScreenRect();
        if (const auto* mask = go.GetComponent<eng::RectMask>(); mask && mask->IsEnabled())
            clip = Intersect(clip, r);
        const int at = order++;
        if (const auto* label = go.GetComponent<eng::Label>();
            label && label->IsEnabled() && !label->Text().empty())
            out.texts.push_back({{&go, r, clip, alpha * label->GetColor().a, at}, label});
        if (const auto* image = go.GetComponent<eng::Image>(); image && image->IsEnabled()) {
            const float a = alpha * image->GetColor().a;
            if (a >= cCover) out.covers.push_back({&go, Intersect(r, clip), clip, a, at});
            if (const auto* button = go.GetComponent<eng::Button>();
                button && button->IsEnabled() && a >= cShown)
                out.buttons.push_back({&go, Intersect(r, clip), clip, a, at});
        }
    }
    for (const eng::Transform* child : go.GetTransform().Children()) {
        const eng::GameObject& cg = child->GetGameObject();
        if (cg.IsActiveSelf() && !cg.IsDestroyRequested()) Walk(cg, alpha, clip, order, out);
    }
}

std::string Name(const eng::GameObject* go) {
    std::string path = go->Name();
    if (const eng::Transform* parent = go->GetTransform().Parent())
        path = parent->GetGameObject().Name() + "/" + path;
    return path;
}

std::string Quote(const eng::Label& label) {
    std::string text = label.Text();
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > 48) text = text.substr(0, 45) + "...";
    return "\"" + text + "\"";
}

std::string Where(const eng::Rect& r) {
    std::ostringstream out;
    out << "at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << " " << static_cast<int>(r.width)
        << "x" << static_cast<int>(r.height);
    return out.str();
}

struct Shown {
    const eng::Label* label;
    Node node;
    eng::Rect block;  // the text's ink as laid out, screen pixels
    float pixels;     // em size on screen
};

// Hidden under a panel drawn after it (and, when given, before `until`) that is not its own.
bool Covered(const Node& n, const eng::Rect& box, const Walked& w, int until = 1 << 30) {
    for (const Node& c : w.covers)
        if (c.order > n.order && c.order < until && !IsAncestor(c.object, n.object) && Contains(c.rect, box))
            return true;
    return false;
}

}  // namespace

std::vector<Fault> Check(eng::UISystem& ui, const Options& options) {
    ui.UpdateLayout();
    Walked w;
    int order = 0;
    const eng::Vector2 screenSize = ui.ScreenSize();
    const eng::Rect screen{0.0f, 0.0f, screenSize.x, screenSize.y};
    const eng::Rect unmasked{-1e9f, -1e9f, 2e9f, 2e9f};
    for (const eng::Canvas* canvas : ui.RootCanvases())
        Walk(canvas->GetGameObject(), 1.0f, unmasked, order, w);

    std::vector<Shown> shown;
    for (const auto& [n, label] : w.texts) {
        if (n.alpha < cShown) continue;
        const eng::RectTransform* rt = eng::RectTransform::Of(label->GetGameObject());
        const eng::Rect local = rt->GetRect();
        if (local.height <= 0.0f || local.width <= 0.0f) continue;
        const float ppu = n.rect.height / local.height;
        const eng::Vector2 size = label->TextSize() * ppu;
        const int a = static_cast<int>(label->Alignment());
        const float fx = static_cast<float>(a % 3) * 0.5f;         // left, centre, right
        const float fy = 1.0f - static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
        const eng::Rect block{n.rect.x + (n.rect.width - size.x) * fx,
                              n.rect.y + (n.rect.height - size.y) * fy, size.x, size.y};
        // Scrolled out of its view, or part way: a list moves under its mask. Parked off the screen.
        if (!Contains(n.clip, block)) continue;
        if (!Touch(block, screen)) continue;
        if (Covered(n, block, w)) continue;
        shown.push_back({label, n, block, label->LaidOutFontSize() * ppu});
    }

    std::vector<Fault> faults;
    auto fault = [&](const Shown& s, const std::string& kind, const std::string& detail) {
        faults.push_back({Name(s.node.object), Quote(*s.label), kind, detail});
    };
    // The ink of a line leaves its line's leading clear above and below.
    auto ink = [](const Shown& s) {
        const float pad = std::min(s.pixels * cLeading, s.block.height * 0.25f);
        return eng::Rect{s.block.x, s.block.y + pad, s.block.width, s.block.height - 2.0f * pad};
    };
    for (const Shown& s : shown) {
        std::ostringstream size;
        size << static_cast<int>(s.block.width) << "x" << static_cast<int>(s.block.height) << " px in "
             << static_cast<int>(s.node.rect.width) << "x" << static_cast<int>(s.node.rect.height);
        if (!Contains(s.node.rect, ink(s))) fault(s, "outside its box", size.str());
        if (s.label->Wrap() && s.label->BreaksAWord()) fault(s, "a word broken across lines", "");
        if (!Contains(screen, ink(s))) fault(s, "cut by the screen's edge", size.str());
        if (s.pixels < options.minPixels)
            fault(s, "too small to read", std::to_string(static_cast<int>(s.pixels)) + " px");
    }
    // Two texts, or a text and a button, apart unless a panel drawn between them hides the one below
    // where they meet.
    auto hiddenBetween = [&](const Node& a, const eng::Rect& ra, const Node& b, const eng::Rect& rb) {
        const eng::Rect where = Intersect(ra, rb);
        return a.order < b.order ? Covered(a, where, w, b.order) : Covered(b, where, w, a.order);
    };
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            if (IsAncestor(a.node.object, b.node.object) || IsAncestor(b.node.object, a.node.object))
                continue;
            // Side by side, a blank's width apart at least.
            const float gap = cGap * std::min(a.pixels, b.pixels);
            eng::Rect wider = ink(a);
            wider.x -= gap;
            wider.width += 2.0f * gap;
            if (!Touch(wider, ink(b)) || hiddenBetween(a.node, ink(a), b.node, ink(b))) continue;
            fault(a, "runs into " + Name(b.node.object),
                  Quote(*b.label) + " " + Where(ink(a)) + " and " + Where(ink(b)));
        }
    for (const Shown& s : shown)
        for (const Node& b : w.buttons) {
            if (IsAncestor(b.object, s.node.object) || Covered(b, b.rect, w)) continue;
            if (!Touch(ink(s), b.rect) || hiddenBetween(s.node, ink(s), b, b.rect)) continue;
            fault(s, "over the button " + Name(b.object), Where(ink(s)) + " and " + Where(b.rect));
        }
    return faults;
}

std::u32string Folded(const std::string& text) {
    std::u32string out = eng::DecodeUtf8(text);
    for (char32_t& c : out) {
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c += 0x20;
        else if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            c |= 1;  // Latin Extended-A pairs an even capital with the odd small letter after it
        else if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            c += c % 2;  // here the capital is odd
    }
    return out;
}

Terms::Terms() {
    const std::string current = eng::Localization::CurrentLanguage();
    mLanguages = eng::Localization::Languages();
    // Every key lacks a text in a language the table does not have.
    for (const std::string& key : eng::Localization::MissingTerms("")) mTerms.push_back({key, {}});
    for (const std::string& language : mLanguages) {
        eng::Localization::SetCurrentLanguage(language);
        for (Term& t : mTerms) t.texts.push_back(eng::Localization::Translate(t.key));
    }
    eng::Localization::SetCurrentLanguage(current);
}

namespace {
// The text without markup tags and outer blanks.
std::string Plain(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}
}  // namespace

std::vector<std::string> Terms::KeysFor(const std::string& english) const {
    std::vector<std::string> keys;
    if (mLanguages.empty() || english.empty()) return keys;
    for (const Term& t : mTerms)
        if (!t.texts.empty() && t.texts.front() == english) keys.push_back(t.key);
    return keys;
}

std::string Terms::Text(const std::string& key, const std::string& language) const {
    const auto lang = std::find(mLanguages.begin(), mLanguages.end(), language);
    if (lang == mLanguages.end()) return "";
    for (const Term& t : mTerms)
        if (t.key == key) return t.texts[static_cast<size_t>(lang - mLanguages.begin())];
    return "";
}

void BuiltTexts::Remember(eng::UISystem& ui, const Terms& terms) {
    mLabels.clear();
    for (const eng::Canvas* canvas : ui.RootCanvases())
        for (eng::Label* label : canvas->GetGameObject().GetComponentsInChildren<eng::Label>(true)) {
            const std::string& text = label->Text();
            const std::string plain = Plain(text);
            std::vector<std::string> keys = terms.KeysFor(plain);
            if (keys.empty()) continue;
            const size_t at = text.find(plain);
            mLabels.push_back({label, text.substr(0, at), text.substr(at + plain.size()), std::move(keys)});
        }
}

void BuiltTexts::Show(const Terms& terms, const std::string& language) const {
    for (const Built& b : mLabels) {
        eng::Label* label = b.label.Get();
        if (!label) continue;
        std::string longest;
        for (const std::string& key : b.keys) {
            const std::string text = terms.Text(key, language);
            if (text.size() > longest.size()) longest = text;
        }
        if (!longest.empty()) label->SetText(b.prefix + longest + b.suffix);
    }
}

}  // namespace textfit
