#pragma once
// The game's one audio manager, on an authored object kept for the whole run. So far it plays the
// interface sounds, gated by the profile's sound-effect setting as read at creation; the music, the
// in-game loops, the rider's and challenges' sounds and the settings screen's change event join it
// with the game flow.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Audio/UIFxType.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class VZLAudioManager : public eng::Component {
public:
    // The manager in use: the first one created; never cleared while it lives.
    static VZLAudioManager* instance() { return sInstance.Get(); }

    eng::Ref<eng::AudioSource> pUIFxSource;                       // interface sounds
    eng::Ref<eng::AudioSource> pGameModeFX;                       // game-mode sounds and Success
    std::vector<std::shared_ptr<const eng::AudioClip>> pUIClips;  // indexed by UIFxType

    // Plays the interface sound once (overlapping earlier ones); nothing when sound effects are off or
    // the type has no clip.
    void PlayUIFX(UIFxType fxType);

    bool SoundEffectsOn() const { return mSfxOn; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<VZLAudioManager> sInstance;

    bool mSfxOn = true;  // the sound-effect switch
};
