#pragma once
// The walk over one root canvas's tree in draw order (parents before children, children in sibling
// order, active objects only). Each node's rectangle is brought up to date on the way down, and the
// node carries what it inherits: the local-to-screen matrix, the canvas-group state and the clip.
// Layout, ray casts and drawing all use it. Internal to engine/ui.
#include <memory>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

struct UIWalkNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // null on an object without one (its rectangle is empty)
    Matrix4x4 world;                // local canvas units to screen pixels
    Rect localRect;
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip;  // screen pixels
};

class UILayoutWalk {
public:
    // visit(const UIWalkNode&, UIBehaviour* const* components, size_t count) once per object; the
    // components are the object's enabled interface components other than its RectTransform.
    template <class Visit>
    static void Run(Canvas& root, Visit&& visit) {
        ScratchLease lease;
        UIWalkNode top;
        Node(root.GetGameObject(), top, true, lease.scratch, visit);
    }

private:
    // The component lists of walks in progress, one per nesting level (a visit may start another
    // walk), kept between walks so that a walk allocates nothing once the lists have grown.
    struct ScratchLease {
        ScratchLease() : scratch(Acquire()) {}
        ~ScratchLease() { --sDepth; }
        ScratchLease(const ScratchLease&) = delete;
        ScratchLease& operator=(const ScratchLease&) = delete;
        std::vector<UIBehaviour*>& scratch;

    private:
        static std::vector<UIBehaviour*>& Acquire() {
            if (sDepth == sScratch.size()) {
                sScratch.push_back(std::make_unique<std::vector<UIBehaviour*>>());
                sScratch.back()->reserve(64);
            }
            std::vector<UIBehaviour*>& v = *sScratch[sDepth++];
            v.clear();
            return v;
        }
    };
    static inline std::vector<std::unique_ptr<std::vector<UIBehaviour*>>> sScratch;
    static inline size_t sDepth = 0;

    template <class Visit>
    static void Node(GameObject& go, const UIWalkNode& parent, bool isRoot,
                     std::vector<UIBehaviour*>& scratch, Visit& visit) {
        const size_t base = scratch.size();
        RectTransform* rt = RectTransform::Of(go);
        if (rt) {
            for (UIBehaviour* ub : rt->UIComponents())
                if (!ub->IsDestroyRequested() && ub->IsEnabled()) scratch.push_back(ub);
        } else {
            for (const auto& c : go.Components()) {
                auto* ub = dynamic_cast<UIBehaviour*>(c.get());
                if (ub && !ub->IsDestroyRequested() && ub->IsEnabled()) scratch.push_back(ub);
            }
        }
        UIWalkNode node;
        node.object = &go;
        node.rect = rt;
        node.group = parent.group;
        node.clipped = parent.clipped;
        node.clip = parent.clip;
        const Transform& t = go.GetTransform();
        if (rt) {
            rt->SyncTo(parent.localRect);
            node.localRect = rt->GetRectUnsynced(parent.localRect);
        }
        node.world = isRoot ? t.LocalToWorld() : Child(parent.world, t);
        for (size_t i = base; i < scratch.size(); ++i) {
            UIBehaviour* ub = scratch[i];
            if (ub->Kind() == UIKind::Group) {
                node.group = static_cast<CanvasGroup*>(ub)->Apply(node.group);
            } else if (ub->Kind() == UIKind::Mask) {
                const Rect r = ScreenBounds(node.world, node.localRect);
                node.clip = node.clipped ? Intersect(node.clip, r) : r;
                node.clipped = true;
            }
        }
        visit(static_cast<const UIWalkNode&>(node), scratch.data() + base, scratch.size() - base);
        for (Transform* child : t.Children()) {
            GameObject& cg = child->GetGameObject();
            if (cg.IsActiveSelf() && !cg.IsDestroyRequested()) Node(cg, node, false, scratch, visit);
        }
        scratch.resize(base);
    }

    // parent * TRS, without the general products for the usual unrotated element.
    static Matrix4x4 Child(const Matrix4x4& p, const Transform& t) {
        const Quaternion q = t.LocalRotation();
        if (!(q == Quaternion::Identity())) return p * Matrix4x4::TRS(t.LocalPosition(), q, t.LocalScale());
        const Vector3 s = t.LocalScale(), v = t.LocalPosition();
        Matrix4x4 m;
        for (int row = 0; row < 4; ++row) {
            m.m[0 + row] = p.m[0 + row] * s.x;
            m.m[4 + row] = p.m[4 + row] * s.y;
            m.m[8 + row] = p.m[8 + row] * s.z;
            m.m[12 + row] = p.m[0 + row] * v.x + p.m[4 + row] * v.y + p.m[8 + row] * v.z + p.m[12 + row];
        }
        return m;
    }

public:
    // A local point (z = 0) on screen.
    static Vector2 ToScreen(const Matrix4x4& m, Vector2 p) {
        return {m.m[0] * p.x + m.m[4] * p.y + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[13]};
    }
    static Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
        const Vector2 c[4] = {ToScreen(m, {r.XMin(), r.YMin()}), ToScreen(m, {r.XMin(), r.YMax()}),
                              ToScreen(m, {r.XMax(), r.YMax()}), ToScreen(m, {r.XMax(), r.YMin()})};
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const Vector2& p : c) {
            x0 = mathf::Min(x0, p.x);
            x1 = mathf::Max(x1, p.x);
            y0 = mathf::Min(y0, p.y);
            y1 = mathf::Max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = mathf::Max(a.XMin(), b.XMin()), y0 = mathf::Max(a.YMin(), b.YMin());
        const float x1 = mathf::Min(a.XMax(), b.XMax()), y1 = mathf::Min(a.YMax(), b.YMax());
        return {x0, y0, mathf::Max(0.0f, x1 - x0), mathf::Max(0.0f, y1 - y0)};
    }
};

}  // namespace eng
