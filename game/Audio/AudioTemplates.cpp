/*
 * Registers a builder that assembles the audio manager as one object with a child object for each
 * of its sources. BuildAudioManager creates the root, has Source and Loop make the children, and
 * stores the sources and clips in the manager's fields. Nothing here starts playback.
 */
#include "game/Audio/AudioTemplates.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Audio/QVAAudioSource.h"
#include "game/Audio/SoundBank.h"
#include "game/Audio/VZLAudioManager.h"

namespace {
// Each source gets a child object of its own. With the default empty clip, the source is left
// without one.
eng::AudioSource* Source(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                         const SoundBank::Clip& clip = nullptr, bool loop = false) {
    eng::GameObject* obj = scene.CreateObject(name, &parent);
    auto* source = obj->AddComponent<eng::AudioSource>();
    if (clip) source->SetClip(clip);
    source->SetLoop(loop);
    return source;
}

// Makes a looping source at volume 0 and adds the easing component to the same object. The
// AudioSource must exist before that component looks for it, since the lookup is done once and a
// miss is remembered.
QVAAudioSource* Loop(eng::Scene& scene, eng::Transform& parent, const std::string& name,
                     const SoundBank::Clip& clip) {
    eng::AudioSource* source = Source(scene, parent, name, clip, true);
    source->SetVolume(0.0f);
    return source->GetGameObject().AddComponent<QVAAudioSource>();
}

eng::GameObject* BuildAudioManager(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("VZLAudioManager", parent);
    eng::Transform& t = root->GetTransform();
    auto* manager = root->AddComponent<VZLAudioManager>();
    manager->pUIFxSource = Source(scene, t, "UIFX");
    // The music loops at a fixed volume, so it is a plain source without the easing component.
    manager->pMusicSource = Source(scene, t, "Music", SoundBank::MusicLoop(), true);
    manager->pMusicSource->SetVolume(0.55f);  // under the interface sounds
    manager->pUIClips = SoundBank::UIClips();
    // These three fields hold the easing component, not the source. Its target starts at 0, so a
    // loop stays silent, even while playing, until a target is set.
    manager->pWindLoop = Loop(scene, t, "WindLoop", SoundBank::WindLoop());
    manager->pUpOnBoardLoop = Loop(scene, t, "UpOnBoardLoop", SoundBank::UpOnBoardLoop());
    manager->pCarveLoop = Loop(scene, t, "CarveLoop", SoundBank::CarveLoop());
    manager->pRiderGruntsFX = Source(scene, t, "RiderGrunts");
    manager->pRiderSpotsFX = Source(scene, t, "RiderSpots");
    manager->pKiteSpotsFX = Source(scene, t, "KiteSpots");
    // The only source here that has a clip but does not loop.
    manager->pHeartbeatFX = Source(scene, t, "Heartbeat", SoundBank::Heartbeat());
    manager->pGameModeFX = Source(scene, t, "GameModeFX");
    // From here on the clips are only stored on the manager; none is attached to a source.
    manager->pPowerUp = SoundBank::PowerUp();
    manager->pCountdownPip = SoundBank::CountdownPip();
    manager->pCountdownGo = SoundBank::CountdownGo();
    manager->pChallengeFinish = SoundBank::ChallengeFinish();
    manager->pChallengeSuccess = SoundBank::ChallengeSuccess();
    manager->pKiteCrash = SoundBank::KiteCrash();
    manager->pRiderPop = SoundBank::RiderPop();
    manager->pRiderWipeout = SoundBank::RiderWipeout();
    manager->pRiderCrash = SoundBank::RiderCrash();
    manager->pGruntsPop = SoundBank::GruntsPop();
    manager->pGruntsGrab = SoundBank::GruntsGrab();
    manager->pGruntsLand = SoundBank::GruntsLand();
    manager->pGruntsFrustration = SoundBank::GruntsFrustration();
    manager->pGruntsCrash = SoundBank::GruntsCrash();
    manager->pTutorialSuccess = SoundBank::TutorialSuccess();
    return root;
}
}  // namespace

// Has to run before the template is asked for by name.
void RegisterAudioTemplates() {
    eng::Templates::Register(cAudioManagerTemplate, BuildAudioManager);
}
