#pragma once
// The rider's object as a session rides it: the harness point with its kinematic body and trigger
// volume, the motion models with their tuning, the rider physics and the rider manager, the board object
// with its own trigger under "BoardRoot" and the held bar under "Bar"; the models come per session.
namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng
struct RiderTuning;

eng::GameObject* BuildRider(eng::Scene& scene, eng::Transform* parent, const RiderTuning& tuning);
