#pragma once
// One flat quad of a wake trail on the water: its two edges (centre point and sideways direction
// each), its kind, and the fade level it shows from the trail's fade atlas.
#include <array>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/Effects/BoardWakeQuadType.h"

namespace eng {
class MeshFilter;
class MeshRenderer;
}  // namespace eng

class BoardWakeQuad : public eng::Component {
public:
    static constexpr int TEXTURE_SIZE = 32;         // pixels of one fade cell
    static constexpr int ATLAS_SIZE = 256;          // pixels of the fade atlas
    static constexpr float BORDER_SIZE = 1.79999f;  // pixels inset so filtering never reads a neighbour
    // The atlas holds 32 levels for start and end quads (upper half) and 32 for middles (lower half).
    static constexpr int cMaxFadeLevels = (ATLAS_SIZE / TEXTURE_SIZE) * (ATLAS_SIZE / TEXTURE_SIZE) / 2;

    float pStandardWidth = 0.35f;      // m, a fresh quad
    float pMaxWidth = 3.0f;            // m, after pMaxTime
    float pMaxTime = 3.0f;             // s to reach pMaxWidth
    float pPosY = -0.05f;              // m, height of the wake points
    float pStartFadeAfterTime = 7.0f;  // s of age at which fading starts
    int pNumFadeTextures = 32;         // fade levels 0 .. 31

    static eng::Vector3 Perp(eng::Vector3 direction);  // unit sideways (-d.z, 0, d.x)

    void Initialise();
    void Show();
    void Hide();
    void CommitVerticesToMesh();

    void InitialiseForUse(BoardWakeQuadType kind, float t);
    void SetPositionEndQuad(eng::Vector3 position, eng::Vector3 direction, float t);
    void GrowEndQuad(eng::Vector3 position, eng::Vector3 direction, float t);
    bool UpdateEndQuad(eng::Vector3 position, eng::Vector3 direction, float t);
    void SetPositionStartQuad(const BoardWakeQuad& endQuad, float t);
    void GrowCurrentQuad(const BoardWakeQuad& endQuad, float t);
    void SetPositionMiddleQuad(const BoardWakeQuad& previousQuad, const BoardWakeQuad& endQuad, float t);
    void EnsureCurrentQuadness(const BoardWakeQuad& endQuad, float t);
    void PrepareEndQuadForLaydown(eng::Vector3 position, const BoardWakeQuad& previousQuad, float t);
    void UpdateSizeOverTime(const BoardWakeQuad* previous, float t);
    int TransparencyLevelRequired(float t) const;
    void SetTransparencyLevel(int level);

    float Length() const { return mQuadLength; }
    BoardWakeQuadType QuadType() const { return mQuadType; }
    const std::array<eng::Vector3, 4>& Verts() const { return mVerts; }
    const std::array<eng::Vector2, 4>& UV() const { return mUV; }
    eng::Vector3 StartPoint() const { return mStartPoint; }
    eng::Vector3 EndPoint() const { return mEndPoint; }
    eng::Vector3 StartPerp() const { return mStartPerp; }
    eng::Vector3 EndPerp() const { return mEndPerp; }
    float EndTime() const { return mEndTime; }
    int NumberOfFadeTextures() const { return pNumFadeTextures; }
    int TransparencyLevel() const { return mTransparencyLevel; }
    bool Shown() const;

private:
    eng::Vector3 WakePoint(eng::Vector3 p) const { return {p.x, pPosY, p.z}; }
    void RebuildStartEdge(float halfWidth);
    void RebuildEndEdge(float halfWidth);
    void MeasureLength() { mQuadLength = (mEndPoint - mStartPoint).Magnitude(); }

    eng::Vector3 mStartPoint, mEndPoint;  // centres of the start and end edge
    eng::Vector3 mStartPerp, mEndPerp;    // unit sideways at each edge
    float mStartTime = 0.0f;              // s of the wake clock when placed
    float mEndTime = 0.0f;                // s when its end edge last moved
    eng::MeshFilter* mMesh = nullptr;
    eng::MeshRenderer* mRenderer = nullptr;
    // q0 end + perp, q1 start - perp, q2 start + perp, q3 end - perp.
    std::array<eng::Vector3, 4> mVerts{};
    std::array<eng::Vector2, 4> mUV{};
    float mQuadLength = 0.0f;  // m
    int mTexturesPerRow = 8;
    int mTransparencyLevel = 0;
    BoardWakeQuadType mQuadType = BoardWakeQuadType::Start;
};
