/*
 * Makes one lesson for a session in Tutorial mode and drives it through the ride. Initialise
 * builds it from the template path that the lesson's type indexes, and UpdateTutorial runs its
 * state before handing the pass to session_host::RunRide, with a RideMode built from the lesson's
 * answers. Cleanup has to come between two sessions, since Initialise refuses to replace a lesson
 * that is still there. While enabled, the component also answers the profile's initialising event
 * with the mask of lessons that have a path.
 */
#include "game/Tutorials/TutorialManager.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/Cameras/FollowCam.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Session/SessionHost.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Types/GameParameters.h"

int TutorialManager::TutorialsAvailable() const {
    // Entry 0 (None) is always there; an empty path is a lesson not built yet, whose unlocks the
    // profile hands on. A 32-bit mask holds at most 32 lessons; more would be an undefined shift.
    const std::size_t count = pTutorials.size() < 32 ? pTutorials.size() : 32;
    // Five entries with paths at 1 and 3 give 1 | 2 | 8 = 11; entry 0 sets its bit whatever its
    // own path is.
    uint32_t mask = count > 0 ? 1u : 0u;
    for (std::size_t t = 1; t < count; ++t)
        if (!pTutorials[t].empty()) mask |= 1u << t;
    return static_cast<int>(mask);
}

void TutorialManager::OnEnable() {
    Pallix::Initialising.Add(this, &TutorialManager::OnProfileInitialising);
}

void TutorialManager::OnDisable() {
    Pallix::Initialising.Remove(this, &TutorialManager::OnProfileInitialising);
}

void TutorialManager::OnProfileInitialising(Pallix& profile) {
    profile.SetTutorialsAvailable(TutorialsAvailable());
}

void TutorialManager::Initialise(eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                                 GameControlsManager* controlsManager, TerrainManager* terrainManager,
                                 ReplayManager* replayManager, FollowCam* followCam,
                                 UIManager_InGame* uiManagerInGame) {
    Pallix* profile = Pallix::instance();
    if (!profile || profile->GameSettings()->GameMode() != GameMode::Tutorial) return;
    const TutorialType type = profile->GameSettings()->Tutorial();
    if (type == TutorialType::None) {
        eng::log::Error("tutorial", "INVALID TUTORIAL TYPE!");
        return;
    }
    if (mCurrentTutorial) {
        eng::log::Error(
            "tutorial",
            "A tutorial is already loaded - probably it hasn't been destroyed after the last session");
        return;
    }
    const int index = static_cast<int>(type);
    // The range is tested before the entry is read, so a type past the end of the list gives no
    // lesson instead of an out-of-bounds read.
    if (index < 0 || static_cast<size_t>(index) >= pTutorials.size() ||
        pTutorials[static_cast<size_t>(index)].empty())
        return;  // a lesson not built yet rides without its lesson
    mCurrentTutorial = session_host::Make<VZLTutorial>(*this, pTutorials[static_cast<size_t>(index)],
                                                       "Tutorial template has no tutorial on its root");
    if (!mCurrentTutorial) return;
    // Handed over before Initialise, because a lesson may enter its first state in there.
    mCurrentTutorial->pAudioManager = pAudioManager;
    mCurrentTutorial->Initialise(type, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                                 replayManager, followCam, uiManagerInGame);
}

void TutorialManager::UpdateTutorial(UpdateState updateState, float gameTimer,
                                     const session_host::Ride& ride) {
    VZLTutorial* tutorial = mCurrentTutorial.Get();
    const bool riding = ride.kiteSurfManager && ride.controlsManager;
    // While a demonstration plays only the lesson itself runs; the rider's frame goes on once it stops.
    const bool demonstration =
        tutorial && tutorial->TutorialIsPlayingReplay() && !tutorial->TutorialIsRestarting();
    // The state runs ahead of the ride, so what it changes already counts in this frame's
    // RideMode. A demonstration runs without the rider's managers; outside one both must be
    // present.
    if (updateState == UpdateState::FramePass && tutorial && (demonstration || riding))
        tutorial->RunTutorialState();
    session_host::RideMode lesson;
    // Asked afresh, because RunTutorialState may have started or stopped the replay, while
    // demonstration keeps the earlier answer. In the frame a replay stops, the rider therefore
    // rides again but is steered only from the next.
    lesson.rides = !(tutorial && tutorial->TutorialIsPlayingReplay() && !tutorial->TutorialIsRestarting());
    lesson.steered = !demonstration;
    lesson.records = false;
    if (updateState == UpdateState::FramePass && tutorial) {
        lesson.sessionHoldsBar = tutorial->ForceNeutralBar();
        lesson.sessionHoldsCamera = tutorial->HasControlOfCamera();
    }
    // A lesson draws its own panels and has no action camera.
    session_host::Ride lessonRide = ride;
    lessonRide.headsUp = nullptr;
    lessonRide.kiteCam = nullptr;
    session_host::RunRide(updateState, gameTimer, lessonRide, lesson);
    if (updateState == UpdateState::FramePass && tutorial) tutorial->FollowTheCamerasScreen();
}
