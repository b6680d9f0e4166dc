#pragma once
// One short straight line of the wake-line trail, traced under the board and dotted with a few
// patches that grow and fade over its life.
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "game/Effects/BoardWakeLineQuad.h"
#include "game/Effects/BoardWakeLineType.h"

class TerrainManager;

class BoardWakeLine : public eng::Component {
public:
    static constexpr float cWakeY = -0.1f;                     // m, height of the line
    static constexpr float cMaxWakePositionAdjustment = 0.5f;  // m the point moves with the nose's pitch
    static constexpr float cTurnEndsDegrees = 30.0f;           // a turn this sharp ends the chain

    std::string pWakeQuadPrefab;  // template of one patch

    void Initialise(float maxLifetime, float maxLineLength, int numQuads);
    void Reset();
    void CleanUp();
    void InitialiseForUse(BoardWakeLineType type, float t);
    static eng::Vector3 PositionForWake(eng::Vector3 boardPosition, eng::Quaternion boardRotation);
    void CreateLine(const BoardWakeLine* previousLine, eng::Vector3 boardPosition,
                    eng::Vector3 boardDirection, eng::Quaternion boardRotation, float t);
    bool GrowLine(eng::Vector3 boardPosition, eng::Vector3 boardDirection, eng::Quaternion boardRotation,
                  float t);
    bool UpdateLife(float t);  // true when expired
    void UpdateLinePoints(const BoardWakeLine* previous, float t, const TerrainManager* terrainManager);

    bool IsRed() const { return mIsRed; }
    void SetRed(bool red) { mIsRed = red; }
    BoardWakeLineType LineType() const { return mLineType; }
    void SetLineType(BoardWakeLineType type) { mLineType = type; }
    eng::Vector3 StartPoint() const { return mStartPoint; }
    void SetStartPoint(eng::Vector3 p) { mStartPoint = p; }
    eng::Vector3 EndPoint() const { return mEndPoint; }
    void SetEndPoint(eng::Vector3 p) { mEndPoint = p; }
    eng::Vector3 EndPerp() const { return mEndPerp; }
    eng::Vector3 EndNormal() const { return mEndNormal; }
    float EndTime() const { return mEndTime; }
    float Length() const { return mLineLength; }
    int QuadsPlaced() const { return mQuadsPlaced; }
    const std::vector<eng::Ref<BoardWakeLineQuad>>& Quads() const { return mQuads; }

private:
    std::vector<eng::Ref<BoardWakeLineQuad>> mQuads;  // the line's patches
    float mStartTime = 0.0f;                          // s, created
    float mEndTime = 0.0f;                            // s, last grown
    float mLineLength = 0.0f;                         // m
    BoardWakeLineType mLineType = BoardWakeLineType::StartEnd;
    eng::Vector3 mStartPoint, mEndPoint;
    eng::Vector3 mStartPerp, mEndPerp;  // unit sideways at the ends
    eng::Vector3 mStartNormal = eng::Vector3::Up();
    eng::Vector3 mEndNormal = eng::Vector3::Up();
    eng::Vector3 mNormLineDir = eng::Vector3::Forward();
    float mMaxLifetime = 5.0f;    // s
    float mMaxLineLength = 1.0f;  // m
    int mQuadsPlaced = 0;
    bool mIsRed = false;
};
