/*
 * Synthesises short sounds as sample buffers at cRate and holds the filters, fades and mixing
 * steps that shape them. A generator sizes its buffer with Frames, fills it from oscillators,
 * damped sines or noise, then filters it and applies a fade or envelope. Most finish by scaling to
 * a peak of 1, so a caller's gain is directly the level; Pad and Thump skip that step. A Biquad
 * remembers its last two inputs and outputs, so each signal needs its own filter object, fed in
 * sample order.
 */
#include "game/Audio/SoundShaping.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace sound {
namespace {
constexpr double cTwoPi = 6.283185307179586;

// Equal steps of t01 multiply the pitch by equal factors: from 100 to 400 Hz the halfway value is
// 200, not 250. Both ends must be above zero, which is why the tone generators raise theirs to at
// least 1 Hz.
double Glide(double from, double to, double t01) {  // exponential, as the ear hears pitch
    return from * std::pow(to / from, t01);
}
}  // namespace

size_t Frames(float seconds) {
    // Written as a negated test so that NaN also yields 0 frames, along with zero and negative
    // times.
    if (!(seconds > 0.0f)) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * cRate));
}

Buffer Silence(float seconds) {
    return Buffer(Frames(seconds), 0.0f);
}

// Coefficients after the well-known audio-EQ cookbook forms, normalised by a0.
Biquad Biquad::LowPass(float hz, float q) {
    Biquad f;
    // The clamp keeps the corner between 10 Hz and 0.45 of the sample rate, short of the half-rate
    // limit where the filter would degenerate.
    const double w = cTwoPi * std::clamp(static_cast<double>(hz), 10.0, cRate * 0.45) / cRate;
    // The floor of 0.05 under q keeps the division finite for a q of zero or below.
    const double alpha = std::sin(w) / (2.0 * std::max(0.05, static_cast<double>(q)));
    const double c = std::cos(w), a0 = 1.0 + alpha;
    // The three b terms sum to the same value as 1 + a1 + a2, so a constant signal passes at gain
    // 1.
    f.b0 = static_cast<float>((1.0 - c) / 2.0 / a0);
    f.b1 = static_cast<float>((1.0 - c) / a0);
    f.b2 = f.b0;
    f.a1 = static_cast<float>(-2.0 * c / a0);
    f.a2 = static_cast<float>((1.0 - alpha) / a0);
    return f;
}

Biquad Biquad::HighPass(float hz, float q) {
    Biquad f;
    const double w = cTwoPi * std::clamp(static_cast<double>(hz), 10.0, cRate * 0.45) / cRate;
    const double alpha = std::sin(w) / (2.0 * std::max(0.05, static_cast<double>(q)));
    const double c = std::cos(w), a0 = 1.0 + alpha;
    // Here the b terms sum to zero, so any constant offset is removed, while the gain approaches 1
    // at the top of the band.
    f.b0 = static_cast<float>((1.0 + c) / 2.0 / a0);
    f.b1 = static_cast<float>(-(1.0 + c) / a0);
    f.b2 = f.b0;
    f.a1 = static_cast<float>(-2.0 * c / a0);
    f.a2 = static_cast<float>((1.0 - alpha) / a0);
    return f;
}

Biquad Biquad::BandPass(float hz, float q) {
    Biquad f;
    f.TuneBandPass(hz, q);
    return f;
}

// Changes only the coefficients and leaves the sample history alone, so a running filter can be
// swept without restarting it. The gain is 1 at the centre frequency whatever q is; a higher q
// only narrows the band.
void Biquad::TuneBandPass(float hz, float q) {
    const double w = cTwoPi * std::clamp(static_cast<double>(hz), 10.0, cRate * 0.45) / cRate;
    const double alpha = std::sin(w) / (2.0 * std::max(0.05, static_cast<double>(q)));
    const double c = std::cos(w), a0 = 1.0 + alpha;
    b0 = static_cast<float>(alpha / a0);
    b1 = 0.0f;
    b2 = static_cast<float>(-alpha / a0);
    a1 = static_cast<float>(-2.0 * c / a0);
    a2 = static_cast<float>((1.0 - alpha) / a0);
}

float Biquad::Process(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must be moved on before the newer one overwrites it, for the inputs and the
    // outputs alike.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// Works in place and carries on from the history of the previous call, so a second buffer run
// through the same object is treated as a continuation.
void Biquad::Run(Buffer& b) {
    for (float& s : b) s = Process(s);
}

void ExpDecay(Buffer& b, float tau) {
    if (!(tau > 0.0f)) return;
    // This per-sample factor brings the level to 1/e, about 0.37, after tau seconds.
    const double k = std::exp(-1.0 / (static_cast<double>(tau) * cRate));
    double g = 1.0;
    for (float& s : b) {
        s = static_cast<float>(s * g);
        g *= k;
    }
}

void Fade(Buffer& b, float in, float out) {
    const size_t n = b.size();
    // Each ramp is capped at the buffer length; if the two overlap, their gains multiply. A
    // zero-length ramp skips its loop, so nothing is divided by zero.
    const size_t fi = std::min(n, Frames(in));
    const size_t fo = std::min(n, Frames(out));
    for (size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(fi);
    // Counts back from the end, so the very last sample becomes exactly 0 and the sound stops
    // without a click.
    for (size_t i = 0; i < fo; ++i) b[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

void AddAt(Buffer& into, const Buffer& src, float atSeconds, float gain) {
    const size_t start = Frames(atSeconds);
    // The target only ever grows, with silence filling any gap before the new part. A negative
    // start time counts as 0.
    if (into.size() < start + src.size()) into.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) into[start + i] += src[i] * gain;
}

void AddWrapped(Buffer& loop, const Buffer& src, float atSeconds, float gain) {
    // An empty loop would make the modulo below divide by zero.
    if (loop.empty()) return;
    size_t at = Frames(atSeconds) % loop.size();
    for (size_t i = 0; i < src.size();) {
        // Copies in runs up to the loop's end, then goes on from its start. With a loop of 10
        // samples, a 5-sample source placed at 8 fills 8 and 9, then 0 to 2. A source longer than
        // the loop goes round again.
        const size_t run = std::min(src.size() - i, loop.size() - at);
        for (size_t k = 0; k < run; ++k) loop[at + k] += src[i + k] * gain;
        i += run;
        at = 0;
    }
}

void SoftClip(Buffer& b, float drive) {
    const float d = std::max(0.01f, drive);
    // Dividing by the drive keeps quiet samples almost unchanged while loud ones bend towards a
    // ceiling of 1/d, about 0.83 for a drive of 1.2.
    for (float& s : b) s = std::tanh(s * d) / d;
}

float Peak(const Buffer& b) {
    float p = 0.0f;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

// Adds onto what is already in the buffer, so partials can be stacked. A partial above 0.45 of the
// sample rate is left out rather than folding back as a false lower tone.
void AddDampedSine(Buffer& b, double hz, double amp, double tau) {
    if (b.empty() || !(tau > 0.0) || !(hz > 0.0) || hz > cRate * 0.45) return;
    // y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2] is exactly r^n sin(w n).
    const double w = cTwoPi * hz / cRate;
    const double r = std::exp(-1.0 / (tau * cRate));
    const double c1 = 2.0 * r * std::cos(w), c2 = r * r;
    // These are the values for n = 0 and n = 1. Sample 0 is zero, so the loop starts at index 1.
    double y2 = 0.0, y1 = amp * r * std::sin(w);
    for (size_t i = 1; i < b.size(); ++i) {
        b[i] += static_cast<float>(y1);
        const double y = c1 * y1 - c2 * y2;
        y2 = y1;
        y1 = y;
        // Both values must be tiny, because a single one may just be the wave crossing zero.
        if (std::fabs(y1) < 1e-6 && std::fabs(y2) < 1e-6) break;  // died away
    }
}

Buffer Pluck(float hz, float seconds, float brightness) {
    Buffer out(Frames(seconds), 0.0f);
    for (int k = 1; k <= 6; ++k) {
        // Upper partials are quieter and die sooner: a string losing its edge.
        const double amp = std::pow(0.35 + 0.4 * brightness, k - 1) / k;
        // As a share of the length, the decay time is 0.45 for the first partial, 0.25 for the
        // second and 0.09 for the sixth.
        const double tau = seconds * 0.45 / (1.0 + 0.8 * (k - 1));
        AddDampedSine(out, static_cast<double>(hz) * k, amp, tau);
    }
    // Fading comes before the peak is measured, so the scaling matches the sound as delivered.
    Fade(out, 0.004f, 0.02f);
    const float p = Peak(out);
    if (p > 0.0f) eng::Synth::Gain(out, 1.0f / p);
    return out;
}

Buffer Chime(float hz, float seconds) {
    Buffer out(Frames(seconds), 0.0f);
    // Partial ratios and levels of a small struck bell, softened.
    const double ratio[] = {1.0, 2.0, 2.76, 4.07};
    const double level[] = {1.0, 0.45, 0.25, 0.12};
    // The decay share drops from 0.35 to 0.17 of the length, so the higher partials ring out first
    // and the fundamental remains.
    for (int k = 0; k < 4; ++k) AddDampedSine(out, hz * ratio[k], level[k], seconds * (0.35 - 0.06 * k));
    Fade(out, 0.003f, 0.03f);
    const float p = Peak(out);
    if (p > 0.0f) eng::Synth::Gain(out, 1.0f / p);
    return out;
}

Buffer Pad(float hz, float seconds, float attack, float release) {
    Buffer out(Frames(seconds), 0.0f);
    // Slight detuning makes the three voices beat slowly: at 440 Hz they lie about 1.3 and 1.8 Hz
    // from the middle one.
    const double detune[] = {0.997, 1.0, 1.004};
    for (double d : detune) {
        const float step = static_cast<float>(hz * d / cRate);
        float phase = 0.0f;
        for (float& s : out) {
            // Runs from -1 at phase 0 up to 1 at 0.5 and back; the third keeps the sum of the
            // voices within full scale.
            s += (phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase) / 3.0f;  // triangle
            phase += step;
            if (phase >= 1.0f) phase -= 1.0f;
        }
    }
    // The cutoff follows the pitch, 600 Hz for a 200 Hz note, until it stops at 2000 Hz.
    Biquad lp = Biquad::LowPass(std::min(2000.0f, hz * 3.0f), 0.6f);
    lp.Run(out);
    eng::Synth::Envelope env{.attack = attack, .decay = 0.3f, .sustain = 0.8f, .release = release};
    eng::Synth::ApplyEnvelope(out, env, cRate);
    return out;
}

Buffer Bass(float hz, float seconds) {
    Buffer out(Frames(seconds), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / cRate;
        const double v = std::sin(cTwoPi * hz * t) + 0.25 * std::sin(cTwoPi * 2.0 * hz * t);
        // At the end of the note the decay has only reached about 0.14, so the closing fade is
        // needed to bring it to zero.
        out[i] = static_cast<float>(v * std::exp(-t / (seconds * 0.5)));
    }
    Fade(out, 0.006f, 0.05f);
    const float p = Peak(out);
    if (p > 0.0f) eng::Synth::Gain(out, 1.0f / p);
    return out;
}

Buffer Blip(float fromHz, float toHz, float seconds) {
    Buffer out(Frames(seconds), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t01 = static_cast<double>(i) / std::max<size_t>(1, out.size());
        const double f = Glide(std::max(1.0f, fromHz), std::max(1.0f, toHz), t01);
        // A touch of the octave above makes it read as a tone rather than a test signal.
        out[i] = static_cast<float>(std::sin(cTwoPi * phase) + 0.2 * std::sin(2.0 * cTwoPi * phase));
        // Phase is accumulated because the frequency changes; computing it as frequency times time
        // would bend the pitch wrongly.
        phase += f / cRate;
    }
    ExpDecay(out, seconds * 0.5f);
    // Sounds shorter than 0.1 s get a fade of 30% of their length, so a 0.05 s blip keeps most of
    // its body.
    Fade(out, 0.004f, std::min(0.03f, seconds * 0.3f));
    const float p = Peak(out);
    if (p > 0.0f) eng::Synth::Gain(out, 1.0f / p);
    return out;
}

Buffer Thump(float fromHz, float toHz, float seconds) {
    Buffer out(Frames(seconds), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / cRate;
        // The pitch falls during the first 40% of the length and then holds: 120 to 48 Hz over
        // 0.35 s arrives after 0.14 s.
        const double f =
            Glide(std::max(1.0f, fromHz), std::max(1.0f, toHz), std::min(1.0, t / (seconds * 0.4)));
        out[i] = static_cast<float>(std::sin(cTwoPi * phase) * std::exp(-t / (seconds * 0.3)));
        phase += f / cRate;
    }
    Fade(out, 0.002f, 0.02f);
    return out;
}

Buffer Voice(float fromHz, float toHz, float seconds, float formant1, float formant2, uint32_t seed) {
    const size_t n = Frames(seconds);
    Buffer source(n, 0.0f);
    Buffer breath = eng::Synth::WhiteNoise(seconds, seed, cRate, 1.0f);
    // Matches the noise length to n, since the loop below indexes both buffers together.
    breath.resize(n, 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t01 = static_cast<double>(i) / std::max<size_t>(1, n);
        // A little waver so the voice is not a machine.
        const double wobble = 1.0 + 0.015 * std::sin(cTwoPi * 5.5 * t01 * seconds);
        const double f = Glide(std::max(1.0f, fromHz), std::max(1.0f, toHz), t01) * wobble;
        // A softened saw (glottal pulses) plus breath.
        const double saw = 2.0 * phase - 1.0;
        source[i] = static_cast<float>(0.6 * saw + 0.25 * breath[i]);
        phase += f / cRate;
        // Keeps the phase in 0 to 1, the range the saw formula relies on.
        phase -= std::floor(phase);
    }
    // The two formant filters work side by side on copies of the same source; chaining them would
    // leave little of either resonance.
    Buffer a = source, b = source;
    Biquad f1 = Biquad::BandPass(formant1, 4.0f);
    Biquad f2 = Biquad::BandPass(formant2, 5.0f);
    f1.Run(a);
    f2.Run(b);
    Buffer out(n, 0.0f);
    for (size_t i = 0; i < n; ++i) out[i] = a[i] + 0.6f * b[i];
    Biquad soft = Biquad::LowPass(2800.0f, 0.7f);
    soft.Run(out);
    eng::Synth::Envelope env{
        .attack = 0.03f, .decay = seconds * 0.3f, .sustain = 0.7f, .release = seconds * 0.45f};
    eng::Synth::ApplyEnvelope(out, env, cRate);
    const float p = Peak(out);
    if (p > 0.0f) eng::Synth::Gain(out, 1.0f / p);
    return out;
}

Buffer Splash(float seconds, float brightHz, uint32_t seed) {
    const size_t n = Frames(seconds);
    Buffer noise = eng::Synth::WhiteNoise(seconds, seed, cRate, 1.0f);
    noise.resize(n, 0.0f);
    Buffer out(n, 0.0f);
    // Re-tune the band every few milliseconds as the spray falls: a bright hiss turning to a wash.
    const size_t block = 64;
    Biquad band = Biquad::BandPass(brightHz, 0.8f);
    for (size_t start = 0; start < n; start += block) {
        const double t01 = static_cast<double>(start) / std::max<size_t>(1, n);
        // The centre slides towards 30% of its start, from 2600 Hz to nearly 780 Hz. The same
        // filter object serves each block, so its history joins the blocks smoothly.
        band.TuneBandPass(static_cast<float>(Glide(brightHz, brightHz * 0.3, t01)), 0.8f);
        // The limit of n covers a last block shorter than 64 samples.
        for (size_t i = start; i < std::min(n, start + block); ++i) out[i] = band.Process(noise[i]);
    }
    Biquad lp = Biquad::LowPass(brightHz * 1.5f, 0.7f);
    lp.Run(out);
    eng::Synth::Envelope env{
        .attack = 0.01f, .decay = seconds * 0.25f, .sustain = 0.4f, .release = seconds * 0.6f};
    eng::Synth::ApplyEnvelope(out, env, cRate);
    const float p = Peak(out);
    if (p > 0.0f) eng::Synth::Gain(out, 1.0f / p);
    return out;
}

Buffer Whoosh(float fromHz, float toHz, float seconds, uint32_t seed) {
    const size_t n = Frames(seconds);
    Buffer noise = eng::Synth::PinkNoise(seconds, seed, cRate, 1.0f);
    noise.resize(n, 0.0f);
    Buffer out(n, 0.0f);
    const size_t block = 64;
    Biquad band = Biquad::BandPass(fromHz, 1.2f);
    for (size_t start = 0; start < n; start += block) {
        const double t01 = static_cast<double>(start) / std::max<size_t>(1, n);
        // Unlike Splash, the caller sets both ends, so the sweep can rise or fall.
        band.TuneBandPass(static_cast<float>(Glide(fromHz, toHz, t01)), 1.2f);
        for (size_t i = start; i < std::min(n, start + block); ++i) out[i] = band.Process(noise[i]);
    }
    // Attack, decay and release add up to the whole length, so the swell scales with the sound and
    // has no long steady middle.
    eng::Synth::Envelope env{
        .attack = seconds * 0.35f, .decay = seconds * 0.2f, .sustain = 0.6f, .release = seconds * 0.45f};
    eng::Synth::ApplyEnvelope(out, env, cRate);
    const float p = Peak(out);
    if (p > 0.0f) eng::Synth::Gain(out, 1.0f / p);
    return out;
}

}  // namespace sound
