/*
 * Animates the water's waves and gives its materials a mirror picture for the camera about to draw
 * it. OnCreate caches the renderer and materials, OnFrame writes the wave offsets, and
 * OnWillRender picks between a mirrored render of the scene and a one-pixel picture of the
 * background colour. The mirror objects are made at the first mirrored render, and OnDisable frees
 * them and clears mInitialised so that a later render builds them anew. Both pictures go to the
 * same texture slot, so the last camera handled decides what the materials hold.
 */
#include "game/Terrain/QVAWater.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceId.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/KickerManager.h"

namespace {
constexpr int cReflectionDepthBits = 16;    // the mirrored scene needs little depth precision
constexpr double cWaveCycleSeconds = 20.0;  // scene seconds over which WaveSpeed is counted
}  // namespace

// Builds I - 2nn^T with the translation -2wn, for a plane given as normal n and distance term w.
// The normal must have unit length or the result also scales. For the plane y = 1, that is (0, 1,
// 0, -1), a point at y = 3 maps to -3 + 2 = -1.
eng::Matrix4x4 QVAWater::CalculateReflectionMatrix(eng::Vector4 plane) {
    eng::Matrix4x4 r;  // identity
    const float n[3] = {plane.x, plane.y, plane.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r(i, j) = (i == j ? 1.0f : 0.0f) - 2.0f * n[i] * n[j];
        r(i, 3) = -2.0f * plane.w * n[i];
    }
    return r;
}

void QVAWater::OnCreate() {
    mRenderer = GetGameObject().GetComponent<eng::RendererComponent>();
    if (eng::RendererComponent* r = mRenderer.Get()) mMaterials = r->GetMaterials();
    mKickerManager = GetGameObject().GetComponent<KickerManager>();
    mInitialised = false;
}

void QVAWater::OnFrame() {
    // UpdateWaves reads the first material, so an empty list must stop here.
    if (!mRenderer || mMaterials.empty()) return;
    UpdateWaves();
}

// The settings come from the first material and the results go to all of them, which keeps the
// materials in step. A pinned time of zero or more replaces the scene clock.
void QVAWater::UpdateWaves() {
    const eng::Material& first = *mMaterials.front();
    const eng::Vector4 speed = first.GetVector("WaveSpeed");
    const float s = first.GetFloat("_WaveScale");
    const eng::Vector4 waveScale4(s, s, 0.4f * s, 0.45f * s);
    // In double: after hours of play a float time would step the offsets visibly.
    const double now =
        sPinnedWaveSeconds >= 0.0 ? sPinnedWaveSeconds : static_cast<double>(eng::Time::TimeSinceSceneLoad());
    const double t = now / cWaveCycleSeconds;
    eng::Vector4 offset;
    for (int k = 0; k < 4; ++k) {
        // std::remainder subtracts the nearest whole number, so a phase of 1.35 becomes 0.35 and
        // 1.7 becomes -0.3. The offset stays within -0.5 to 0.5, where a float is precise however
        // large the phase has grown.
        const double phase = t * static_cast<double>(speed[k]) * static_cast<double>(waveScale4[k]);
        offset[k] = static_cast<float>(std::remainder(phase, 1.0));
    }
    for (const auto& m : mMaterials) {
        m->SetVector("_WaveOffset", offset);
        m->SetVector("_WaveScale4", waveScale4);
    }
    if (KickerManager* kickers = mKickerManager.Get()) kickers->UpdateKickerWaterValues(offset, waveScale4);
}

void QVAWater::OnWillRender(eng::Camera& camera) {
    eng::RendererComponent* r = mRenderer.Get();
    // sInsideWater blocks re-entry: the mirror's own Render runs inside this call and could
    // otherwise start another mirror.
    if (!IsEnabled() || !r || !r->SharedMaterial() || !r->IsEnabled() || sInsideWater) return;
    eng::Camera* current = eng::Camera::Current();
    if (!current) current = &camera;
    // A camera drawing into a small picture (the action camera's) renders no mirror of its own: a
    // second pass of the whole scene would cost as much as the picture. Its sea mirrors its sky.
    if (mInitialised && current->TargetTexture()) {
        // This path waits for mInitialised because MirrorPlainColour tests mWaterMode, which the
        // first RenderReflection settles. Until then a camera with a target texture takes the full
        // path too.
        MirrorPlainColour(current->BackgroundColor());
        return;
    }
    sInsideWater = true;
    RenderReflection(*current);
    sInsideWater = false;
}

void QVAWater::RenderReflection(eng::Camera& camera) {
    // This block runs once until OnDisable clears the flag, so changes to waterMode or textureSize
    // take effect only after that.
    if (!mInitialised) {
        CreateWaterObjects(camera);
        m_HardwareWaterSupport = FindHardwareWaterSupport();
        mWaterMode = std::min(waterMode, m_HardwareWaterSupport);
        CopyCameraModes(camera, mReflectionCamera.Get());
        mInitialised = true;
    }

    const eng::Vector3 p = GetTransform().Position();
    const eng::Vector3 n = GetTransform().Up();
    // The light count is a global setting, saved here and put back at the end. An early return in
    // between would leave it at 0 for the rest of the scene.
    const int oldPixelLights = eng::QualitySettings::PixelLightCount();
    if (disablePixelLights) eng::QualitySettings::SetPixelLightCount(0);

    eng::Camera* reflection = mReflectionCamera.Get();
    eng::Renderer* renderer = eng::Renderer::Current();
    if (mWaterMode == WaterMode::Reflective && reflection && m_ReflectionTexture && renderer) {
        // The background colour is refreshed for each mirror render, unlike the modes that
        // CopyCameraModes copies once.
        reflection->SetBackgroundColor(camera.BackgroundColor());

        // The plane lies clipPlaneOffset along the normal from the water. With level water at y =
        // 0 and an offset of 0.1, d is -0.1 and a camera at height 2 is mirrored to -2 + 0.2 =
        // -1.8.
        const float d = -eng::Vector3::Dot(n, p) - clipPlaneOffset;
        const eng::Matrix4x4 reflect = CalculateReflectionMatrix(eng::Vector4(n, d));
        const eng::Vector3 oldPosition = camera.GetTransform().Position();
        const eng::Vector3 reflectedPosition = reflect.MultiplyPoint3x4(oldPosition);
        // The right-hand matrix acts first: world points are reflected, then taken into the source
        // camera's view.
        reflection->SetWorldToCameraMatrix(camera.WorldToCameraMatrix() * reflect);

        // The near plane laid on the water line, so nothing under the sea shows in the mirror.
        const eng::Matrix4x4 view = reflection->WorldToCameraMatrix();
        // The clip plane has to be in the mirror's view space, so its point and normal both go
        // through that view matrix. MultiplyVector leaves out the translation, which must not
        // affect a direction.
        const eng::Vector3 planePoint = view.MultiplyPoint3x4(p + n * clipPlaneOffset);
        const eng::Vector3 planeNormal = view.MultiplyVector(n).Normalized();
        const eng::Vector4 clipPlane(planeNormal, -eng::Vector3::Dot(planePoint, planeNormal));
        // The matrix is derived from the source camera, so the mirror keeps that camera's
        // projection apart from the moved near plane.
        reflection->SetProjectionMatrix(camera.CalculateObliqueMatrix(clipPlane));

        // Taking out the water layer keeps the water from being drawn into its own mirror.
        reflection->SetCullingMask(reflectLayers & ~cWaterLayerBit);
        reflection->SetTargetTexture(m_ReflectionTexture);

        // The mirror swaps the triangles' winding.
        const bool oldInvert = renderer->InvertCulling();
        renderer->SetInvertCulling(true);
        eng::Transform& rt = reflection->GetTransform();
        // The view matrix was set directly above; the transform is moved as well, so that code
        // reading it during Render finds the mirrored place. Pitch changes sign: a camera looking
        // 10 degrees down gets a mirror looking 10 degrees up.
        const eng::Vector3 euler = camera.GetTransform().EulerAngles();
        rt.SetPosition(reflectedPosition);
        rt.SetEulerAngles({-euler.x, euler.y, euler.z});
        reflection->Render();
        rt.SetPosition(oldPosition);
        // The earlier value is restored rather than false, in case culling was already inverted.
        renderer->SetInvertCulling(oldInvert);

        for (const auto& m : mMaterials) m->SetTexture("_ReflectionTex", m_ReflectionTexture);
        if (KickerManager* kickers = mKickerManager.Get())
            kickers->SetKickerReflectionTexture(m_ReflectionTexture.get());
    }

    if (disablePixelLights) eng::QualitySettings::SetPixelLightCount(oldPixelLights);
    SetGlobalKeywords();
}

// Does nothing in simple mode. The texture is made on first use and kept until OnDisable.
void QVAWater::MirrorPlainColour(eng::Color colour) {
    if (mWaterMode != WaterMode::Reflective) return;
    if (!m_PlainMirror) {
        m_PlainMirror = std::make_shared<eng::Texture>(1, 1);
        m_PlainMirror->SetName("__WaterPlainMirror" + std::to_string(eng::InstanceID(*this)));
        m_PlainMirror->SetWrap(eng::TextureWrap::Clamp);
    }
    const eng::Color opaque(colour.r, colour.g, colour.b, 1.0f);
    // The pixel is uploaded only when the colour changes. Alpha is forced to 1 before the
    // comparison, so a change in alpha alone causes no upload.
    if (opaque != mPlainMirrorColour) {
        m_PlainMirror->SetPixel(0, 0, opaque);
        m_PlainMirror->Apply();
        mPlainMirrorColour = opaque;
    }
    // The binding is repeated even for an unchanged colour, because a full mirror render for
    // another camera may have put its own picture in the slot.
    for (const auto& m : mMaterials) m->SetTexture("_ReflectionTex", m_PlainMirror);
    if (KickerManager* kickers = mKickerManager.Get())
        kickers->SetKickerReflectionTexture(m_PlainMirror.get());
}

// The keywords are global, so they are not limited to this water's materials. Switching one on and
// the other off keeps the pair exclusive.
void QVAWater::SetGlobalKeywords() const {
    const bool reflective = mWaterMode == WaterMode::Reflective;
    const char* on = reflective ? "WATER_REFLECTIVE" : "WATER_SIMPLE";
    const char* off = reflective ? "WATER_SIMPLE" : "WATER_REFLECTIVE";
    eng::Shader::EnableKeyword(on);
    eng::Shader::DisableKeyword(off);
}

// The first material's tag speaks for all of them; without a renderer or materials the answer is
// Simple.
QVAWater::WaterMode QVAWater::FindHardwareWaterSupport() const {
    const eng::RendererComponent* r = mRenderer.Get();
    if (!r || mMaterials.empty()) return WaterMode::Simple;
    return mMaterials.front()->GetTag("WATERMODE") == "Reflective" ? WaterMode::Reflective
                                                                   : WaterMode::Simple;
}

void QVAWater::CreateWaterObjects(eng::Camera& camera) {
    // In simple mode nothing is created, and RenderReflection then skips the mirror pass.
    if (std::min(waterMode, m_HardwareWaterSupport) != WaterMode::Reflective) return;
    const std::string id = std::to_string(eng::InstanceID(*this));

    if (!m_ReflectionTexture || m_OldReflectionTextureSize != textureSize) {
        m_ReflectionTexture =
            std::make_shared<eng::RenderTexture>(textureSize, textureSize, cReflectionDepthBits);
        m_ReflectionTexture->SetName("__WaterReflection" + id);
        m_ReflectionTexture->SetPowerOfTwo(true);
        m_OldReflectionTextureSize = textureSize;
    }

    // Mirror cameras are kept per source camera, so one made earlier for this camera is reused
    // instead of adding another object to the scene.
    for (const auto& [source, made] : m_ReflectionCameras)
        if (source.Get() == &camera && made) {
            mReflectionCamera = made;
            return;
        }
    eng::GameObject* obj = GetGameObject().GetScene().CreateObject("Water Refl Camera id" + id + " for " +
                                                                   std::to_string(eng::InstanceID(camera)));
    auto* reflection = obj->AddComponent<eng::Camera>();
    obj->AddComponent<eng::Skybox>();
    reflection->SetEnabled(false);  // renders only on demand
    obj->GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    m_ReflectionCameras.emplace_back(eng::Ref<eng::Camera>(&camera), eng::Ref<eng::Camera>(reflection));
    mReflectionCamera = reflection;
}

void QVAWater::CopyCameraModes(const eng::Camera& source, eng::Camera* destination) const {
    if (!destination) return;
    destination->SetClearFlags(source.ClearFlags());
    destination->SetBackgroundColor(source.BackgroundColor());
    if (source.ClearFlags() == eng::CameraClearFlags::Skybox) {
        eng::Skybox* sky = destination->GetGameObject().GetComponent<eng::Skybox>();
        const eng::Skybox* sourceSky = source.GetGameObject().GetComponent<eng::Skybox>();
        if (sky) {
            // Without a sky material on the source, the mirror's own sky is switched off so that
            // it cannot show an older one.
            if (!sourceSky || !sourceSky->GetMaterial()) {
                sky->SetEnabled(false);
            } else {
                sky->SetEnabled(true);
                sky->SetMaterial(sourceSky->GetMaterial());
            }
        }
    }
    destination->SetFarClipPlane(source.FarClipPlane());
    destination->SetNearClipPlane(source.NearClipPlane());
    destination->SetOrthographic(source.Orthographic());
    destination->SetFieldOfView(source.FieldOfView());
    destination->SetAspect(source.Aspect());
    destination->SetOrthographicSize(source.OrthographicSize());
}

// The materials are compared with each picture before its pointer is reset, and a slot that holds
// some other texture is left alone.
void QVAWater::OnDisable() {
    if (m_ReflectionTexture) {
        // The materials let go too, so the picture is freed now.
        for (const auto& m : mMaterials)
            if (m->HasProperty("_ReflectionTex") && m->GetTexture("_ReflectionTex") == m_ReflectionTexture)
                m->SetTexture("_ReflectionTex", nullptr);
        m_ReflectionTexture.reset();
    }
    if (m_PlainMirror) {
        for (const auto& m : mMaterials)
            if (m->HasProperty("_ReflectionTex") && m->GetTexture("_ReflectionTex") == m_PlainMirror)
                m->SetTexture("_ReflectionTex", nullptr);
        m_PlainMirror.reset();
        // Without this reset, a new texture given the same colour as the old one would never be
        // filled.
        mPlainMirrorColour = cNoColour;
    }
    // The mirror cameras are separate scene objects made in CreateWaterObjects, so they are
    // destroyed here explicitly. The references are dropped afterwards, since the list is what
    // finds the objects.
    for (auto& [source, made] : m_ReflectionCameras)
        if (eng::Camera* c = made.Get()) GetGameObject().GetScene().DestroyImmediate(&c->GetGameObject());
    m_ReflectionCameras.clear();
    mReflectionCamera.Reset();
    mInitialised = false;
}
