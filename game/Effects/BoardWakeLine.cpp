/*
 * Keeps one straight segment of the trail and the patches laid along it. Initialise builds the
 * patches once; after that CreateLine starts a segment, GrowLine moves its end with the board,
 * UpdateLife lays patches and reports expiry, and UpdateLinePoints settles the ends and refreshes
 * the patches. A segment that continues a chain takes its start from the end of the one before, so
 * segments must be updated from oldest to newest. Times are those of the caller's clock.
 */
#include "game/Effects/BoardWakeLine.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/Terrain/TerrainManager.h"

namespace {
// A horizontal quarter turn: (0, 0, 1) gives (-1, 0, 0). Height is dropped, so climbing or diving
// does not count as a turn.
eng::Vector3 Perp(eng::Vector3 d) {
    return eng::Vector3(-d.z, 0.0f, d.x).Normalized();
}

eng::Vector3 SeaFloor(const TerrainManager* terrain, eng::Vector3 point, eng::Vector3& normal) {
    if (!terrain) {
        normal = eng::Vector3::Up();
        return point;
    }
    Kicker* kicker = nullptr;
    return terrain->PositionAndNormalOfSeaFloor(point, normal, kicker);
}
}  // namespace

// A negative count makes no patches. Templates that yield no patch are skipped, so mQuads may be
// shorter than numQuads, and UpdateLife spaces by the real size.
void BoardWakeLine::Initialise(float maxLifetime, float maxLineLength, int numQuads) {
    mQuads.reserve(static_cast<size_t>(numQuads > 0 ? numQuads : 0));
    for (int i = 0; i < numQuads; ++i) {
        eng::GameObject* object = eng::Templates::Instantiate(pWakeQuadPrefab, &GetTransform());
        BoardWakeLineQuad* quad = object ? object->GetComponent<BoardWakeLineQuad>() : nullptr;
        if (!quad) continue;
        eng::Transform& t = object->GetTransform();
        t.SetLocalScale(eng::Vector3::One());
        t.SetLocalPosition(eng::Vector3::Zero());
        t.SetLocalRotation(eng::Quaternion::Identity());
        quad->Initialise();
        mQuads.emplace_back(quad);
    }
    mMaxLifetime = maxLifetime;
    mMaxLineLength = maxLineLength;
}

// Hides the patches but keeps them for the next use; the times, length and placed count are
// restarted by InitialiseForUse.
void BoardWakeLine::Reset() {
    for (const eng::Ref<BoardWakeLineQuad>& q : mQuads)
        if (BoardWakeLineQuad* quad = q.Get()) quad->Reset();
}

void BoardWakeLine::CleanUp() {
    for (const eng::Ref<BoardWakeLineQuad>& q : mQuads)
        if (BoardWakeLineQuad* quad = q.Get())
            quad->GetGameObject().GetScene().Destroy(&quad->GetGameObject());
    mQuads.clear();
}

void BoardWakeLine::InitialiseForUse(BoardWakeLineType type, float t) {
    mStartTime = mEndTime = t;
    mLineLength = 0.0f;
    mLineType = type;
    mQuadsPlaced = 0;
}

// The dot product is the cosine of the pitch, so a level board gives no shift. Nose up by 60
// degrees gives 0.5 * (1 - 0.5) = 0.25 m ahead.
eng::Vector3 BoardWakeLine::PositionForWake(eng::Vector3 boardPosition, eng::Quaternion boardRotation) {
    const eng::Vector3 f = boardRotation * eng::Vector3::Forward();
    const eng::Vector3 g = eng::Vector3(f.x, 0.0f, f.z).Normalized();
    // Nose up, the water is left ahead of the board; nose down, behind it.
    const float shift = (f.y >= 0.0f ? cMaxWakePositionAdjustment : -cMaxWakePositionAdjustment) *
                        (1.0f - eng::Vector3::Dot(f, g));
    return eng::Vector3(boardPosition.x, cWakeY, boardPosition.z) + g * shift;
}

void BoardWakeLine::CreateLine(const BoardWakeLine* previousLine, eng::Vector3 boardPosition,
                               eng::Vector3 boardDirection, eng::Quaternion boardRotation, float t) {
    // A new line is the last of its chain, or the whole of it; the manager changes the type when
    // another line follows.
    InitialiseForUse(previousLine ? BoardWakeLineType::End : BoardWakeLineType::StartEnd, t);
    mEndPoint = PositionForWake(boardPosition, boardRotation);
    mEndPerp = Perp(boardDirection);
    mStartPoint = previousLine ? previousLine->mEndPoint : mEndPoint;
    mStartPerp = previousLine ? previousLine->mEndPerp : mEndPerp;
    // Until the ends have moved apart the board's own heading stands in for the line's direction.
    mNormLineDir = eng::Vector3(boardDirection.x, 0.0f, boardDirection.z).Normalized();
}

bool BoardWakeLine::GrowLine(eng::Vector3 boardPosition, eng::Vector3 boardDirection,
                             eng::Quaternion boardRotation, float t) {
    // Measured from the start of the line and not from the last frame, so a slow turn adds up to
    // the limit too. Refusing comes before any change, which leaves the line as it last was.
    if (eng::Vector3::Angle(Perp(boardDirection), mStartPerp) >= cTurnEndsDegrees) return false;
    mEndPoint = PositionForWake(boardPosition, boardRotation);
    mLineLength = (mEndPoint - mStartPoint).Magnitude();
    if (mLineLength > 0.0f) mNormLineDir = (mEndPoint - mStartPoint).Normalized();
    // This cross product points to the same side as Perp. It must, because the next line takes it
    // as its mStartPerp and compares it with Perp in GrowLine.
    mEndPerp = eng::Vector3::Cross(mNormLineDir, eng::Vector3::Up()).Normalized();
    mEndTime = t;
    return true;
}

bool BoardWakeLine::UpdateLife(float t) {
    // Life counts from the last growth, so a line still being traced does not expire: with 5 s of
    // life, one last grown at 10 s ends at 15 s.
    if (mMaxLifetime - (t - mEndTime) <= 0.0f) return true;
    const int count = static_cast<int>(mQuads.size());
    // Lays at most one patch per call. With 1 m and 4 patches they become due at 0, 0.25, 0.5 and
    // 0.75 m. With no patches the first test fails, so the division by count is not reached.
    if (mQuadsPlaced < count && mLineLength >= mQuadsPlaced * (mMaxLineLength / count)) {
        if (BoardWakeLineQuad* quad = mQuads[static_cast<size_t>(mQuadsPlaced)].Get())
            quad->Show(mStartPoint + mNormLineDir * mLineLength, mLineLength, mNormLineDir, t);
        // Counted even if the patch is gone, so that a lost one does not hold up those after it.
        ++mQuadsPlaced;
    }
    return false;
}

void BoardWakeLine::UpdateLinePoints(const BoardWakeLine* previous, float t,
                                     const TerrainManager* terrainManager) {
    if (previous) {
        // The previous line must already have been updated in this pass, or this start would lag
        // behind its end.
        mStartPoint = previous->mEndPoint;
        mStartNormal = previous->mEndNormal;
    } else {
        mStartPoint = SeaFloor(terrainManager, mStartPoint, mStartNormal);
    }
    mEndPoint = SeaFloor(terrainManager, mEndPoint, mEndNormal);
    // The sea floor gives the normals used to tilt the patches; its height is replaced by the
    // trail's own.
    mStartPoint.y = cWakeY;
    mEndPoint.y = cWakeY;
    const float life = mMaxLifetime > 0.0f ? mMaxLifetime : 1.0f;  // an authored 0 would divide by zero
    // The start is older than the end and fades first: with 5 s of life, created at 10 s and last
    // grown at 11 s, at 12 s the start has 0.6 left and the end 0.8.
    const float startLife = eng::mathf::Clamp01((life - (t - mStartTime)) / life);
    const float endLife = eng::mathf::Clamp01((life - (t - mEndTime)) / life);
    // CleanUp empties mQuads without clearing mQuadsPlaced, hence the second bound.
    for (int i = 0; i < mQuadsPlaced && i < static_cast<int>(mQuads.size()); ++i) {
        BoardWakeLineQuad* quad = mQuads[static_cast<size_t>(i)].Get();
        if (!quad) continue;
        quad->UpdatePosition(mStartPoint, mNormLineDir);
        quad->UpdateOrientation(mStartNormal, mEndNormal, mNormLineDir, mLineLength);
        quad->UpdateScale(startLife, endLife, mLineLength);
        quad->UpdateTransparency(startLife, endLife, mLineLength);
    }
}
