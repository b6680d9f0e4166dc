#pragma once
// The check of a key caption in a window shot: what it names, whole on the screen, on top of what is
// under it, and its words readable against its backing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/loop/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/KeyCaption.h"
#include "game/QVA/UIBuild.h"
#include "tests/support/GameWindowFixture.h"

namespace keycheck {

using windowtest::Box;
// The next frame drawn and read back, under a name for the kept screenshots.
using Shooter = std::function<std::shared_ptr<eng::Texture>(const char*)>;

// The relative luminance of an opaque sRGB colour, and the contrast ratio of two, as WCAG has them.
inline float Luminance(eng::Color c) {
    const auto lin = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
inline float Contrast(eng::Color a, eng::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The named caption checked as it shows now, the world held still: it says `term` last, with key caps
// when `keysWork`; it is drawn whole inside the screen and on top; its words are large enough to read
// and stand out from its backing.
inline void ExpectCaptionReadable(eng::Engine& engine, const Shooter& shot, const std::string& name,
                                  const std::string& term, bool keysWork) {
    eng::GameObject* keys = engine.GetScene().Find(name);
    ASSERT_NE(keys, nullptr) << "no caption";
    const KeyCaption* caption = keys->GetComponent<KeyCaption>();
    ASSERT_TRUE(caption && caption->HasContent()) << "the caption says nothing";
    // What it names: the keys where they work, the mouse on the widget where they do not.
    EXPECT_EQ(caption->Parts().back().term, term);
    bool anyKeys = false;
    for (const key_caption::Part& part : caption->Parts()) anyKeys = anyKeys || !part.keys.empty();
    EXPECT_EQ(anyKeys, keysWork) << "the caption names keys that do nothing here, or none that work";

    const eng::Vector2 screen = engine.GetUI().ScreenSize();
    const Box all{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    eng::Time::SetTimeScale(0.0f);
    auto with = shot("caption");
    auto again = shot("caption again");
    keys->SetActive(false);
    auto without = shot("caption without");
    keys->SetActive(true);
    eng::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(with && again && without);
    const windowtest::Found drawn = windowtest::FindChanges(*with, *without, all, again.get());
    ASSERT_GT(drawn.pixels, 300) << "no caption drawn";

    // Whole inside the screen: neither its box nor what it draws reaches an edge.
    const eng::Rect r = eng::RectTransform::Of(*keys)->ScreenRect();
    EXPECT_TRUE(r.x >= 1.0f && r.y >= 1.0f && r.x + r.width <= screen.x - 1.0f &&
                r.y + r.height <= screen.y - 1.0f)
        << "its box reaches out of the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_TRUE(drawn.bounds.x0 > 0 && drawn.bounds.y0 > 0 && drawn.bounds.x1 < all.x1 &&
                drawn.bounds.y1 < all.y1)
        << "it is drawn against the screen's edge";
    // On top: hiding it changes nearly all of its box (its backing is drawn over whatever is there).
    const Box box{static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2, static_cast<int>(r.x + r.width) - 2,
                  static_cast<int>(r.y + r.height) - 2};
    EXPECT_GT(windowtest::ChangedShare(*with, *without, box, 12), 0.8f) << "it is drawn under another panel";

    // Its words, each its part's own: at least 12 pixels high on the screen, and 4.5 : 1 against the
    // backing they stand on, read from the shot beside the first word.
    std::vector<std::string> said;
    for (const key_caption::Part& part : caption->Parts()) {
        if (!part.lead.empty()) said.push_back(eng::Localization::Translate(part.lead));
        said.push_back(eng::Localization::Translate(part.term));
    }
    for (const eng::Label* words : keys->GetComponentsInChildren<eng::Label>()) {
        if (words->GetGameObject().Name() != name + " Words") continue;
        const eng::RectTransform* wr = eng::RectTransform::Of(words->GetGameObject());
        const eng::Rect wsr = wr->ScreenRect();
        const float pixelsPerUnit = wsr.height / std::max(wr->Size().y, 1.0f);
        EXPECT_GE(words->LaidOutFontSize() * pixelsPerUnit, 12.0f) << "its words are too small to read";
        EXPECT_NE(std::find(said.begin(), said.end(), words->Text()), said.end()) << words->Text();
    }
    const eng::Color backing =
        windowtest::Mean(*with, static_cast<int>(r.x) + 2, static_cast<int>(r.y + 0.45f * r.height),
                         static_cast<int>(r.x) + 6, static_cast<int>(r.y + 0.55f * r.height));
    EXPECT_GE(Contrast(uibuild::cWhite, backing), 4.5f) << "its words do not stand out from the backing";
}

// The same in a harness's game.
inline void ExpectCaptionReadable(eng::Harness& harness, const Shooter& shot, const std::string& name,
                                  const std::string& term, bool keysWork) {
    ExpectCaptionReadable(harness.GetEngine(), shot, name, term, keysWork);
}

}  // namespace keycheck
