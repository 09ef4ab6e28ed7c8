// Every sound of the pack, synthesised: short soft effects, spoken cheers and a
// gentle looping tune. Loudness is levelled by RMS over the audible part.
#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "gfx.h"
#include "jobs.h"
#include "manifest.h"

namespace ag {
namespace {

// The generators fill mono float buffers at this rate and speech is resampled to it, so both
// writers can be handed the same rate.
constexpr int kRate = 44100;
using Buf = std::vector<float>;

// Small deterministic noise source so every build gives the same sounds.
struct Rng {
    // Xorshift state. Zero maps to zero, so a zero seed would give a constant -1 instead of noise;
    // seeds must be nonzero.
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 24 bits fit a float exactly: 0 gives -1 and 0xffffff gives just under 1, so the
        // range is [-1, 1).
        return (s & 0xffffff) / float(0x800000) - 1.0f;
    }
};

// Equal temperament around note 69 at 440 Hz. Twelve steps double the pitch, so 81 gives 880 Hz.
double midiHz(double n) {
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

// Levels a sound to a common RMS (measured where it is audible), with a peak cap.
void level(Buf& b, double targetDb = -17.0) {
    double peak = 0;
    for (float v : b) peak = std::max(peak, (double)std::fabs(v));
    // A silent or empty buffer is left as it is, because the gain below would divide by a zero
    // RMS.
    if (peak <= 0) return;
    // Samples under 3 % of the peak are not counted, so padding and long decay tails do not pull
    // the measured loudness down.
    double gate = peak * 0.03, sum = 0;
    size_t n = 0;
    for (float v : b)
        if (std::fabs(v) > gate) {
            sum += v * v;
            ++n;
        }
    double rms = std::sqrt(sum / std::max<size_t>(n, 1));
    double g = std::pow(10.0, targetDb / 20.0) / rms;
    // The cap can win over the target. With peak 1.0 and RMS 0.1 the target asks for a gain of
    // about 1.41, but 0.89 is used and the sound stays quieter than -17 dB.
    g = std::min(g, 0.89 / peak);  // keep 1 dB of headroom
    for (float& v : b) v = float(v * g);
}

// Linear ramps bring the first and last samples to zero, so playback starts and stops without a
// tick. At 44100 Hz the defaults cover 132 and 882 samples; in a shorter buffer the loops stop at
// its size and the ramps overlap.
void fadeEdges(Buf& b, int rate, double in = 0.003, double out = 0.02) {
    int ni = int(in * rate), no = int(out * rate);
    for (int i = 0; i < ni && i < (int)b.size(); ++i) b[i] *= float(i) / ni;
    for (int i = 0; i < no && i < (int)b.size(); ++i) b[b.size() - 1 - i] *= float(i) / no;
}

std::vector<int16_t> pcm16(const Buf& b) {
    std::vector<int16_t> s(b.size());
    // Clamping comes before scaling, since a value beyond 1.0 would not fit in 16 bits. Full scale
    // maps to 32767 and -32767.
    for (size_t i = 0; i < b.size(); ++i)
        s[i] = (int16_t)std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767);
    return s;
}

// Writes a 44-byte header and then mono 16-bit samples. The numbers go out in the host's byte
// order, and WAV fields are little-endian, so this relies on a little-endian host.
void writeWav(const std::string& path, const Buf& b, int rate) {
    mkdirsFor(path);
    auto s = pcm16(b);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t data = uint32_t(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size does not count its own first 8 bytes: 44 - 8 = 36, plus the samples.
    u32(36 + data);
    std::fwrite("WAVE", 1, 4, f);
    std::fwrite("fmt ", 1, 4, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one channel at two bytes a sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data);
    std::fwrite(s.data(), 2, s.size(), f);
    std::fclose(f);
}

void writeMp3(const std::string& path, const Buf& b, int rate, int kbps) {
    mkdirsFor(path);
    auto s = pcm16(b);
    lame_global_flags* l = lame_init();
    lame_set_in_samplerate(l, rate);
    // Pinned to the input rate, because LAME may otherwise pick a lower output rate to suit the
    // bitrate.
    lame_set_out_samplerate(l, rate);
    lame_set_num_channels(l, 1);
    lame_set_mode(l, MONO);
    lame_set_brate(l, kbps);
    lame_set_quality(l, 5);
    lame_set_bWriteVbrTag(l, 0);
    if (lame_init_params(l) < 0) throw std::runtime_error("lame init failed");
    // 1.25 bytes a sample plus 7200 is LAME's worst case for an encode call; the rest is room for
    // the flush.
    std::vector<unsigned char> out(s.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(l, s.data(), s.data(), (int)s.size(), out.data(), (int)out.size());
    int m = lame_encode_flush(l, out.data() + n, (int)out.size() - n);
    // Closed before the result codes are tested, so a failed encode still releases the encoder.
    lame_close(l);
    if (n < 0 || m < 0) throw std::runtime_error("lame encode failed for " + path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fwrite(out.data(), 1, size_t(n + m), f);
    std::fclose(f);
}

Buf click() {
    // A soft wooden "pop": a falling sine with a very short body.
    Buf b(int(0.09 * kRate));
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double f = 520 + 700 * std::exp(-t * 60);
        // The pitch falls from 1220 Hz towards 520 Hz, so phase is summed step by step. Computing
        // sin(2 * pi * f * t) from the changing f would bend the pitch wrongly.
        ph += 2 * M_PI * f / kRate;
        b[i] = float(std::sin(ph) * std::exp(-t * 45) * (1 - std::exp(-t * 3000)));
    }
    return b;
}

// Adds a struck note into the buffer without clearing it, so notes may overlap. A note that runs
// past the end is cut there, and one that starts past it adds nothing. The start must not be
// negative.
void bell(Buf& b, double start, double hz, double amp, double decay) {
    int s0 = int(start * kRate);
    for (int i = 0; s0 + i < (int)b.size(); ++i) {
        double t = double(i) / kRate;
        double env = std::exp(-t * decay) * (1 - std::exp(-t * 800));
        // The envelope is also near zero during the attack, at i = 0 exactly so; the time test
        // stops the loop from ending before the note has begun.
        if (env < 1e-4 && t > 0.05) break;
        double v = std::sin(2 * M_PI * hz * t) +
                   0.35 * std::sin(2 * M_PI * hz * 2.01 * t) * std::exp(-t * decay);
        b[s0 + i] += float(amp * env * v);
    }
}

// Nine bells about 50 ms apart, each softer than the last. The seed picks the notes and the small
// timing shifts, so each seed is a fixed variant.
Buf sparkle(uint32_t seed) {
    Buf b(int(1.0 * kRate));
    Rng r(seed);
    const double notes[] = {84, 88, 91, 96, 93, 98, 100, 103};
    for (int k = 0; k < 9; ++k) {
        // The product can reach exactly 8 when the noise is -1; the remainder wraps that to index
        // 0. A value of 0.6 gives 4.8, so index 4.
        double n = notes[(int)std::fabs(r.next() * 8) % 8];
        bell(b, 0.05 * k + 0.01 * std::fabs(r.next()), midiHz(n), 0.5 - 0.03 * k, 9);
    }
    fadeEdges(b, kRate);
    return b;
}

Buf brush() {
    // Band-passed noise sweeping up then down: a hair-brush swish.
    Buf b(int(0.55 * kRate));
    Rng r(7);
    double lp1 = 0, lp2 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / b.size();
        double fc = 1800 + 2600 * std::sin(M_PI * t);
        // One-pole low-pass coefficient for the cutoff fc, which climbs from 1800 to 4400 Hz at
        // the middle and falls back.
        double a = 1 - std::exp(-2 * M_PI * fc / kRate);
        double x = r.next();
        lp1 += a * (x - lp1);
        // A second, slower low-pass follows the first; subtracting it below removes the low end
        // and leaves a band.
        lp2 += a * 0.35 * (lp1 - lp2);
        // Starts at zero and closes to almost zero, which is why no edge fade is applied here.
        double env = std::pow(std::sin(M_PI * t), 1.6);
        b[i] = float((lp1 - lp2) * env);
    }
    return b;
}

Buf bloop(double f0, double f1, double len) {
    Buf b(int(len * kRate));
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate, u = t / len;
        // A geometric glide that arrives at f1 after 62.5 % of the length and then holds. From 520
        // to 980 Hz it passes about 714 Hz halfway through the glide.
        double f = f0 * std::pow(f1 / f0, std::min(1.0, u * 1.6));
        ph += 2 * M_PI * f / kRate;
        double env = std::sin(M_PI * std::min(1.0, u * 6) / 2) * std::exp(-u * 4);
        b[i] = float(env * (std::sin(ph) + 0.2 * std::sin(2 * ph)));
    }
    fadeEdges(b, kRate);
    return b;
}

Buf tap() {
    Buf b(int(0.3 * kRate));
    bell(b, 0, midiHz(81), 0.6, 14);
    bell(b, 0.06, midiHz(88), 0.5, 12);
    fadeEdges(b, kRate);
    return b;
}

// espeak-ng keeps global state, so voices are made one at a time.
std::mutex gSpeech;
// Where the callback puts samples: a local buffer of speak() while it synthesises, otherwise null.
// Guarded by gSpeech.
Buf* gSpeechOut = nullptr;
// The engine delivers audio in chunks, so each is appended. Returning 0 asks it to go on.
int speechCb(short* wav, int n, espeak_EVENT*) {
    if (wav && gSpeechOut)
        for (int i = 0; i < n; ++i) gSpeechOut->push_back(wav[i] / 32768.0f);
    return 0;
}

Buf speak(const std::string& words, int pitch) {
    std::lock_guard<std::mutex> lock(gSpeech);
    // espeak_Initialize returns the engine's sample rate; the static keeps it for the resampling
    // in later calls.
    static int rate = 0;
    if (!rate) {
        rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (rate <= 0) throw std::runtime_error("espeak-ng could not start");
        espeak_SetSynthCallback(speechCb);
    }
    if (espeak_SetVoiceByName("en+f4") != EE_OK) espeak_SetVoiceByName("en");
    espeak_SetParameter(espeakPITCH, pitch, 0);
    espeak_SetParameter(espeakRANGE, 90, 0);
    espeak_SetParameter(espeakRATE, 150, 0);
    Buf raw;
    gSpeechOut = &raw;
    espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    // Waits until the audio has been delivered, so that raw is complete and the pointer can be
    // cleared before raw goes away.
    espeak_Synchronize();
    gSpeechOut = nullptr;
    // Trim silence and bring to the pack's rate.
    size_t a = 0, z = raw.size();
    while (a < z && std::fabs(raw[a]) < 0.01f) ++a;
    while (z > a && std::fabs(raw[z - 1]) < 0.01f) --z;
    Buf out;
    // Source samples per output sample, for linear interpolation. An engine rate of 22050 gives
    // 0.5, so one output in two falls midway between neighbours. The loop test keeps raw[i + 1]
    // inside the trimmed part, and silent speech yields no samples.
    double step = double(rate) / kRate;
    for (double p = a; p + 1 < z; p += step) {
        size_t i = size_t(p);
        double f = p - i;
        out.push_back(float(raw[i] * (1 - f) + raw[i + 1] * f));
    }
    // A touch of sparkle behind the voice keeps it cheerful.
    out.resize(out.size() + kRate / 10, 0.0f);
    // The resize has just added 0.1 s of silence, so the 40 ms fade-out falls within it and only
    // the fade-in touches the voice.
    fadeEdges(out, kRate, 0.005, 0.04);
    return out;
}

// The tune: C-Am-F-G pads, a soft bass and a music-box melody, 64 beats at
// 128 bpm = 30 s. The release tail is folded back onto the start so the loop is seamless.
Buf tune() {
    const double bpm = 128, beat = 60.0 / bpm;
    const int beats = 64;
    const size_t len = size_t(beats * beat * kRate);
    // Three spare seconds hold what rings past the loop point; the last notes end little more than
    // a second after it.
    Buf b(len + 3 * kRate, 0.0f);
    auto note = [&](double start, double dur, double midi, double amp, int timbre) {
        double hz = midiHz(midi);
        // A note sounds for 1.2 s beyond its duration. A pad needs that for its release, while a
        // pluck decays from its start and uses dur only to set where it is cut.
        int s0 = int(start * kRate), n = int((dur + 1.2) * kRate);
        for (int i = 0; i < n && s0 + i < (int)b.size(); ++i) {
            double t = double(i) / kRate, env;
            if (timbre == 0) {  // pad: slow swell, slow release
                double at = std::min(1.0, t / 0.4);
                env = at * (t < dur ? 1.0 : std::exp(-(t - dur) * 4));
            } else {  // bell-like pluck
                env = (1 - std::exp(-t * 400)) * std::exp(-t * (timbre == 1 ? 3.0 : 5.0));
            }
            double ph = 2 * M_PI * hz * t, v;
            if (timbre == 0)
                v = std::sin(ph) + 0.18 * std::sin(2 * ph + 0.3) + 0.08 * std::sin(3 * ph);
            else
                v = std::sin(ph) + 0.25 * std::sin(2 * ph) * std::exp(-t * 6) +
                    0.1 * std::sin(4 * ph) * std::exp(-t * 10);
            b[s0 + i] += float(amp * env * v);
        }
    };
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {48, 45, 41, 43};
    for (int bar = 0; bar < 16; ++bar) {
        // Each chord lasts two bars, so the four fill eight bars and the cycle plays twice.
        int c = (bar / 2) % 4;
        double t0 = bar * 4 * beat;
        for (int k = 0; k < 3; ++k) note(t0, 4 * beat - 0.1, chords[c][k], 0.07, 0);
        note(t0, 2 * beat, roots[c], 0.16, 1);
        // Seven semitones up is the fifth, played on the second half of the bar.
        note(t0 + 2 * beat, 2 * beat, roots[c] + 7, 0.11, 1);
    }
    // Melody over eight bars, the second half a gentle variation.
    const double mel[2][32] = {{76, 0, 79, 0,  81, 79, 76, 0, 72, 0,  76, 0, 74, 72, 69, 0,
                                72, 0, 69, 72, 74, 0,  72, 0, 74, 76, 79, 0, 74, 0,  0,  0},
                               {79, 0, 81, 79, 76, 0, 74, 0, 76, 0, 72, 0, 69, 72, 76, 0,
                                77, 0, 76, 74, 72, 0, 69, 0, 71, 0, 74, 0, 72, 0,  0,  0}};
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 32; ++i) {
            double m = mel[half][i];
            // Zero marks a rest. Each entry is one beat, so index 5 of the second half starts at
            // beat 37.
            if (m <= 0) continue;
            note((half * 32 + i) * beat, beat, m, 0.13, 2);
        }
    // Sparse twinkles an octave up.
    for (int i = 3; i < beats; i += 8) note(i * beat + beat / 2, beat, 96 - (i % 3) * 5, 0.035, 2);
    // Sample len + k is added to sample k, as if the previous pass were still ringing. This must
    // come before the resize drops the tail.
    for (size_t i = len; i < b.size(); ++i) b[i - len] += b[i];
    b.resize(len);
    return b;
}

struct SoundSpec {
    const char* path;
    std::function<Buf()> make;
};

}  // namespace

// Queues the jobs without making any sound yet; synthesis, levelling and writing happen when a job
// runs. Captures are by value because the jobs outlive this call.
void addSoundJobs(Jobs& j) {
    auto add = [&](const char* path, std::function<Buf()> make, int rate = kRate, int kbps = 64) {
        std::string p = path;
        j.push_back({p, [p, make, rate, kbps](const std::string& out) {
                         Buf b = make();
                         level(b);
                         // The extension of the pack path, not of the output path, chooses the
                         // format. The bitrate has no effect on a WAV.
                         if (p.size() > 4 && p.compare(p.size() - 4, 4, ".wav") == 0)
                             writeWav(out, b, rate);
                         else
                             writeMp3(out, b, rate, kbps);
                     }});
    };
    add("btnclick.wav", click);
    add("sparkle.wav", [] { return sparkle(11); });
    add("sounds vanitoria/sparkle.mp3", [] { return sparkle(23); });
    add("hairbrush.mp3", brush);
    add("sounds vanitoria/general_button3.mp3", [] { return bloop(520, 980, 0.18); });
    add("sounds vanitoria/button_tap_new.mp3", tap);
    static const char* lines[9] = {"Wow!",       "Beautiful!", "So pretty!",
                                   "Amazing!",   "Lovely!",    "Gorgeous!",
                                   "Well done!", "Super!",     "You look great!"};
    for (int i = 0; i < 9; ++i) {
        static char names[9][40];
        std::snprintf(names[i], sizeof names[i], "sounds vanitoria/%d.mp3", i + 1);
        std::string words = lines[i];
        // Pitches cycle through 78, 82 and 86 so neighbouring cheers differ.
        int pitch = 78 + (i % 3) * 4;
        add(names[i], [words, pitch] { return speak(words, pitch); });
    }
    add(kMusicPath, tune, kRate, 96);
}

}  // namespace ag
