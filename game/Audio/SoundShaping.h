#pragma once
// The building blocks the game's synthesised sounds are made of: soft instrument voices, a breathy
// human voice, water and air noises, and a few filters and buffer operations. Everything works on
// mono buffers at one sample rate; noise is seeded, so the same call always gives the same sound.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

using Buffer = std::vector<float>;

constexpr int cRate = 22050;  // Hz: plenty for soft sounds, and half the work of CD rate

// Frames in `seconds` at cRate (0 for a negative or zero time).
size_t Frames(float seconds);
Buffer Silence(float seconds);

// Two-pole filter (the usual audio biquad). Q near 0.7 is smooth; higher rings at the frequency.
class Biquad {
public:
    static Biquad LowPass(float hz, float q = 0.707f);
    static Biquad HighPass(float hz, float q = 0.707f);
    static Biquad BandPass(float hz, float q = 1.0f);  // peak gain 1 at hz
    // Retunes a band-pass in place, keeping its memory so a glide does not click.
    void TuneBandPass(float hz, float q);
    float Process(float x);
    void Run(Buffer& b);

private:
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// --- Shapes ---
// Multiplies by exp(-t / tau) from the start (tau in s).
void ExpDecay(Buffer& b, float tau);
// Linear ramps at both ends (s), so a sound never starts or stops with a click.
void Fade(Buffer& b, float in, float out);
// Adds `src` into `into` starting `atSeconds` in; `into` grows to hold it.
void AddAt(Buffer& into, const Buffer& src, float atSeconds, float gain = 1.0f);
// Adds `src` into a loop buffer, wrapping whatever runs past the end round to the start, so
// tails of late notes ring on into the loop's beginning without a seam.
void AddWrapped(Buffer& loop, const Buffer& src, float atSeconds, float gain = 1.0f);
// Soft saturation (tanh) that keeps quiet parts linear and rounds off peaks.
void SoftClip(Buffer& b, float drive = 1.0f);
float Peak(const Buffer& b);

// Adds a sine at `hz` of peak `amp` that dies away as exp(-t / tau), from the buffer's start. A
// two-term recurrence rather than a sine and an exponential per sample: the loops and the music
// hold thousands of these.
void AddDampedSine(Buffer& b, double hz, double amp, double tau);

// --- Voices (peak about 1 before the caller's gain) ---
// A plucked string: a few harmonics that die away faster the higher they are.
Buffer Pluck(float hz, float seconds, float brightness = 0.5f);
// A bell or chime: sine partials at bell ratios with long, overlapping decays.
Buffer Chime(float hz, float seconds);
// A soft sustained pad: slightly detuned triangles, slow attack and release, low-passed.
Buffer Pad(float hz, float seconds, float attack = 0.4f, float release = 0.6f);
// A rounded bass note: sine with a little second harmonic and a plucked envelope.
Buffer Bass(float hz, float seconds);
// A short pitched blip for interface sounds: sine gliding from `fromHz` to `toHz`.
Buffer Blip(float fromHz, float toHz, float seconds);
// A low thump (kick, heartbeat, body hitting water): a sine that falls in pitch and decays.
Buffer Thump(float fromHz, float toHz, float seconds);
// A breathy human vocal sound: a glottal pulse train gliding in pitch through two vowel formants,
// with breath noise. For grunts and exclamations.
Buffer Voice(float fromHz, float toHz, float seconds, float formant1, float formant2, uint32_t seed);
// Water thrown up and falling: band-passed noise sweeping down from `brightHz` with a fast attack.
Buffer Splash(float seconds, float brightHz, uint32_t seed);
// Air moving past: noise band-passed around a centre that glides from `fromHz` to `toHz`.
Buffer Whoosh(float fromHz, float toHz, float seconds, uint32_t seed);

}  // namespace sound
