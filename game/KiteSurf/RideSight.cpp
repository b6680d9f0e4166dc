#include "game/KiteSurf/RideSight.h"

#include <algorithm>
#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"

namespace {
constexpr const char* cCanopyName = "CanopyMesh";  // the kite model's drawn canopy
// m from a limb's middle to its far end: half the longest of the rider's parts (a thigh or a shin,
// some 0.45 m) and its thickness.
constexpr float cLimbReach = 0.3f;
constexpr float cBeyondEdge = 0.1f;  // share of the screen past its edges a box is kept for
}  // namespace

void RideSight::Gather(const eng::GameObject* root, const char* part, const eng::GameObject*& gatheredFor,
                       std::vector<eng::Ref<eng::RendererComponent>>& out) {
    if (root == gatheredFor && std::all_of(out.begin(), out.end(), [](const auto& r) { return r.Get(); }))
        return;
    gatheredFor = root;
    out.clear();
    const eng::Transform* under = root && part ? root->GetTransform().Find(part) : nullptr;
    const eng::GameObject* from = part ? (under ? &under->GetGameObject() : nullptr) : root;
    if (!from) return;
    for (eng::RendererComponent* r : from->GetComponentsInChildren<eng::RendererComponent>(true))
        if (r->GetGameObject().GetComponent<eng::MeshFilter>()) out.emplace_back(r);
}

// The camera's conversion from world to screen points, its matrices read once for the frame's few
// dozen points.
struct RideSight::Projector {
    explicit Projector(const eng::Camera& camera)
        : view(camera.WorldToCameraMatrix()),
          projection(camera.ProjectionMatrix()),
          pixels(camera.PixelRect()),
          nearClip(camera.NearClipPlane()) {}
    // False for a point behind the near plane, which has no place on screen.
    bool Screen(eng::Vector3 world, eng::Vector2& at) const {
        const eng::Vector3 c = view.MultiplyPoint3x4(world);
        if (c.z <= nearClip) return false;
        const eng::Vector4 clip = projection * eng::Vector4(c, 1.0f);
        const float w = clip.w != 0.0f ? clip.w : 1e-7f;
        at = {pixels.x + (clip.x / w * 0.5f + 0.5f) * pixels.width,
              pixels.y + (clip.y / w * 0.5f + 0.5f) * pixels.height};
        return true;
    }
    eng::Matrix4x4 view, projection;
    eng::Rect pixels;
    float nearClip;
    eng::Vector3 right;  // the camera's, in the world
};

bool RideSight::DrawnBox(const eng::Camera& camera, const Projector& projector,
                         const std::vector<eng::Ref<eng::RendererComponent>>& renderers, eng::Vector2 screen,
                         bool turned, eng::Rect& box) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool any = false;
    const auto add = [&](eng::Vector3 world) {
        eng::Vector2 at;
        if (!projector.Screen(world, at)) return;
        any = true;
        x0 = std::min(x0, at.x);
        y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x);
        y1 = std::max(y1, at.y);
    };
    const auto corners = [&](const eng::Bounds& b, const eng::Matrix4x4& world) {
        for (int i = 0; i < 8; ++i) {
            const eng::Vector3 corner{(i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                                      (i & 4) ? b.Max().z : b.Min().z};
            add(world.MultiplyPoint3x4(corner));
        }
    };
    // Turned pieces (the canopy on its side) by their own bounds' corners; small ones (the rider's
    // limbs) by their middles, the box grown by the reach of a limb from its middle at their depth.
    eng::Vector3 middle;
    int middles = 0;
    for (const eng::Ref<eng::RendererComponent>& ref : renderers) {
        const eng::RendererComponent* r = ref.Get();
        if (!r || !r->IsEnabled() || !r->GetGameObject().IsActiveInHierarchy() ||
            !camera.SeesLayer(r->GetGameObject().Layer()))
            continue;
        // Its world matrix, which the frame's drawing reads after this too.
        const eng::Matrix4x4& world = r->GetGameObject().GetTransform().LocalToWorld();
        if (!turned) {
            const eng::Vector3 at{world.m[12], world.m[13], world.m[14]};
            add(at);
            middle = middle + at;
            ++middles;
            continue;
        }
        const auto* filter = r->GetGameObject().GetComponent<eng::MeshFilter>();
        if (filter && filter->SharedMesh()) corners(filter->SharedMesh()->GetBounds(), world);
    }
    eng::Vector2 at, beside;
    middle = middle / static_cast<float>(std::max(middles, 1));
    if (middles > 0 && projector.Screen(middle, at) &&
        projector.Screen(middle + projector.right * cLimbReach, beside)) {
        const float pad = (beside - at).Magnitude();
        x0 -= pad;
        y0 -= pad;
        x1 += pad;
        y1 += pad;
    }
    // Kept a little way past the screen's edges, and given while it is there: what stands at an
    // edge is out of the way before a kite swept in across it shows.
    const float marginX = cBeyondEdge * screen.x, marginY = cBeyondEdge * screen.y;
    x0 = std::max(x0, -marginX);
    y0 = std::max(y0, -marginY);
    x1 = std::min(x1, screen.x + marginX);
    y1 = std::min(y1, screen.y + marginY);
    if (!any || x1 <= x0 || y1 <= y0) return false;
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void RideSight::OnLateFrame() {
    const eng::GameObject* kite = pKiteManager ? pKiteManager->KiteModel() : nullptr;
    const eng::GameObject* rider = pCharacterManager ? pCharacterManager->RiderModelObject() : nullptr;
    // Neither out (the menus): nothing to give, and none given reads as none from the next frame.
    if (!(kite && kite->IsActiveInHierarchy()) && !(rider && rider->IsActiveInHierarchy())) return;
    eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    const eng::Camera* camera = eng::Camera::Main();
    if (!ui || !camera) return;
    Gather(kite, cCanopyName, mKiteOf, mCanopy);
    Gather(rider, nullptr, mRiderOf, mRider);
    std::array<eng::Rect, 2> boxes;
    size_t seen = 0;
    const Projector projector(*camera);
    if (DrawnBox(*camera, projector, mCanopy, ui->ScreenSize(), true, boxes[seen])) ++seen;
    if (DrawnBox(*camera, projector, mRider, ui->ScreenSize(), false, boxes[seen])) ++seen;
    ui->SetSightBoxes({boxes.data(), seen});
}
