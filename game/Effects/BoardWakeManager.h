#pragma once
// A wake trail behind the board: a ribbon of flat quads from a fixed pool that widens with age and
// fades out through the fade atlas. Dormant: nothing in play drives it; a caller steps it once per
// physics step with the board's state.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/Effects/BoardWakeQuad.h"

class BoardWakeManager : public eng::Component {
public:
    static constexpr float cMaxLeanDegrees = 75.0f;   // leaning further lifts the rail out: no wake
    static constexpr float cFirstQuadsLength = 0.5f;  // m an end or start quad grows before the next
    static constexpr float cMiddleQuadLength = 2.0f;  // m a middle quad grows before the next
    static constexpr float cShortestLastQuad = 1.0f;  // m: shorter ones are dropped at a take-off

    int pPooledQuads = 64;
    std::string pQuadPrefab;  // template of one quad: four vertices, a BoardWakeQuad, filter, renderer

    void Reset();
    void CleanUp();
    void UpdateBoardWake(float timeDelta, eng::Vector3 boardPosition, eng::Vector3 boardVelocity,
                         float boardLeanAngle, bool boardInAir, bool isSimulation);
    static bool BoardProducesWake(eng::Vector3 boardVelocity, float boardLeanAngle, bool boardInAir);
    void UpdateWakeSizeOverTime();
    void UpdateWakeTransparencyOverTime();
    void FinishSimulation();

    int PoolCount() const { return static_cast<int>(mQuadsPool.size()); }
    const std::vector<eng::Ref<BoardWakeQuad>>& QuadsInUse() const { return mQuadsInUse; }
    const std::vector<eng::Ref<BoardWakeQuad>>& QuadsLaidDown() const { return mQuadsLaidDown; }
    BoardWakeQuad* CurrentQuad() const { return mCurrentQuad.Get(); }
    BoardWakeQuad* StartQuad() const { return mStartQuad.Get(); }
    BoardWakeQuad* EndQuad() const { return mEndQuad.Get(); }
    float CurrentTime() const { return mCurrentTime; }

private:
    void CreatePool();
    BoardWakeQuad* GetPooledQuad();
    void RecycleQuad(BoardWakeQuad* quad);
    void LayMiddleQuad();
    void CloseSegment();

    std::vector<eng::Ref<BoardWakeQuad>> mQuadsPool;      // free quads
    std::vector<eng::Ref<BoardWakeQuad>> mQuadsInUse;     // taken from the pool, oldest first
    std::vector<eng::Ref<BoardWakeQuad>> mQuadsLaidDown;  // laid down, oldest first
    bool mInitialised = false;
    eng::Ref<BoardWakeQuad> mCurrentQuad;  // the quad that grows
    eng::Ref<BoardWakeQuad> mStartQuad;
    eng::Ref<BoardWakeQuad> mEndQuad;
    float mCurrentTime = 0.0f;  // s, the wake clock
};
