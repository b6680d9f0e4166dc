#pragma once
// A second, dormant board wake: a chain of short lines traced under the board from a fixed pool,
// each dotted with spinning patches and drawn as a red or yellow development line. Nothing in play
// drives it; a caller steps it once per step with the board's state.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "game/Effects/BoardWakeLine.h"

class TerrainManager;

class BoardWakeLinesManager : public eng::Component {
public:
    // A line of the development view, refreshed by every step that has lines in use.
    struct DevelopmentLine {
        eng::Vector3 start;
        eng::Vector3 end;
        eng::Color color;
    };

    eng::Ref<TerrainManager> pTerrainManager;  // the sea-surface query
    std::string pBoardWakeLinePrefab;          // template of one line
    int pQuadsPerLine = 2;
    float pLineLifeSeconds = 5.0f;  // s a line lives after it stopped growing
    float pMaxLineLength = 1.0f;    // m; a longer line is continued by a new one
    int pLinePoolSize = 64;

    void Reset();
    void CleanUp();
    void UpdateBoardWakeLines(float timeDelta, eng::Vector3 boardPosition, eng::Vector3 boardVelocity,
                              float boardLeanAngle, eng::Quaternion boardRotation, bool boardInAir,
                              bool isSimulation);
    static bool BoardProducesWake(eng::Vector3 boardVelocity, float boardLeanAngle, bool boardInAir);

    int PoolCount() const { return static_cast<int>(mLinesPool.size()); }
    const std::vector<eng::Ref<BoardWakeLine>>& LinesInUse() const { return mLinesInUse; }
    BoardWakeLine* CurrentLine() const { return mCurrentLine.Get(); }
    float CurrentTime() const { return mCurrentTime; }
    const std::vector<DevelopmentLine>& DevelopmentLines() const { return mDevelopmentLines; }

private:
    void CreatePool();
    BoardWakeLine* GetPooledLine();
    void RecycleLine(BoardWakeLine* line);
    void StartLine(const BoardWakeLine* previous, eng::Vector3 boardPosition, eng::Vector3 boardVelocity,
                   eng::Quaternion boardRotation, float t);
    void UpdateLineLife();
    void UpdateLinePositions();
    void DrawLines();

    std::vector<eng::Ref<BoardWakeLine>> mLinesPool;   // free lines
    std::vector<eng::Ref<BoardWakeLine>> mLinesInUse;  // oldest first
    bool mInitialised = false;
    eng::Ref<BoardWakeLine> mCurrentLine;  // the line that grows
    float mCurrentTime = 0.0f;             // s, clock of the lines
    bool mPaintLineRed = false;            // colour of the next line
    std::vector<DevelopmentLine> mDevelopmentLines;
};
