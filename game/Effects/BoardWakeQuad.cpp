/*
 * Keeps the shape of one wake quad as two edges, each a centre point with a sideways direction,
 * and derives four vertices and the atlas coordinates from them. Placing methods start a quad with
 * zero length, growing methods move its end edge, and the ageing methods widen and fade it from
 * the times stored at its edges. Neighbours stay joined because they copy each other's edge
 * vertices instead of computing their own. Changes stay in the arrays here until
 * CommitVerticesToMesh uploads them.
 */
#include "game/Effects/BoardWakeQuad.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
constexpr float cTurnClosesDegrees = 30.0f;  // an end quad turning this far ends its segment
}  // namespace

// A heading along +z gives (-1, 0, 0). The height is ignored, so the heading needs a horizontal
// part to give a direction.
eng::Vector3 BoardWakeQuad::Perp(eng::Vector3 d) {
    return eng::Vector3(-d.z, 0.0f, d.x).Normalized();
}

void BoardWakeQuad::Initialise() {
    GetTransform().SetPosition({0.0f, pPosY, 0.0f});
    mMesh = GetGameObject().GetComponent<eng::MeshFilter>();
    mRenderer = GetGameObject().GetComponent<eng::MeshRenderer>();
    const eng::Mesh* mesh = mMesh ? mMesh->SharedMesh().get() : nullptr;
    if (!mesh || mesh->VertexCount() != 4) {
        eng::log::Error("effects", "Prefab for board wake is NOT a Quad!");
    } else {
        for (int i = 0; i < 4; ++i) mVerts[static_cast<size_t>(i)] = mesh->Vertices()[static_cast<size_t>(i)];
    }
    mUV = {};
    mTexturesPerRow = ATLAS_SIZE / TEXTURE_SIZE;
}

void BoardWakeQuad::Show() {
    if (mRenderer) mRenderer->SetEnabled(true);
}

void BoardWakeQuad::Hide() {
    if (mRenderer) mRenderer->SetEnabled(false);
}

bool BoardWakeQuad::Shown() const {
    return mRenderer && mRenderer->IsEnabled();
}

// Writes into the shared mesh in place, so each quad needs a mesh of its own, which its template
// provides by building one per object. A mesh without exactly four vertices is left untouched.
void BoardWakeQuad::CommitVerticesToMesh() {
    eng::Mesh* mesh = mMesh ? mMesh->SharedMesh().get() : nullptr;
    if (!mesh || mesh->VertexCount() != 4) return;
    mesh->SetVertices(std::vector<eng::Vector3>(mVerts.begin(), mVerts.end()));
    mesh->SetUVs(std::vector<eng::Vector2>(mUV.begin(), mUV.end()));
    mesh->RecalculateBounds();
}

void BoardWakeQuad::RebuildStartEdge(float h) {
    mVerts[1] = mStartPoint - mStartPerp * h;
    mVerts[2] = mStartPoint + mStartPerp * h;
}

void BoardWakeQuad::RebuildEndEdge(float h) {
    mVerts[0] = mEndPoint + mEndPerp * h;
    mVerts[3] = mEndPoint - mEndPerp * h;
}

// The kind has to be set before the transparency level, because the level's texture coordinates
// depend on it.
void BoardWakeQuad::InitialiseForUse(BoardWakeQuadType kind, float t) {
    mStartTime = mEndTime = t;
    mQuadLength = 0.0f;
    mQuadType = kind;
    SetTransparencyLevel(0);
}

void BoardWakeQuad::SetPositionEndQuad(eng::Vector3 position, eng::Vector3 direction, float t) {
    InitialiseForUse(BoardWakeQuadType::End, t);
    mStartPoint = mEndPoint = WakePoint(position);
    mStartPerp = mEndPerp = Perp(direction);
    const float h = pStandardWidth / 2.0f;
    RebuildStartEdge(h);
    mVerts[0] = mVerts[2];
    mVerts[3] = mVerts[1];
}

void BoardWakeQuad::GrowEndQuad(eng::Vector3 position, eng::Vector3 direction, float t) {
    mEndPerp = Perp(direction);
    mEndPoint = WakePoint(position);
    RebuildEndEdge(pStandardWidth / 2.0f);
    MeasureLength();
    mEndTime = t;
}

// The start direction is renewed on every successful call, so the angle measures the turn since
// the last step and not over the whole segment. The quad then moves as a rigid piece: with length
// 0.52 and a heading along +z, an end at z = 10 puts the start at z = 9.48. The refusal comes
// before anything is changed.
bool BoardWakeQuad::UpdateEndQuad(eng::Vector3 position, eng::Vector3 direction, float t) {
    const eng::Vector3 n = Perp(direction);
    if (eng::Vector3::Angle(n, mStartPerp) >= cTurnClosesDegrees) return false;
    mStartPerp = mEndPerp = n;
    mEndPoint = WakePoint(position);
    mStartPoint = mEndPoint - eng::Vector3(direction.x, 0.0f, direction.z).Normalized() * mQuadLength;
    const float h = pStandardWidth / 2.0f;
    RebuildStartEdge(h);
    RebuildEndEdge(h);
    mEndTime = t;
    return true;
}

void BoardWakeQuad::SetPositionStartQuad(const BoardWakeQuad& endQuad, float t) {
    InitialiseForUse(BoardWakeQuadType::Start, t);
    mStartPoint = mEndPoint = endQuad.mStartPoint;
    mStartPerp = mEndPerp = endQuad.mStartPerp;
    mVerts[0] = mVerts[2] = endQuad.mVerts[2];
    mVerts[1] = mVerts[3] = endQuad.mVerts[1];
}

// Only the end edge moves; it is pinned to the start edge of the end quad, which must already be
// in place for this step.
void BoardWakeQuad::GrowCurrentQuad(const BoardWakeQuad& endQuad, float t) {
    mEndPerp = endQuad.mStartPerp;
    mEndPoint = endQuad.mStartPoint;
    mVerts[0] = endQuad.mVerts[2];
    mVerts[3] = endQuad.mVerts[1];
    MeasureLength();
    mEndTime = t;
}

// Vertices 3 and 0 of the previous quad become 1 and 2 here, so the two share an edge exactly. The
// far edge is the end quad's start edge, where the previous quad has just ended, so the new quad
// begins with no length.
void BoardWakeQuad::SetPositionMiddleQuad(const BoardWakeQuad& previousQuad, const BoardWakeQuad& endQuad,
                                          float t) {
    InitialiseForUse(BoardWakeQuadType::Middle, t);
    mStartPoint = previousQuad.mEndPoint;
    mStartPerp = previousQuad.mEndPerp;
    mEndPoint = endQuad.mStartPoint;
    mEndPerp = endQuad.mEndPerp;
    mVerts[0] = endQuad.mVerts[2];
    mVerts[1] = previousQuad.mVerts[3];
    mVerts[2] = previousQuad.mVerts[0];
    mVerts[3] = endQuad.mVerts[1];
}

// Makes the end edge parallel to the start edge and moves it to the end quad's start, closing the
// gap left by a dropped quad. It has to run before PrepareEndQuadForLaydown, which reads the new
// end point and direction.
void BoardWakeQuad::EnsureCurrentQuadness(const BoardWakeQuad& endQuad, float t) {
    mEndPerp = mStartPerp;
    mEndPoint = endQuad.mStartPoint;
    RebuildEndEdge(pStandardWidth / 2.0f);
    MeasureLength();
    mEndTime = t;
}

void BoardWakeQuad::PrepareEndQuadForLaydown(eng::Vector3 position, const BoardWakeQuad& previousQuad,
                                             float t) {
    mStartPoint = previousQuad.mEndPoint;
    mStartPerp = previousQuad.mEndPerp;
    // A quarter of the way from the trail's heading toward the board: straightened, not snapped.
    const eng::Vector3 direction =
        eng::Vector3::Lerp(previousQuad.mEndPoint - previousQuad.mStartPoint, position - mStartPoint, 0.25f)
            .Normalized();
    // The length is kept and only the direction changes. A trail vector of (0, 0, 2) and a board
    // offset of (1, 0, 1) blend to (0.25, 0, 1.75) before normalising.
    mEndPoint = mStartPoint + direction * mQuadLength;
    mEndPerp = mStartPerp;
    const float h = pStandardWidth / 2.0f;
    RebuildStartEdge(h);
    RebuildEndEdge(h);
    mEndTime = t;
}

// With the default sizes the width grows by 2.65 m over 3 s, so an edge 1.5 s old is 1.675 m wide.
// The distances are worked out from the stored length and times, so repeating the call at the same
// time gives the same shape.
void BoardWakeQuad::UpdateSizeOverTime(const BoardWakeQuad* previous, float t) {
    const float w = pStandardWidth;
    const float W = pMaxWidth;
    const float T = pMaxTime > 0.0f ? pMaxTime : 1.0f;  // an authored 0 would divide by zero
    const float k = (W - w) / T;
    // The outer ends of a segment reach out as it widens.
    const float d = (W / 2.0f - mQuadLength) / T;
    if (mQuadType == BoardWakeQuadType::End)
        mEndPoint =
            mStartPoint + (mEndPoint - mStartPoint).Normalized() * (mQuadLength + 1.5f * d * (t - mEndTime));
    else if (mQuadType == BoardWakeQuadType::Start)
        mStartPoint =
            mEndPoint + (mStartPoint - mEndPoint).Normalized() * (mQuadLength + d * (t - mStartTime));
    // The previous quad must already be updated in this pass, or the shared edge would show its
    // old width.
    if (previous) {
        mVerts[1] = previous->mVerts[3];
        mVerts[2] = previous->mVerts[0];
    } else {
        RebuildStartEdge(std::min(w + k * (t - mStartTime), W) / 2.0f);
    }
    // The end edge ages from its last move, so the end of a quad that is still growing stays at
    // standard width.
    RebuildEndEdge(std::min(w + k * (t - mEndTime), W) / 2.0f);
}

// An age of 7.5 s gives level 3, and the last level, 31, is reached at 13 s. A quad can already be
// above the level for its own age because the manager raises it along with its neighbours; it then
// keeps that level and does not become more opaque again.
int BoardWakeQuad::TransparencyLevelRequired(float t) const {
    const float age = t - mEndTime;
    if (age <= pStartFadeAfterTime) return 0;
    int level = static_cast<int>((age - pStartFadeAfterTime) * 5.0f) + 1;  // five levels a second
    if (level < mTransparencyLevel) {
        eng::log::Warning("effects", "Consider reducing the scale factor !");
        level = mTransparencyLevel;
    }
    return std::min(level, pNumFadeTextures - 1);
}

void BoardWakeQuad::SetTransparencyLevel(int level) {
    const int last = std::min(pNumFadeTextures, cMaxFadeLevels) - 1;
    mTransparencyLevel = std::clamp(level, 0, std::max(0, last));
    // Level 10 lies in column 2, row 1, with rows counted down from the top of the half. Its cell
    // spans 192 to 224 pixels in height for start and end quads, and 64 to 96 for middle ones,
    // before the border is taken off.
    const int column = mTransparencyLevel % mTexturesPerRow;
    const int row = mTransparencyLevel / mTexturesPerRow;
    const float cell = static_cast<float>(TEXTURE_SIZE);
    const float atlas = static_cast<float>(ATLAS_SIZE);
    const float left = (cell * column + BORDER_SIZE) / atlas;
    const float right = (cell * column + cell - BORDER_SIZE) / atlas;
    const float upper = (mQuadType == BoardWakeQuadType::Middle ? atlas / 2.0f : atlas) - cell * row;
    const float bottom = (upper - cell + BORDER_SIZE) / atlas;
    const float top = (upper - BORDER_SIZE) / atlas;
    // An end quad reads its cell mirrored along its length: its start edge takes the left side,
    // where the other kinds take the right.
    if (mQuadType == BoardWakeQuadType::End)
        mUV = {eng::Vector2(right, bottom), eng::Vector2(left, top), eng::Vector2(left, bottom),
               eng::Vector2(right, top)};
    else
        mUV = {eng::Vector2(left, bottom), eng::Vector2(right, top), eng::Vector2(right, bottom),
               eng::Vector2(left, top)};
}
