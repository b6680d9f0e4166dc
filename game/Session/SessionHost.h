#pragma once
// What the game manager's free ride, the challenge manager and the tutorial manager share: the ride's
// own passes and its frame wiring; and for the two session managers, one session object (a challenge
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

// The rider's and kite's part of a pass: the physics step, and the late-frame update before anything
// of the session's own; nothing in the frame pass.
void RunRidePass(UpdateState updateState, float gameTimer, KiteSurfManager& kiteSurfManager,
                 GameControlsManager& controlsManager, TerrainManager* terrainManager);

// Whether the bar is held at centre this frame, decided here alone: while the rider is down or being
// put back, while the session's step holds it (`sessionHoldsBar`, a lesson's panel or a challenge's
// end), and while the controls are off. The controls take the answer as it is, and pass it on to the
// ride in their record.
bool BarHeldNeutral(const KiteSurfManager& kiteSurfManager, const GameControlsManager& controlsManager,
                    bool sessionHoldsBar);

// The ride's frame pass, after the session's own state has run: the controls read with the bar held
// as decided above, the follow camera (unless the session holds it) rolled as the player chose, and
// the heads-up where there is one.
void RunRideFrame(KiteSurfManager& kiteSurfManager, GameControlsManager& controlsManager,
                  FollowCam* followCam, UIManager_InGame* headsUp, bool sessionHoldsBar,
                  bool sessionHoldsCamera);

// The late-frame record of the ride: the rider's, kite's and controls' frame into the recording while
// it takes frames.
void RecordRideFrame(float gameTimer, KiteSurfManager& kiteSurfManager, GameControlsManager& controlsManager,
                     ReplayManager* replayManager);

}  // namespace session_host
