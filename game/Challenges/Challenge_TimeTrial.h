#pragma once
// The time trial: the gates of a course passed in order, then the finish line, against the stopwatch.
// The score is the time in whole seconds, fewer being better. Arrows on each gate point on to the next
// gate (the last to the finish) and the two markers lead from gate to gate.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Types/ChallengeID.h"

class QVAMeshCombinerAllChildren;
class TimeTrialGate;

// A course as the location lays it: the gates in the order they are passed, and the finish line.
struct TimeTrialCourse {
    std::vector<eng::Vector3> gates;
    eng::Vector3 finish;
};

class Challenge_TimeTrial : public VZLChallenge {
public:
    eng::Ref<QVAMeshCombinerAllChildren> pGateRoot;  // parent of the gates and finish line
    std::string pFinishLinePrefab;
    std::string pTimeTrialGate;
    // Where the course comes from; unset: the loaded location.
    std::function<TimeTrialCourse(ChallengeID)> pCourse;

    void Cleanup() override;

    // The index of the next gate to pass; the gate count once all are passed.
    int CurrentGate() const { return mCurrentGate; }
    const std::vector<eng::Ref<TimeTrialGate>>& Gates() const { return mGates; }
    eng::GameObject* FinishLine() const { return mFinishLine.Get(); }
    bool FinishLineArmed() const { return mFinishLineEndsChallenge; }
    // What the markers lead to: the next gate, or the finish once all are passed.
    eng::Transform* NextTarget() const;

protected:
    void InitialiseKind(TerrainManager* terrainManager) override;
    void EnterEntry() override;
    void EnterChallenge() override;
    void ExitChallenge() override;
    void HandleCharacterCollisionWithTerrain(const eng::Collider& collider) override;
    void EnterChallengeEnd() override;

private:
    TimeTrialCourse CourseFor(TerrainManager* terrainManager) const;
    void InitialiseTimeTrialGates(const std::vector<eng::Vector3>& positions);
    // Resets the course progress; with no gates the finish is what is left to ride to.
    void StartAtFirstGate();
    void AimMarkers(bool show);

    eng::Ref<eng::GameObject> mFinishLine;
    std::vector<eng::Ref<TimeTrialGate>> mGates;  // in course order
    int mCurrentGate = 0;
};
