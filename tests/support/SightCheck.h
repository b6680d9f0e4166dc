#pragma once
// The kite's canopy and the rider as the ride's camera draws them, followed every half second of
// game time while a session is on screen: each time, every graphic of the game's own interface drawn
// over either (at least a fifth opaque) is a fault, but for the player's own controls (the bar, the
// edging control and the trick fan, wherever the player put them), the full-screen fade, and a
// lesson's panel whose text says nothing of the kite (the lesson's own table tags the others).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/LessonPanels.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/UI/General/WidthFit.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "game/UI/Panel_FadeOutIn.h"

namespace sightcheck {

constexpr float cEvery = 0.5f;      // s of game time between looks
constexpr float cDrawnOver = 0.2f;  // opacity from which a graphic hides what is behind it

// A thing of the world on screen: the box round every drawn piece of it, cut to the screen.
struct Seen {
    bool seen = false;
    eng::Rect box;
};

// The screen box of a world box through `camera`; false when no corner of it is in front.
inline bool Project(const eng::Camera& camera, const eng::Bounds& b, eng::Rect& box) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    int inFront = 0;
    for (int i = 0; i < 8; ++i) {
        const eng::Vector3 corner{(i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                                  (i & 4) ? b.Max().z : b.Min().z};
        const eng::Vector3 s = camera.WorldToScreenPoint(corner);
        if (s.z <= camera.NearClipPlane()) continue;
        ++inFront;
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    if (inFront == 0) return false;
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// What the main camera draws of the renderers under `root`, on a screen of `screen` pixels: the
// box round their meshes' vertices as projected (a renderer without a mesh by its world bounds).
inline Seen DrawnBox(const eng::GameObject* root, eng::Vector2 screen) {
    Seen s;
    const eng::Camera* camera = eng::Camera::Main();
    if (!root || !camera || !root->IsActiveInHierarchy()) return s;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const auto add = [&](const eng::Rect& b) {
        x0 = std::min(x0, b.XMin());
        y0 = std::min(y0, b.YMin());
        x1 = std::max(x1, b.XMax());
        y1 = std::max(y1, b.YMax());
    };
    for (eng::RendererComponent* r : root->GetComponentsInChildren<eng::RendererComponent>()) {
        if (!r->IsEnabled() || !r->HasGeometry() || !camera->SeesLayer(r->GetGameObject().Layer())) continue;
        const auto* filter = r->GetGameObject().GetComponent<eng::MeshFilter>();
        if (!filter || !filter->SharedMesh()) {
            eng::Rect b;
            if (Project(*camera, r->WorldBounds(), b)) add(b);
            continue;
        }
        const eng::Matrix4x4& world = r->GetGameObject().GetTransform().LocalToWorld();
        for (const eng::Vector3& v : filter->SharedMesh()->Vertices()) {
            const eng::Vector3 p = camera->WorldToScreenPoint(world.MultiplyPoint3x4(v));
            if (p.z > camera->NearClipPlane()) add({p.x, p.y, 0.0f, 0.0f});
        }
    }
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, screen.x);
    y1 = std::min(y1, screen.y);
    if (x1 <= x0 || y1 <= y0) return s;
    s.seen = true;
    s.box = {x0, y0, x1 - x0, y1 - y0};
    return s;
}

inline std::string Text(const eng::Rect& r) {
    char s[64];
    std::snprintf(s, sizeof s, "%.0f,%.0f..%.0f,%.0f", r.XMin(), r.YMin(), r.XMax(), r.YMax());
    return s;
}

// One graphic drawn over the canopy or the rider at one look.
struct Fault {
    float time = 0.0f;  // s of game time since the watch began
    std::string element;
    std::string over;  // "the kite" or "the rider"
    eng::Rect rect, box;
    float alpha = 0.0f;
};

// Follows the canopy and the rider from its creation to its end, through a hook on the frame's
// drawing: the frame a player sees, however the test steps it.
class Watch {
public:
    explicit Watch(eng::Harness& harness) : mHarness(harness) {
        mHook = harness.GetEngine().GetLoop().AddHook(
            eng::Loop::Phase::Render, [this] { Frame(); }, -100);
    }
    ~Watch() { mHarness.GetEngine().GetLoop().RemoveHook(mHook); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    const std::vector<Fault>& Faults() const { return mFaults; }
    int Looks() const { return mLooks; }        // half seconds a session was on screen
    int KiteSeen() const { return mKiteSeen; }  // of them, those with the canopy on screen
    // Every fault, one line per element and what it hid, with its first time.
    std::string Report() const {
        std::string out;
        std::set<std::string> told;
        for (const Fault& f : mFaults) {
            const std::string key = f.element + " over " + f.over;
            if (!told.insert(key).second) continue;
            char at[48];
            std::snprintf(at, sizeof at, "at %.1f s (opacity %.2f): ", f.time, f.alpha);
            out += "\n  " + key + " " + at + Text(f.rect) + " and " + Text(f.box);
        }
        return out;
    }

private:
    static bool Under(const eng::GameObject& object, const eng::GameObject* root) {
        for (const eng::Transform* t = &object.GetTransform(); t; t = t->Parent())
            if (&t->GetGameObject() == root) return true;
        return false;
    }
    static std::string PathOf(const eng::GameObject& object) {
        std::string path = object.Name();
        const eng::Transform* t = object.GetTransform().Parent();
        for (int i = 0; t && i < 3; ++i, t = t->Parent()) path = t->GetGameObject().Name() + "/" + path;
        return path;
    }
    // The player's own controls: drawn where the player put them.
    static bool PlayersControl(const eng::GameObject& object) {
        for (const eng::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
            const std::string& name = t->GetGameObject().Name();
            if (name == "Panel_BoardEdgingSlider" || name == "Panel_BoardEdgingButtons" ||
                name == "Panel_TrickSelection")
                return true;
        }
        return false;
    }
    // A lesson's instruction or message (a faded panel fitted to the screen's width) whose text says
    // nothing of the kite: its lesson did not tag it.
    static bool SilentLessonPanel(const eng::GameObject& object) {
        for (const eng::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
            const eng::GameObject& panel = t->GetGameObject();
            if (panel.GetComponent<QVACanvasGroup>() && panel.GetComponent<WidthFit>() &&
                panel.GetComponentInParent<VZLTutorial>())
                return !panel.CompareTag(lesson_panels::cTalksOfKiteTag);
        }
        return false;
    }

    void Frame() {
        mSince += eng::Time::DeltaTime();
        if (mSince + 1e-4f < cEvery) return;
        mSince = 0.0f;
        mTime += cEvery;
        const GameManager* game = mHarness.FindObjectOfType<GameManager>();
        if (!game || game->CurrentGameState() != GameState::InGame) return;
        Look();
    }

    void Look() {
        eng::UISystem& ui = mHarness.GetEngine().GetUI();
        const eng::Vector2 screen = ui.ScreenSize();
        const KiteManager* kite = mHarness.FindObjectOfType<KiteManager>();
        const CharacterManager* rider = mHarness.FindObjectOfType<CharacterManager>();
        const eng::GameObject* kiteModel = kite ? kite->KiteModel() : nullptr;
        const eng::Transform* canopy = kiteModel ? kiteModel->GetTransform().Find("CanopyMesh") : nullptr;
        const Seen seen[2] = {DrawnBox(canopy ? &canopy->GetGameObject() : nullptr, screen),
                              DrawnBox(rider ? rider->RiderModelObject() : nullptr, screen)};
        ++mLooks;
        if (seen[0].seen) ++mKiteSeen;
        const UIManager_InGame* headsUp = mHarness.FindObjectOfType<UIManager_InGame>();
        const eng::GameObject* fader =
            headsUp && headsUp->pScreenFader ? &headsUp->pScreenFader->GetGameObject() : nullptr;
        ui.DrawnGraphics(mDrawn);
        for (const eng::UISystem::DrawnGraphic& g : mDrawn) {
            if (g.alpha < cDrawnOver || Under(*g.object, fader) || PlayersControl(*g.object)) continue;
            for (int i = 0; i < 2; ++i) {
                if (!seen[i].seen || !g.screen.Overlaps(seen[i].box) || SilentLessonPanel(*g.object))
                    continue;
                mFaults.push_back({mTime, PathOf(*g.object), i == 0 ? "the kite" : "the rider", g.screen,
                                   seen[i].box, g.alpha});
            }
        }
    }

    eng::Harness& mHarness;
    int mHook = 0;
    float mSince = 0.0f, mTime = 0.0f;
    int mLooks = 0, mKiteSeen = 0;
    std::vector<eng::UISystem::DrawnGraphic> mDrawn;
    std::vector<Fault> mFaults;
};

}  // namespace sightcheck
