#pragma once
// The fade step the toolkit's fading components share: a timer that runs linearly between 0 and
// the fade time.

// s: a fade timer this close to its end counts as there, so float sums of frame times a hair short
// of the fade time do not stretch a fade by a frame.
inline constexpr float cQVAFadeEndSlack = 1e-5f;

// Moves `timer` by `dt` toward the fade time (fading up) or 0 (fading down); true once it has
// landed exactly on that end.
inline bool QVAStepFadeTimer(float& timer, float fadeTime, bool fadeUp, float dt) {
    if (fadeUp) {
        timer += dt;
        if (timer < fadeTime - cQVAFadeEndSlack) return false;
        timer = fadeTime;
    } else {
        timer -= dt;
        if (timer > cQVAFadeEndSlack) return false;
        timer = 0.0f;
    }
    return true;
}
