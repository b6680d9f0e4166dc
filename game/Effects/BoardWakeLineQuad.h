#pragma once
// One spinning textured patch on a wake line: it grows and fades over the line's life, stepping
// through an 8 x 8 atlas of fade cells.
#include <array>
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace eng {
class MeshFilter;
class MeshRenderer;
}  // namespace eng

class BoardWakeLineQuad : public eng::Component {
public:
    static constexpr int NUM_TEXTURES = 64;          // cells in the atlas
    static constexpr int TEXTURE_SIZE = 64;          // pixels of one cell
    static constexpr int ATLAS_SIZE = 512;           // pixels of the atlas
    static constexpr float cSeedScale = 1234567.0f;  // a seed time's fraction of a second still counts

    float pStartScaleMin = 0.25f;  // size range when fresh
    float pStartScaleMax = 0.5f;
    float pEndScaleMin = 1.5f;  // size range at the end of its life
    float pEndScaleMax = 3.0f;

    void Initialise();
    void Reset();
    void Show(eng::Vector3 wcPosition, float distanceOnLine, eng::Vector3 normLineDirection,
              float randomSeed);
    float InterpolatedLifeWithVariance(float startLifePerc, float endLifePerc, float totalLineLength) const;
    void UpdatePosition(eng::Vector3 startPoint, eng::Vector3 normLineDirection);
    void UpdateOrientation(eng::Vector3 startNormal, eng::Vector3 endNormal, eng::Vector3 normLineDirection,
                           float totalLineLength);
    void UpdateScale(float startLifePerc, float endLifePerc, float totalLineLength);
    void UpdateTransparency(float startLifePerc, float endLifePerc, float totalLineLength);

    int TexId() const { return mTexId; }
    float StartScale() const { return mStartScale; }
    float EndScale() const { return mEndScale; }
    float Spin() const { return mRotY; }
    float DistanceOnLine() const { return mDistanceOnLineWC; }
    const std::array<eng::Vector2, 4>& UV() const { return mUV; }
    bool Shown() const;

private:
    void SetUV(int cell);

    float mDistanceOnLineWC = 0.0f;  // m from the line's start
    eng::MeshFilter* mMesh = nullptr;
    eng::MeshRenderer* mRenderer = nullptr;
    std::array<eng::Vector2, 4> mUV{};
    int mTexId = 0;
    float mStartScale = 1.0f;
    float mEndScale = 1.0f;
    float mRotY = 0.0f;  // degrees of spin
    float mLifeVariance = 1.0f;
    eng::Vector3 mScaleVec = eng::Vector3::One();
};
