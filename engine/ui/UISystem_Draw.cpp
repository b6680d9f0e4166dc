// Building the frame's draw list from the canvases.
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayoutWalk.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

// Batches are reused from the previous build so their vertex storage is kept.
struct BatchWriter {
    // The list's vector is edited in place, so entries past `used` are leftovers of the previous
    // build until Finish cuts them off.
    DrawList2D& list;
    size_t used = 0;

    // Returns the batch to append to, opening a new one when the state differs from the last. Only
    // the last batch is compared, because joining an earlier one would change the drawing order:
    // textures A, B, A make three batches. The reference holds until the next call, which may grow
    // the vector and move its elements.
    DrawBatch2D& For(const Texture* texture, Draw2DMode mode, bool clip, const Rect& clipRect) {
        if (used > 0) {
            DrawBatch2D& b = list.batches[used - 1];
            if (b.texture == texture && b.mode == mode && b.clip == clip && (!clip || b.clipRect == clipRect))
                return b;
        }
        if (used == list.batches.size()) list.batches.emplace_back();
        DrawBatch2D& b = list.batches[used++];
        b.texture = texture;
        b.mode = mode;
        b.clip = clip;
        b.clipRect = clip ? clipRect : Rect{};
        b.vertices.clear();
        return b;
    }
    // Has to run after the last For: with 12 batches kept from before and 9 used now, it drops the
    // 3 stale ones.
    void Finish() { list.batches.resize(used); }
};

void BuildOnce(const std::vector<Canvas*>& canvases, DrawList2D& out, UIMesh& mesh) {
    BatchWriter writer{out};
    for (Canvas* canvas : canvases) {
        UILayoutWalk::Run(*canvas, [&](const UIWalkNode& n, UIBehaviour* const* comps, size_t count) {
            // Buttons first, so the tint of a graphic on the same object is this frame's.
            for (size_t i = 0; i < count; ++i)
                if (comps[i]->Kind() == UIKind::Button)
                    static_cast<Button*>(comps[i])->ApplyTint(n.group.interactable);
            for (size_t i = 0; i < count; ++i) {
                if (comps[i]->Kind() != UIKind::Graphic) continue;
                // Written as a negation so that a NaN alpha is skipped as well as zero and below.
                if (!(n.group.alpha > 0.0f)) continue;
                if (n.clipped && (n.clip.width <= 0.0f || n.clip.height <= 0.0f)) continue;
                auto* g = static_cast<Graphic*>(comps[i]);
                UIMeshContext ctx;
                ctx.rect = n.localRect;
                ctx.localToScreen = n.world;
                // The length of this pair is the scale: (0, 2) gives 2, and so does the same pair
                // turned to (-2, 0), so rotation does not affect it.
                ctx.pixelsPerUnit = Vector2(n.world(0, 1), n.world(1, 1)).Magnitude();
                const Color st = g->StateTint();
                // Group alpha scales only the alpha channel: a state alpha of 0.5 in a group at
                // 0.5 gives 0.25.
                ctx.tint = {st.r, st.g, st.b, st.a * n.group.alpha};
                mesh.Clear();
                g->PopulateMesh(mesh, ctx);
                // Leaving before For keeps an empty mesh from opening a batch or splitting a run
                // of equal state.
                if (mesh.vertices.empty()) continue;
                DrawBatch2D& b = writer.For(g->MainTexture(), g->DrawMode(), n.clipped, n.clip);
                const Matrix4x4& m = n.world;
                for (const UIVertex& v : mesh.vertices)
                    b.vertices.push_back({UILayoutWalk::ToScreen(m, v.position), v.uv, v.color});
            }
        });
    }
    writer.Finish();
}

}  // namespace

void UISystem::DrawnGraphics(std::vector<DrawnGraphic>& out) {
    out.clear();
    CollectRootCanvases(mDrawRoots, true);
    for (Canvas* canvas : mDrawRoots)
        UILayoutWalk::Run(*canvas, [&](const UIWalkNode& n, UIBehaviour* const* comps, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                if (comps[i]->Kind() != UIKind::Graphic) continue;
                const auto* g = static_cast<const Graphic*>(comps[i]);
                const float alpha = n.group.alpha * g->GetColor().a;
                if (!(alpha > 0.0f)) continue;
                Rect r = UILayoutWalk::ScreenBounds(n.world, n.localRect);
                if (n.clipped) r = UILayoutWalk::Intersect(r, n.clip);
                if (!(r.width > 0.0f) || !(r.height > 0.0f)) continue;
                out.push_back({n.object, g, r, alpha, n.group.interactable});
            }
        });
}

void UISystem::BuildDrawList(DrawList2D& out) {
    CollectRootCanvases(mDrawRoots, true);
    const std::vector<Canvas*>& canvases = mDrawRoots;
    // Glyphs rendered during the build may grow a font atlas, which moves the coordinates of glyphs
    // already listed; a second build finds every glyph cached.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before the build, so that any atlas growth during it shows as a difference
        // afterwards. A repeat starts over from batch 0 and overwrites the first attempt.
        const unsigned generation = Font::AnyAtlasGeneration();
        BuildOnce(canvases, out, *mMesh);
        if (Font::AnyAtlasGeneration() == generation) break;
    }
}

}  // namespace eng
