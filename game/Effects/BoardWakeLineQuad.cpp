/*
 * Shows one patch with a random size and spin, then resizes, turns and fades it as its line ages.
 * Initialise has to run first, as it finds the mesh and the renderer, and Show must set the
 * patch's distance and sizes before the update methods mean anything. Life runs from 1 when fresh
 * down to 0, and both the size and the atlas cell are worked out from it.
 */
#include "game/Effects/BoardWakeLineQuad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
// The patch's own numbers, so seeding it never disturbs the shared generator. The seed is the
// 64-bit product of the time and the scale: a 32-bit one would overflow after some 1,739 s.
class PatchRandom {
public:
    // The time must be finite, since rounding anything else to an integer has no defined result;
    // Show puts 0 in place of such a value.
    explicit PatchRandom(float seedTime)
        : mState(static_cast<uint64_t>(static_cast<int64_t>(
              std::llround(static_cast<double>(seedTime) * BoardWakeLineQuad::cSeedScale)))) {}
    float Range(float min, float max) { return min + (max - min) * Unit(); }

private:
    // splitmix64: every seed, neighbouring ones included, gives well-spread numbers.
    float Unit() {
        // Each draw advances the state, and the unsigned arithmetic wraps by definition.
        uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The shift leaves 24 bits, which a float holds exactly; the largest, 16777215, gives
        // exactly 1.
        return static_cast<float>(z >> 40) / 16777215.0f;  // 24 bits, both ends included
    }
    uint64_t mState;
};
}  // namespace

void BoardWakeLineQuad::Initialise() {
    mMesh = GetGameObject().GetComponent<eng::MeshFilter>();
    mRenderer = GetGameObject().GetComponent<eng::MeshRenderer>();
    // Must follow the renderer lookup, because Reset does nothing without a renderer and the patch
    // would stay as the template left it.
    Reset();
    mUV = {};
    mScaleVec = eng::Vector3::One();
}

void BoardWakeLineQuad::Reset() {
    if (mRenderer) mRenderer->SetEnabled(false);
}

bool BoardWakeLineQuad::Shown() const {
    return mRenderer && mRenderer->IsEnabled();
}

void BoardWakeLineQuad::Show(eng::Vector3 wcPosition, float distanceOnLine,
                             eng::Vector3 /*normLineDirection*/, float randomSeed) {
    // The same time gives the same sizes and spin again. The order of the three draws below is
    // part of that: moving one changes the values the others receive.
    PatchRandom random(std::isfinite(randomSeed) ? randomSeed : 0.0f);
    mStartScale = random.Range(pStartScaleMin, pStartScaleMax);
    mEndScale = random.Range(pEndScaleMin, pEndScaleMax);
    mRotY = random.Range(0.0f, 360.0f);
    mLifeVariance = 1.0f;
    mScaleVec = eng::Vector3::One() * mStartScale;
    GetTransform().SetLocalScale(mScaleVec);
    GetTransform().SetPosition(wcPosition);
    mDistanceOnLineWC = distanceOnLine;
    if (mRenderer) mRenderer->SetEnabled(true);
    // The last cell stands for full life. It is set outright because a reused patch may still show
    // the cell it ended on.
    SetUV(NUM_TEXTURES - 1);
}

// Blends the lives of the line's two ends by the patch's place between them: 0.6 and 0.8 at 0.5 m
// of a 1 m line give 0.7. A line with no length uses the start's life, which avoids dividing by
// zero.
float BoardWakeLineQuad::InterpolatedLifeWithVariance(float startLifePerc, float endLifePerc,
                                                      float totalLineLength) const {
    const float a = eng::mathf::Clamp01(mLifeVariance * startLifePerc);
    const float b = eng::mathf::Clamp01(mLifeVariance * endLifePerc);
    return totalLineLength > 0.0f ? a + (b - a) * mDistanceOnLineWC / totalLineLength : a;
}

void BoardWakeLineQuad::UpdatePosition(eng::Vector3 startPoint, eng::Vector3 normLineDirection) {
    GetTransform().SetPosition(startPoint + normLineDirection * mDistanceOnLineWC);
}

void BoardWakeLineQuad::UpdateOrientation(eng::Vector3 startNormal, eng::Vector3 endNormal,
                                          eng::Vector3 normLineDirection, float totalLineLength) {
    const eng::Vector3 normal =
        totalLineLength > 0.0f
            ? eng::Vector3::Lerp(startNormal, endNormal, mDistanceOnLineWC / totalLineLength)
            : startNormal;
    // The patch's forward axis is laid along the surface normal, so a spin about forward turns it
    // within its own plane.
    GetTransform().SetLocalRotation(eng::Quaternion::LookRotation(normal, normLineDirection) *
                                    eng::Quaternion::AngleAxis(mRotY, eng::Vector3::Forward()));
}

void BoardWakeLineQuad::UpdateScale(float startLifePerc, float endLifePerc, float totalLineLength) {
    const float life = InterpolatedLifeWithVariance(startLifePerc, endLifePerc, totalLineLength);
    // Size runs opposite to life: from 0.5 fresh to 2.5 at the end, a life of 0.7 gives 2.5 - 2 *
    // 0.7 = 1.1.
    mScaleVec = eng::Vector3::One() * (mEndScale - (mEndScale - mStartScale) * life);
    GetTransform().SetLocalScale(mScaleVec);
}

void BoardWakeLineQuad::UpdateTransparency(float startLifePerc, float endLifePerc, float totalLineLength) {
    float life = InterpolatedLifeWithVariance(startLifePerc, endLifePerc, totalLineLength);
    // Converting a value that is not a number to int is undefined, so it counts as no life left.
    if (!std::isfinite(life)) life = 0.0f;
    // A whole life would name cell 64, past the atlas: the last cell is 63.
    const int cell = std::clamp(static_cast<int>(life * NUM_TEXTURES), 0, NUM_TEXTURES - 1);
    // A life of 0.7 gives 44.8, so cell 44. The mesh is written only when the cell changes, not on
    // every update.
    if (cell != mTexId) SetUV(cell);
}

void BoardWakeLineQuad::SetUV(int cell) {
    mTexId = cell;
    constexpr int perRow = ATLAS_SIZE / TEXTURE_SIZE;
    const float column = static_cast<float>(cell % perRow);
    const float row = static_cast<float>(cell / perRow);
    const float u0 = column / perRow;
    const float u1 = (column + 1.0f) / perRow;
    const float w0 = row / perRow;
    const float w1 = (row + 1.0f) / perRow;
    // Opposite corners come first. The order has to match the mesh's four vertices, as coordinates
    // are paired with them by index.
    mUV = {eng::Vector2(u0, w0), eng::Vector2(u1, w1), eng::Vector2(u1, w0), eng::Vector2(u0, w1)};
    if (eng::Mesh* mesh = mMesh ? mMesh->SharedMesh().get() : nullptr; mesh && mesh->VertexCount() == 4)
        mesh->SetUVs(std::vector<eng::Vector2>(mUV.begin(), mUV.end()));
}
