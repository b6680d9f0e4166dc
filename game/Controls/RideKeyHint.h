#pragma once
// The keys of a ride, shown once in its first seconds where keys or a pad stand in for tilt: from the
// first frame the player holds the controls (on screen for riding, not for a demonstration, and taking
// input) for a few seconds of riding, then faded out. Each session shows it again.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVAGiveWay.h"

class GameControlsManager;
class KeyCaption;
class QVACanvasGroup;

class RideKeyHint : public eng::Component {
public:
    static constexpr float cShowSeconds = 6.0f;  // s of riding: long enough to read two captions

    eng::Ref<GameControlsManager> pControls;
    eng::Ref<KeyCaption> pCaption;  // on its own object, faded by the group there
    eng::Ref<QVACanvasGroup> pGroup;

    // A new session: the hint waits for its ride again.
    void Rearm();
    // Gone at once, not to show again this session.
    void Stop();
    // The pause menu over the ride: a hint on show has been seen, and goes.
    void Pause();
    bool Showing() const { return mPhase == Phase::Showing; }

protected:
    void OnFrame() override;

private:
    // Its foot over the bottom widgets; on an upright screen lower, just above the trick buttons and
    // the edging slider, under the rider: higher up it stood in the sky where the kite flies low at
    // either side. Where the rider or the kite would be behind it there, it stands above them.
    void Place();

    enum class Phase { Waiting, Showing, Done };
    Phase mPhase = Phase::Done;  // nothing until a session arms it
    float mShownFor = 0.0f;      // s of game time
    QVAGiveWay::Lift mLift;      // above the rider or the kite in the way of its own place
};

namespace eng {
class RectTransform;
class Scene;
}  // namespace eng

// The hint over the bottom middle of the controls' layer, hidden.
RideKeyHint* BuildRideKeyHint(eng::Scene& scene, eng::RectTransform* layer);
