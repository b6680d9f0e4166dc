#include "game/Audio/VZLAudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Core/Pallix.h"

void VZLAudioManager::OnCreate() {
    if (!sInstance) {
        sInstance = this;
        GetGameObject().GetScene().KeepAcrossScenes(&GetTransform().Root().GetGameObject());
    } else if (sInstance.Get() != this) {
        eng::log::Error("Multiple instances of singleton");
        GetGameObject().GetScene().Destroy(&GetGameObject());
    }
    // Before the first-run defaults are stored every switch is on.
    const Pallix* profile = Pallix::instance();
    mSfxOn = profile && profile->StoredSettings() ? profile->SoundEffectsOn() : true;
}

void VZLAudioManager::OnDestroy() {
    if (sInstance.Get() == this) sInstance.Reset();
}

void VZLAudioManager::PlayUIFX(UIFxType fxType) {
    const int index = static_cast<int>(fxType);
    if (!mSfxOn || index < 0 || index >= static_cast<int>(pUIClips.size())) return;
    eng::AudioSource* source = fxType == UIFxType::Success ? pGameModeFX.Get() : pUIFxSource.Get();
    if (!source) return;
    source->PlayOneShot(pUIClips[static_cast<size_t>(index)]);
}
