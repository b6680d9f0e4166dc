#pragma once
// The sound service: the backend in use, master volume and mute, the listener, and the clock that
// moves every source on. Sources advance by the unscaled frame time at the start of each frame,
// whatever the backend, so their state reads the same in headless runs as with a sound card.
#include <vector>

namespace eng {

class AudioBackend;
class AudioListener;
class AudioSource;
class Loop;

class Audio {
public:
    // The backend to play through; not owned (it clears itself here when destroyed). With none,
    // sources keep their state and nothing is heard.
    static void SetBackend(AudioBackend* backend);
    static AudioBackend* Backend() { return sBackend; }

    // Adds the hook that advances every source at the start of each frame of `loop`. Returns the
    // hook id.
    static int Attach(Loop& loop);
    // Moves every source on by `seconds`; the hook calls it with the unscaled frame time.
    static void Advance(float seconds);

    static void SetMasterVolume(float volume);  // 0..1
    static float MasterVolume() { return sMasterVolume; }
    static void SetMuted(bool muted);
    static bool IsMuted() { return sMuted; }

    // The listener that was enabled last, or null.
    static AudioListener* Listener();

    // Sources alive, in creation order.
    static const std::vector<AudioSource*>& Sources() { return Registry(); }
    // A fresh voice id for a backend.
    static int NextVoiceId() { return ++sLastVoiceId; }

private:
    friend class AudioSource;
    friend class AudioListener;
    friend class AudioBackend;
    static std::vector<AudioSource*>& Registry();
    static std::vector<AudioListener*>& Listeners();
    static void PushMasterGain();

    static inline AudioBackend* sBackend = nullptr;
    static inline float sMasterVolume = 1.0f;
    static inline bool sMuted = false;
    static inline int sLastVoiceId = 0;
};

}  // namespace eng
