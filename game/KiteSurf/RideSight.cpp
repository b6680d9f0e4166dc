#include "game/KiteSurf/RideSight.h"

#include <algorithm>
#include <array>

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
constexpr float cBeyondEdge = 0.1f;                // share of the screen past its edges a box is kept for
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

bool RideSight::DrawnBox(const eng::Camera& camera,
                         const std::vector<eng::Ref<eng::RendererComponent>>& renderers, eng::Vector2 screen,
                         eng::Rect& box) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool any = false;
    for (const eng::Ref<eng::RendererComponent>& ref : renderers) {
        const eng::RendererComponent* r = ref.Get();
        if (!r || !r->IsEnabled() || !r->GetGameObject().IsActiveInHierarchy() ||
            !camera.SeesLayer(r->GetGameObject().Layer()))
            continue;
        const auto* filter = r->GetGameObject().GetComponent<eng::MeshFilter>();
        if (!filter || !filter->SharedMesh()) continue;
        const eng::Bounds& b = filter->SharedMesh()->GetBounds();
        const eng::Matrix4x4& world = r->GetGameObject().GetTransform().LocalToWorld();
        for (int i = 0; i < 8; ++i) {
            const eng::Vector3 corner{(i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                                      (i & 4) ? b.Max().z : b.Min().z};
            const eng::Vector3 s = camera.WorldToScreenPoint(world.MultiplyPoint3x4(corner));
            // A corner behind the camera has no place on screen: the piece reaches off its edge.
            if (s.z <= camera.NearClipPlane()) continue;
            any = true;
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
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
    eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    const eng::Camera* camera = eng::Camera::Main();
    if (!ui || !camera) return;
    Gather(pKiteManager ? pKiteManager->KiteModel() : nullptr, cCanopyName, mKiteOf, mCanopy);
    Gather(pCharacterManager ? pCharacterManager->RiderModelObject() : nullptr, nullptr, mRiderOf, mRider);
    std::array<eng::Rect, 2> boxes;
    size_t seen = 0;
    for (const std::vector<eng::Ref<eng::RendererComponent>>* drawn : {&mCanopy, &mRider})
        if (DrawnBox(*camera, *drawn, ui->ScreenSize(), boxes[seen])) ++seen;
    ui->SetSightBoxes({boxes.data(), seen});
}
