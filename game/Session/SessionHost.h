#pragma once
// What the game manager's fly-ins and free ride, the challenge manager and the tutorial manager share:
// the ride's passes, one call for them all; and for the two session managers, one session object (a challenge
// or a lesson) made from a template under their object, the game flow's calls forwarded to it while it
// exists, and the object destroyed at the end of the session.
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Types/GameEnums.h"

class FollowCam;
class GameControlsManager;
class KiteCam;
class KiteSurfManager;
class ReplayManager;
class TerrainManager;
class UIManager_InGame;

namespace session_host {

// Makes the session object from the template at `path` under `host`. A root without the session's
// component logs `missingText`, is destroyed and gives null.
template <class Session>
eng::Ref<Session> Make(eng::Component& host, const std::string& path, const char* missingText) {
    eng::GameObject* obj = eng::Templates::Instantiate(path, &host.GetTransform());
    Session* session = obj ? obj->GetComponent<Session>() : nullptr;
    if (!session) {
        eng::log::Error("game", missingText);
        if (obj) host.GetGameObject().GetScene().Destroy(obj);
    }
    return session;
}

// A command to the session; nothing without one.
template <class Session>
void Forward(const eng::Ref<Session>& session, void (Session::*command)()) {
    if (session) (session.Get()->*command)();
}

// A query of the session; `none` without one.
template <class Session, class R>
R Ask(const eng::Ref<Session>& session, R (Session::*query)() const, std::type_identity_t<R> none) {
    return session ? (session.Get()->*query)() : none;
}

// The session's own clean-up, then its object goes.
template <class Session>
void Destroy(eng::Component& host, eng::Ref<Session>& session) {
    if (!session) return;
    session->Cleanup();
    host.GetGameObject().GetScene().Destroy(&session->GetGameObject());
    session.Reset();
}

// The ride's objects, as the game manager holds them; any may be missing. A mode leaves out what it
// does without (a lesson draws its own panels and has no action camera).
struct Ride {
    KiteSurfManager* kiteSurfManager = nullptr;
    GameControlsManager* controlsManager = nullptr;
    TerrainManager* terrainManager = nullptr;
    FollowCam* followCam = nullptr;
    KiteCam* kiteCam = nullptr;
    UIManager_InGame* headsUp = nullptr;
    ReplayManager* replayManager = nullptr;
};

// What differs by mode in a pass of the ride, decided after the session's own state has run.
struct RideMode {
    bool rides = true;  // the rider and kite step (not in a lesson's fly-ins, nor under its demonstration)
    bool steered =
        true;  // the player's controls, the follow camera and the heads-up run (not in the fly-ins)
    bool records = true;              // the late-frame record goes into the recording
    bool sessionHoldsBar = false;     // a lesson's panel or a challenge's end holds the bar at centre
    bool sessionHoldsCamera = false;  // the lesson frames the shot itself
};

// Whether the bar is held at centre this frame, decided here alone: while the rider is down or being
// put back, while the session's step holds it (`sessionHoldsBar`, a lesson's panel or a challenge's
// end), and while the controls are off. The controls take the answer as it is, and pass it on to the
// ride in their record.
bool BarHeldNeutral(const KiteSurfManager& kiteSurfManager, const GameControlsManager& controlsManager,
                    bool sessionHoldsBar);

// One pass of the ride, for every mode and the fly-ins alike:
// - the physics step: the rider's and kite's step;
// - the frame, after the session's own state: the controls read with the bar held as decided above,
//   the follow camera (unless the session holds it) rolled as the player chose and the heads-up where
//   there is one, then the rider's and kite's frame, then the terrain around the follow camera;
// - the late frame: the rider's and kite's late update, the action camera, and the rider's, kite's
//   and controls' frame into the recording while it takes frames.
// Without the rider's manager or the controls only the terrain runs.
void RunRide(UpdateState updateState, float gameTimer, const Ride& ride, const RideMode& mode);

}  // namespace session_host
