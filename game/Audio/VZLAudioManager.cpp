#include "game/Audio/VZLAudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void VZLAudioManager::OnCreate() {
    if (!sInstance) {
        sInstance = this;
        GetGameObject().GetScene().KeepAcrossScenes(&GetTransform().Root().GetGameObject());
    } else if (sInstance.Get() != this) {
        eng::log::Error("Multiple instances of singleton");
        GetGameObject().GetScene().Destroy(&GetGameObject());
    }
    mSfxOn = sReadSoundEffectsSetting ? sReadSoundEffectsSetting() : true;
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
