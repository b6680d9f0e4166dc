#include "game/KiteSurf/Character/EquipmentModels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanRig.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Board/Board.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/RiderModel.h"
#include "game/QVA/QVAMeshCombiner.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/Types/BarTransforms.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/GameControlsData.h"

using eng::Vector3;

namespace {

constexpr float cRiderHeight = 1.8f;                     // m, soles to the top of the head
constexpr float cHandleHalf = 0.25f;                     // m, half the bar's width
constexpr float cGripOffset = 0.22f;                     // m from the bar's middle to each grip
constexpr float cLineLengths[] = {20.0f, 22.0f, 24.0f};  // m: the line lengths the kites fly
// m: the thumb bar's lines run this far above and below the handle, so a thumb finds neutral at the
// handle and can pull either way even with the bar at the bottom of the screen.
constexpr float cThumbLine = 0.4f;
// m: the thumb bar's lines, thick enough to read as lines and to be found by a thumb, and its grips.
constexpr float cThumbLineThickness = 0.035f;
constexpr float cThumbGripLength = 0.15f;
constexpr float cThumbGripThickness = 0.055f;
// m: the held bar's flying lines, at the bar and widened toward the kite (thickened further while
// riding, so that they stay a pixel or more wide: CharacterControlBarManager).
constexpr float cLineThickness = 0.02f;
constexpr float cLineFarWidening = 3.0f;
// The thumb bar's units per metre of bar: its bounds (0.62 m x 0.8 m) then stand about a third of
// the bar camera's view high on the phone that reports no dpi (1.65 units), and two thirds at the
// largest bar size on the smallest screen (1.25 x 0.8 of 1.5 units).
constexpr float cThumbBarScale = 1.0f;

// A sub-rectangle of an atlas region, as fractions of the region.
struct Patch {
    float u0, v0, u1, v1;
};
constexpr Patch cWhole{0.0f, 0.0f, 1.0f, 1.0f};

// The mesh's own 0..1 UVs squeezed into the patch of the region, in atlas coordinates.
std::shared_ptr<eng::Mesh> InRegion(std::shared_ptr<eng::Mesh> mesh, AtlasRegion r, Patch p = cWhole) {
    std::vector<eng::Vector2> uvs = mesh->UVs();
    const float s = static_cast<float>(cAtlasSize);
    for (eng::Vector2& uv : uvs) {
        const float u = p.u0 + (p.u1 - p.u0) * uv.x;
        const float v = p.v0 + (p.v1 - p.v0) * uv.y;
        uv = {(static_cast<float>(r.x) + u * static_cast<float>(r.width)) / s,
              (static_cast<float>(r.y) + v * static_cast<float>(r.height)) / s};
    }
    mesh->SetUVs(std::move(uvs));
    return mesh;
}

// The mesh's vertices moved by `offset`, so its node can sit at one end of it.
std::shared_ptr<eng::Mesh> Shifted(std::shared_ptr<eng::Mesh> mesh, Vector3 offset) {
    std::vector<Vector3> v = mesh->Vertices();
    for (Vector3& p : v) p = p + offset;
    mesh->SetVertices(std::move(v));
    return mesh;
}

// A box along z, `length` long, widened toward its -z end (the kite's) up to cLineFarWidening times
// at that end: seen from behind the rider, the far end is about that much farther from the camera, so
// the line keeps about one width in the picture all along.
std::shared_ptr<eng::Mesh> Tapered(std::shared_ptr<eng::Mesh> mesh, float length) {
    std::vector<Vector3> v = mesh->Vertices();
    for (Vector3& p : v) {
        const float toKite = std::clamp(0.5f - p.z / length, 0.0f, 1.0f);  // 0 at the bar, 1 at the kite
        const float widen = 1.0f + (cLineFarWidening - 1.0f) * toKite;
        p = {p.x * widen, p.y * widen, p.z};
    }
    mesh->SetVertices(std::move(v));
    mesh->RecalculateBounds();
    return mesh;
}

eng::GameObject* Part(eng::Scene& scene, const char* name, eng::Transform* parent, Vector3 local,
                      std::shared_ptr<eng::Mesh> mesh,
                      eng::Quaternion rotation = eng::Quaternion::Identity()) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->GetTransform().SetLocalPosition(local);
    obj->GetTransform().SetLocalRotation(rotation);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    // Each part draws in white until the shared equipment material reaches it.
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(
        eng::Material::Create("QVA Shaders/QVADiffuse"));
    return obj;
}

eng::GameObject* Point(eng::Scene& scene, const char* name, eng::Transform* parent, Vector3 local,
                       eng::Quaternion rotation = eng::Quaternion::Identity()) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->GetTransform().SetLocalPosition(local);
    obj->GetTransform().SetLocalRotation(rotation);
    return obj;
}

// ---------------------------------------------------------------- rider

// Limb thickness (m) by bone; the head, hands and feet get shapes of their own.
float Thickness(eng::HumanBone bone) {
    using B = eng::HumanBone;
    switch (bone) {
        case B::Hips:
        case B::Spine:
        case B::Chest:
            return 0.3f;
        case B::LeftUpperLeg:
        case B::RightUpperLeg:
            return 0.15f;
        case B::LeftLowerLeg:
        case B::RightLowerLeg:
            return 0.11f;
        case B::LeftUpperArm:
        case B::RightUpperArm:
            return 0.09f;
        default:
            return 0.07f;
    }
}

// The livery covers the lower three quarters of the rider's region, skin the top quarter.
constexpr Patch cLivery{0.0f, 0.0f, 1.0f, 0.75f};
constexpr Patch cSkin{0.0f, 0.75f, 1.0f, 1.0f};
constexpr Vector3 cBoardUnderAnkles{0.0f, -0.07f, 0.0f};  // m, in the feet's frame

eng::GameObject* BuildRiderModel(eng::Scene& scene, eng::Transform* parent) {
    using B = eng::HumanBone;
    eng::GameObject* root = scene.CreateObject("RiderModel", parent);
    eng::HumanRig::BuildSkeleton(*root, cRiderHeight);
    auto* model = root->AddComponent<RiderModel>();
    for (int i = 0; i < eng::cHumanBoneCount; ++i) {
        const auto bone = static_cast<B>(i);
        eng::Transform* t = root->GetTransform().Find(std::string(eng::HumanBoneName(bone)));
        if (!t) continue;
        // A rigid part from the bone to its first child bone.
        eng::Transform* next = nullptr;
        for (int j = 0; j < eng::cHumanBoneCount && !next; ++j)
            if (eng::HumanBoneParent(static_cast<B>(j)) == bone && j != i)
                next = t->Find(std::string(eng::HumanBoneName(static_cast<B>(j))));
        const bool skin = bone == B::Head || bone == B::Neck || bone == B::LeftHand || bone == B::RightHand;
        const Patch patch = skin ? cSkin : cLivery;
        if (bone == B::Head) {
            Part(scene, "HeadPart", t, {0.0f, 0.11f, 0.0f},
                 InRegion(eng::MeshBuilder::Sphere(0.11f, 12, 8), cRiderRegion, patch));
        } else if (bone == B::LeftFoot || bone == B::RightFoot) {
            Part(scene, "FootPart", t, {0.0f, -0.04f, 0.06f},
                 InRegion(eng::MeshBuilder::Box({0.1f, 0.08f, 0.26f}), cRiderRegion, cLivery));
        } else if (bone == B::LeftHand || bone == B::RightHand) {
            const float side = bone == B::LeftHand ? -1.0f : 1.0f;
            Part(scene, "HandPart", t, {side * 0.06f, 0.0f, 0.0f},
                 InRegion(eng::MeshBuilder::Box({0.12f, 0.04f, 0.08f}), cRiderRegion, patch));
        } else if (next) {
            const Vector3 d = next->LocalPosition();
            const float length = d.Magnitude();
            if (length < 1e-3f) continue;
            const float w = Thickness(bone);
            Part(scene, "BodyPart", t, d * 0.5f,
                 InRegion(eng::MeshBuilder::Box({w, length, w * 0.8f}), cRiderRegion, patch),
                 eng::Quaternion::FromToRotation(Vector3::Up(), d));
        }
    }
    eng::Transform* hips = root->GetTransform().Find("Hips");
    eng::Transform* spine = root->GetTransform().Find("Spine");
    eng::Transform* chest = root->GetTransform().Find("Chest");
    eng::Transform* body = spine ? spine : &root->GetTransform();
    if (hips)
        model->pHarness = Part(scene, "Harness", hips, {0.0f, 0.08f, 0.0f},
                               InRegion(eng::MeshBuilder::Box({0.34f, 0.16f, 0.26f}), cHarnessRegion));
    // The bar hangs a forearm's length in front of the harness hook.
    model->pBarLocator = Point(scene, "BarLocator", body, {0.0f, 0.05f, 0.4f});
    eng::Transform* arms = chest ? chest : body;
    model->pLeftElbowHint = Point(scene, "LeftElbowHint", arms, {-0.5f, -0.1f, -0.4f});
    model->pRightElbowHint = Point(scene, "RightElbowHint", arms, {0.5f, -0.1f, -0.4f});

    root->AddComponent<eng::Animator>();
    auto* anim = root->AddComponent<CharacterAnimationManager>();
    anim->pBarLocator = model->pBarLocator;
    anim->pElbowHintLeft = model->pLeftElbowHint;
    anim->pElbowHintRight = model->pRightElbowHint;
    // In the air the board's middle sits under the ankles: the foot bones are 5 cm above the soles
    // and the deck 2 cm above the board's middle.
    anim->pBoardPositionOffset = cBoardUnderAnkles;
    anim->pBoardRotationOffset = Vector3::Zero();
    return root;
}

// ---------------------------------------------------------------- board

constexpr Vector3 cBoardSize{1.4f, 0.04f, 0.42f};  // m: a twin-tip, long along the right-foot direction
constexpr float cStanceHalf = 0.3f;                // m from the middle to each foot

// Where a hand grabs the twin-tip for each BoardGrabType, riding toward +x; the other direction of
// travel mirrors it along the board. Back grabs behind the rider (heel edge, -z), front grabs ahead.
Vector3 GrabPoint(int grab, float direction) {
    const float h = cBoardSize.y;
    const float x = cBoardSize.x / 2.0f;
    const float z = cBoardSize.z / 2.0f;
    Vector3 p;
    switch (static_cast<BoardGrabType>(grab)) {
        case BoardGrabType::BACK_TAIL:
            p = {-x, h, 0.0f};
            break;
        case BoardGrabType::BACK_INDY:
            p = {-0.1f, h, z};
            break;
        case BoardGrabType::BACK_CRAIL:
            p = {x * 0.8f, h, z};
            break;
        case BoardGrabType::BACK_NUCLEAR:
            p = {x * 0.6f, h, -z};
            break;
        case BoardGrabType::BACK_STALLFISH:
            p = {-0.45f, h, -z};
            break;
        case BoardGrabType::FRONT_SEATBELT:
            p = {x * 0.9f, h, 0.0f};
            break;
        case BoardGrabType::FRONT_MUTE:
            p = {0.1f, h, z};
            break;
        case BoardGrabType::FRONT_SLOB:
            p = {0.4f, h, z};
            break;
        case BoardGrabType::FRONT_NOSE:
            p = {x, h, 0.0f};
            break;
        case BoardGrabType::FRONT_LIEN:
            p = {0.1f, h, -z};
            break;
        case BoardGrabType::FRONT_MELON:
            p = {-0.1f, h, -z};
            break;
        default:
            p = {0.0f, h, 0.0f};
            break;
    }
    return {p.x * direction, p.y, p.z};
}

eng::GameObject* BuildTwinTip(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TwinTip", parent);
    auto* board = root->AddComponent<Board>();
    // The merged board draws on the root: the combiner refuses a root without a filter and renderer.
    root->AddComponent<eng::MeshFilter>();
    root->AddComponent<eng::MeshRenderer>();
    // Deck over most of the board's region, the footstraps in its top strip.
    eng::GameObject* deck =
        Part(scene, "Deck", &root->GetTransform(), Vector3::Zero(),
             InRegion(eng::MeshBuilder::Box(cBoardSize), cBoardRegion, {0.0f, 0.0f, 1.0f, 0.8f}));
    std::vector<eng::Ref<eng::MeshFilter>> sources{deck->GetComponent<eng::MeshFilter>()};
    for (float side : {-1.0f, 1.0f}) {
        eng::GameObject* strap = Part(
            scene, "Strap", &root->GetTransform(), {side * cStanceHalf, 0.04f, 0.0f},
            InRegion(eng::MeshBuilder::Box({0.1f, 0.04f, 0.2f}), cBoardRegion, {0.0f, 0.8f, 1.0f, 1.0f}));
        sources.emplace_back(strap->GetComponent<eng::MeshFilter>());
    }
    board->pLeftFootLocator =
        Point(scene, "LeftFootLocator", &root->GetTransform(), {-cStanceHalf, cBoardSize.y / 2.0f, 0.0f});
    board->pRightFootLocator =
        Point(scene, "RightFootLocator", &root->GetTransform(), {cStanceHalf, cBoardSize.y / 2.0f, 0.0f});
    for (int g = 0; g < static_cast<int>(BoardGrabType::ALL); ++g) {
        board->pPositiveGrabLocators.emplace_back(
            Point(scene, "PositiveGrab", &root->GetTransform(), GrabPoint(g, 1.0f)));
        board->pNegativeGrabLocators.emplace_back(
            Point(scene, "NegativeGrab", &root->GetTransform(), GrabPoint(g, -1.0f)));
    }
    auto* combiner = root->AddComponent<QVAMeshCombiner>();
    combiner->pMeshesToCombine = std::move(sources);
    combiner->pCombinedMaterial = eng::Material::Create("QVA Shaders/QVADiffuse");
    combiner->pLocalPosition = Vector3::Zero();
    combiner->pLocalRotation = Vector3::Zero();
    combiner->pDestroyMeshesAfterCombine = true;
    return root;
}

// ---------------------------------------------------------------- bar

// The bar is made as the held bar's loader turns it: the handle along x (+x the rider's left), the
// lines toward the kite along +y, +z up. Handle in the left half of the bar's region, lines the right.
constexpr Patch cHandlePatch{0.0f, 0.0f, 0.5f, 1.0f};
constexpr Patch cLinePatch{0.5f, 0.0f, 1.0f, 1.0f};

eng::GameObject* BuildBar(eng::Scene& scene, eng::Transform* parent, float lineLength) {
    eng::GameObject* root = scene.CreateObject("ControlBar", parent);
    auto* parts = root->AddComponent<BarTransforms>();
    eng::Transform* r = &root->GetTransform();
    // The pivot draws the handle's left half itself, so the thumb bar can fade either half alone.
    eng::GameObject* handle = Part(scene, "Handlebar", r, Vector3::Zero(),
                                   InRegion(Shifted(eng::MeshBuilder::Box({cHandleHalf, 0.03f, 0.03f}),
                                                    {cHandleHalf / 2.0f, 0.0f, 0.0f}),
                                            cBarRegion, cHandlePatch));
    parts->handlebarRoot = handle;
    parts->handlebarRight =
        Part(scene, "HandleRight", &handle->GetTransform(), {-cHandleHalf / 2.0f, 0.0f, 0.0f},
             InRegion(eng::MeshBuilder::Box({cHandleHalf, 0.03f, 0.03f}), cBarRegion, cHandlePatch));
    // Each line's +z points from the kite to the bar: the held bar's line runs down its -z for the
    // line's length; the thumb bar's short one runs along its y, up and down the screen.
    auto line = [&](const char* name, float x) {
        eng::GameObject* l = Point(scene, name, &handle->GetTransform(), {x, 0.0f, 0.0f});
        parts->igTransforms.emplace_back(Part(
            scene, "LineMesh", &l->GetTransform(), {0.0f, 0.0f, -lineLength / 2.0f},
            InRegion(Tapered(eng::MeshBuilder::Box({cLineThickness, cLineThickness, lineLength}), lineLength),
                     cBarRegion, cLinePatch)));
        parts->uiTransforms.emplace_back(Part(
            scene, "ThumbLine", &l->GetTransform(), Vector3::Zero(),
            InRegion(eng::MeshBuilder::Box({cThumbLineThickness, 2.0f * cThumbLine, cThumbLineThickness}),
                     cBarRegion, cLinePatch)));
        return l;
    };
    parts->leftLine = line("LeftLine", cHandleHalf);
    parts->rightLine = line("RightLine", -cHandleHalf);
    // The grips and their poses at bar angles 0 and +-55: the handle turns by minus the angle about +y.
    auto pose = [&](const char* name, float x, float angle) {
        const eng::Quaternion turn = eng::Quaternion::AngleAxis(-angle, Vector3::Up());
        return Point(scene, name, r, turn * Vector3{x, 0.0f, 0.0f}, turn);
    };
    parts->leftHandLocator = pose("LeftHandLocator", cGripOffset, 0.0f);
    parts->leftHandTransform_Neutral = pose("LeftHand_Neutral", cGripOffset, 0.0f);
    parts->leftHandTransform_Positive =
        pose("LeftHand_Positive", cGripOffset, GameControlsData::cMaxBarAngle);
    parts->leftHandTransform_Negative =
        pose("LeftHand_Negative", cGripOffset, -GameControlsData::cMaxBarAngle);
    parts->rightHandLocator = pose("RightHandLocator", -cGripOffset, 0.0f);
    parts->rightHandTransform_Neutral = pose("RightHand_Neutral", -cGripOffset, 0.0f);
    parts->rightHandTransform_Positive =
        pose("RightHand_Positive", -cGripOffset, GameControlsData::cMaxBarAngle);
    parts->rightHandTransform_Negative =
        pose("RightHand_Negative", -cGripOffset, -GameControlsData::cMaxBarAngle);
    // The thumb bar's own parts, so that on the screen it reads as a control bar: thick grips where the
    // hands go and a float at each end, each on its half of the handle (so the far half fades with its
    // line), and the depower line up the middle with the loop the harness hooks into under the bar.
    // The held bar drops them.
    const auto thumbPart = [&](const char* name, eng::Transform* on, Vector3 at, Vector3 size) {
        parts->uiTransforms.emplace_back(
            Part(scene, name, on, at, InRegion(eng::MeshBuilder::Box(size), cBarRegion, cHandlePatch)));
    };
    eng::Transform* leftHalf = &handle->GetTransform();
    eng::Transform* rightHalf = &parts->handlebarRight->GetTransform();
    const float rightHalfAt = -cHandleHalf / 2.0f;  // the right half's node, along the handle
    const Vector3 grip{cThumbGripLength, cThumbGripThickness, cThumbGripThickness};
    const Vector3 endFloat{0.03f, 0.08f, 0.08f};
    thumbPart("ThumbBarGrip", leftHalf, {cGripOffset - 0.06f, 0.0f, 0.0f}, grip);
    thumbPart("ThumbBarGrip", rightHalf, {-(cGripOffset - 0.06f) - rightHalfAt, 0.0f, 0.0f}, grip);
    thumbPart("ThumbBarFloat", leftHalf, {cHandleHalf + 0.01f, 0.0f, 0.0f}, endFloat);
    thumbPart("ThumbBarFloat", rightHalf, {-cHandleHalf - 0.01f - rightHalfAt, 0.0f, 0.0f}, endFloat);
    thumbPart("ThumbBarDepowerLine", r, {0.0f, 0.2f, 0.0f}, {0.014f, 0.34f, 0.014f});
    thumbPart("ThumbBarLoopLine", r, {0.0f, -0.07f, 0.0f}, {0.014f, 0.08f, 0.014f});
    for (const float side : {-1.0f, 1.0f})
        thumbPart("ThumbBarLoop", r, {side * 0.035f, -0.14f, 0.0f}, {0.012f, 0.06f, 0.012f});
    for (const float y : {-0.11f, -0.17f})
        thumbPart("ThumbBarLoop", r, {0.0f, y, 0.0f}, {0.082f, 0.012f, 0.012f});
    // On the thumb bar the model is seen from behind the rider, looking toward the kite: turned
    // half round so the rider's left (+x) shows on the screen's left. The held bar sets its own turn.
    r->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    parts->boundsBottomLeft = Point(scene, "BoundsBottomLeft", r, {cHandleHalf + 0.06f, -cThumbLine, 0.0f});
    parts->boundsTopRight = Point(scene, "BoundsTopRight", r, {-cHandleHalf - 0.06f, cThumbLine, 0.0f});
    parts->uiScale = {cThumbBarScale, cThumbBarScale, cThumbBarScale};
    // The thumb bar's default place centres its node on the bounds: the model is moved so that their
    // middle, not the handle, sits at that node.
    const Vector3 middle = (parts->boundsBottomLeft.Get()->GetTransform().LocalPosition() +
                            parts->boundsTopRight.Get()->GetTransform().LocalPosition()) *
                           0.5f;
    parts->uiPositionOffset = (r->LocalRotation() * middle) * -cThumbBarScale;
    return root;
}

// ---------------------------------------------------------------- textures

std::shared_ptr<eng::Texture> Livery(AtlasRegion r, eng::Color main, eng::Color accent, float accentFrom) {
    auto tex = std::make_shared<eng::Texture>(r.width, r.height);
    const int split = static_cast<int>(accentFrom * static_cast<float>(r.height));
    std::vector<uint8_t>& px = tex->MutablePixels();
    for (int y = 0; y < r.height; ++y) {
        const eng::Color c = y >= split ? accent : main;
        const uint8_t rgba[4] = {static_cast<uint8_t>(c.r * 255.0f + 0.5f),
                                 static_cast<uint8_t>(c.g * 255.0f + 0.5f),
                                 static_cast<uint8_t>(c.b * 255.0f + 0.5f), 255};
        for (int x = 0; x < r.width; ++x)
            for (int k = 0; k < 4; ++k) px[static_cast<size_t>((y * r.width + x) * 4 + k)] = rgba[k];
    }
    tex->Apply();
    return tex;
}

void Offer(const std::string& path, AtlasRegion r, eng::Color main, eng::Color accent, float accentFrom) {
    if (path.empty() || !eng::Resources::IsValidPath(path) || eng::Resources::IsRegistered(path)) return;
    // Made when first worn: a session wears one of each, not the whole list.
    eng::Resources::RegisterMaker<eng::Texture>(path, [=] { return Livery(r, main, accent, accentFrom); });
}

// Distinct liveries for the riders and harnesses by their place in the list.
constexpr eng::Color cRiderLiveries[] = {
    {0.85f, 0.2f, 0.55f, 1.0f}, {0.1f, 0.65f, 0.6f, 1.0f}, {0.95f, 0.75f, 0.1f, 1.0f}};
constexpr eng::Color cHarnessColours[] = {{0.2f, 0.2f, 0.25f, 1.0f}, {0.55f, 0.35f, 0.15f, 1.0f}};
constexpr eng::Color cBarColours[] = {
    {0.9f, 0.9f, 0.9f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, {0.2f, 0.3f, 0.8f, 1.0f}, {0.8f, 0.2f, 0.1f, 1.0f}};
constexpr eng::Color cSkinTone{0.87f, 0.68f, 0.55f, 1.0f};
constexpr eng::Color cGrey{0.6f, 0.6f, 0.6f, 1.0f};
constexpr eng::Color cLineColour{0.92f, 0.92f, 0.88f, 1.0f};

}  // namespace

std::string BarModelPathForLines(float lineLengthMetres) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%dm", static_cast<int>(std::lround(lineLengthMetres)));
    return std::string(cBarModelPath) + suffix;
}

void RegisterEquipmentModels() {
    eng::Templates::Register(cRiderModelPath, BuildRiderModel);
    eng::Templates::Register(cTwinTipModelPath, BuildTwinTip);
    eng::Templates::Register(cBarModelPath,
                             [](eng::Scene& s, eng::Transform* p) { return BuildBar(s, p, 22.0f); });
    eng::Templates::Register(cTrainerBarModelPath,
                             [](eng::Scene& s, eng::Transform* p) { return BuildBar(s, p, 20.0f); });
    for (float length : cLineLengths)
        eng::Templates::Register(BarModelPathForLines(length), [length](eng::Scene& s, eng::Transform* p) {
            return BuildBar(s, p, length);
        });
    RegisterEquipmentTextures();
}

void RegisterEquipmentTextures() {
    const std::vector<CharacterSettings> riders = LoadRiders();
    for (size_t i = 0; i < riders.size(); ++i)
        Offer(riders[i].TextureFilePath(), cRiderRegion, cRiderLiveries[i % std::size(cRiderLiveries)],
              cSkinTone, 0.75f);
    const std::vector<HarnessSettings> harnesses = LoadHarnesses();
    for (size_t i = 0; i < harnesses.size(); ++i) {
        const eng::Color c = cHarnessColours[i % std::size(cHarnessColours)];
        Offer(harnesses[i].TextureFilePath(), cHarnessRegion, c, c, 1.0f);
    }
    for (const BoardSettings& b : LoadBoards()) {
        const eng::Color c = b.ColorVariants().empty() ? cGrey : b.ColorVariants()[0];
        Offer(b.TextureFilePath(), cBoardRegion, c, {0.15f, 0.15f, 0.15f, 1.0f}, 0.8f);
    }
    const std::vector<KiteSettings> kites = LoadKites();
    for (size_t k = 0; k < kites.size(); ++k) {
        const KiteSettings& kite = kites[k];
        Offer(kite.BarTextureFilePath(), cBarRegion, cBarColours[k % std::size(cBarColours)], cLineColour,
              2.0f);
        const auto& colours = kite.ColorVariants();
        const size_t count = colours.empty() ? 1 : colours.size();
        for (size_t c = 0; c < count; ++c) {
            const eng::Color colour = colours.empty() ? cGrey : colours[c];
            const std::string stem = kite.TextureFilePath() + std::to_string(c);
            if (k == 0) {
                Offer(stem, cKiteRegion, colour, {1.0f, 1.0f, 1.0f, 1.0f}, 0.85f);
                continue;
            }
            for (const char* wind : {"_12", "_9", "_7"})
                Offer(stem + wind, cKiteRegion, colour, {1.0f, 1.0f, 1.0f, 1.0f}, 0.85f);
        }
    }
}
