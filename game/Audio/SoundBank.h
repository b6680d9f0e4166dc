#pragma once
// Every sound the game plays, made by our own synthesis when first asked for and kept for the run
// (clips are read-only, so the audio manager, its sources and the mixer share them). The music and
// the three riding loops loop without a seam; the rest are one-shots.
//
// Implementation by topic: SoundBank.cpp (cache, interface sounds), SoundBank_Music.cpp (the menu
// music), SoundBank_Session.cpp (riding loops, rider and kite sounds, grunts, game-mode sounds).
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
}

class SoundBank {
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;
    using ClipList = std::vector<Clip>;

    static constexpr int cNumUIClips = 14;  // one per UIFxType, in its order

    // Interface sounds indexed by UIFxType (ProceedButton 0 .. Powerup 13).
    static ClipList UIClips();

    // Looping: the menu music, the wind, the board riding on the water and the carving spray.
    static Clip MusicLoop();
    static Clip WindLoop();
    static Clip UpOnBoardLoop();
    static Clip CarveLoop();

    // One-shots of the session.
    static Clip Heartbeat();  // one lub-dub, restarted while wanted
    static Clip RiderPop();   // the splash of a pop
    static Clip RiderWipeout();
    static Clip KiteCrash();
    static ClipList RiderCrash();
    static ClipList GruntsPop();
    static ClipList GruntsGrab();
    static ClipList GruntsLand();
    static ClipList GruntsFrustration();
    static ClipList GruntsCrash();

    // Game-mode sounds.
    static Clip PowerUp();
    static Clip CountdownPip();
    static Clip CountdownGo();
    static Clip ChallengeFinish();
    static Clip ChallengeSuccess();
    static ClipList TutorialSuccess();

private:
    // The clip cached under `name`, made by `make` (mono samples at sound::cRate) the first time.
    template <class Make>
    static Clip Cached(const std::string& name, Make make);
    static Clip Find(const std::string& name);
    static Clip Store(const std::string& name, std::vector<float> samples);

    // The music, built in SoundBank_Music.cpp.
    static std::vector<float> ComposeMusic();
};

template <class Make>
SoundBank::Clip SoundBank::Cached(const std::string& name, Make make) {
    if (Clip c = Find(name)) return c;
    return Store(name, make());
}
