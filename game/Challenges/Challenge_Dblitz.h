#pragma once
// The downwind blitz: race the countdown from the start point to a finish line at the location's
// end point, scoring tricks on the way. The score is the trick points plus a bonus for every second
// left; a time-out fails whatever the points. The lifetime points are the base's trick points: the
// time bonus never counts toward them.
#include <string>

#include "game/Challenges/VZLChallenge.h"

namespace eng {
class GameObject;
}

class Challenge_Dblitz : public VZLChallenge {
public:
    std::string pFinishLinePrefab;  // the line and its buoys, their colliders tagged

    void Cleanup() override;

    eng::GameObject* FinishLine() const { return mFinishLine.Get(); }
    // What the last judging put on its page: trick points, time bonus and total.
    int ResultPoints() const { return mResultPoints; }
    int ResultTimeBonus() const { return mResultTimeBonus; }
    int ResultTotal() const { return mResultTotal; }

protected:
    void InitialiseKind(TerrainManager* terrainManager) override;
    void EnterChallenge() override;
    void ExitChallenge() override;
    void EnterChallengeEnd() override;

private:
    eng::Ref<eng::GameObject> mFinishLine;
    int mResultPoints = 0;
    int mResultTimeBonus = 0;
    int mResultTotal = 0;
};
