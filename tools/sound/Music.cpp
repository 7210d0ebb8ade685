// The two music loops, composed from a chord progression, a seeded motif and a few instruments.
// Notes that ring past the loop's end wrap onto its start, so each loop repeats without a seam.
#include <array>

#include "tools/sound/Effects.h"

namespace sound_tool {

using namespace synth;

namespace {

constexpr int kRate = 44100;

// chords, scale and barsPerChord must not be empty or zero: Compose divides by their sizes or
// indexes into them. For a clean repeat, bars should cover whole passes of the progression.
struct Song {
    float bpm;
    int bars;
    std::vector<std::array<float, 3>> chords; // one triad (MIDI notes) per chord
    int barsPerChord;
    std::vector<float> scale; // melody notes to choose from
    std::uint32_t seed;
    // Also selects the busier bass and arpeggio and the Lead melody, not just the percussion.
    bool drums;
};

// A stereo loop of fixed length that notes are summed into; levels are settled only when it is
// read out, so notes may add up past 1.
class Track {
  public:
    Track(float seconds) : n_((std::size_t)(seconds * kRate)), l_(n_, 0), r_(n_, 0) {}

    // Adds a mono note at `start` seconds with a pan of -1 (left) .. 1 (right); wraps at the end.
    template <class F> void Note(float start, float length, float pan, float gain, F&& voice) {
        const std::size_t at = (std::size_t)(start * kRate);
        const std::size_t len = (std::size_t)(length * kRate);
        // Equal-power pan: the squares of gl and gr add up to gain squared. Centre gives each side
        // about 0.707 of gain; a pan outside -1..1 would take the root of a negative number.
        const float gl = gain * std::sqrt(0.5f * (1 - pan)), gr = gain * std::sqrt(0.5f * (1 + pan));
        for (std::size_t i = 0; i < len; ++i) {
            // Voices carry oscillator and filter state, so each must be called once per sample, in
            // order from t = 0.
            const float v = voice((float)i / kRate);
            const std::size_t k = (at + i) % n_;
            l_[k] += v * gl;
            r_[k] += v * gr;
        }
    }

    // Scales to the RMS target over both channels, unless that would push the peak over the limit.
    // With RMS 0.2, peak 1.6, target 0.1 and limit 0.7, the gain 0.5 would peak at 0.8, so it
    // drops to 0.4375. Silence keeps gain 1 and never divides by zero.
    Buffer Interleaved(float rmsTarget, float peakLimit) const {
        double sum = 0;
        float peak = 0;
        for (std::size_t i = 0; i < n_; ++i) {
            sum += (double)l_[i] * l_[i] + (double)r_[i] * r_[i];
            peak = std::max({peak, std::fabs(l_[i]), std::fabs(r_[i])});
        }
        const float rms = (float)std::sqrt(sum / (2.0 * (double)n_));
        float g = rms > 0 ? rmsTarget / rms : 1;
        if (peak * g > peakLimit) g = peakLimit / peak;
        Buffer out(n_ * 2);
        for (std::size_t i = 0; i < n_; ++i) {
            out[2 * i] = l_[i] * g;
            out[2 * i + 1] = r_[i] * g;
        }
        return out;
    }

  private:
    // Must stay declared before l_ and r_, whose initialisers read it.
    std::size_t n_;
    Buffer l_, r_;
};

// Instruments: each returns the sample at time t into the note.
auto Pad(float hz, float length) {
    // Three slightly detuned saws beat against each other: at 440 Hz the others run at 442.2 and
    // 438.68. Each call to Pad returns a voice with its own state, so use one per note.
    return [hz, length, a = Phase{}, b = Phase{}, c = Phase{}, lp = LowPass{}](float t) mutable {
        const float x = Osc(Wave::Saw, a.Step(hz, kRate)) + Osc(Wave::Saw, b.Step(hz * 1.005f, kRate)) +
                        Osc(Wave::Saw, c.Step(hz * 0.997f, kRate));
        // Compose makes pads 0.8 s longer than their chord, so this release overlaps the next
        // chord's attack, and the last one fades out over the loop's start.
        const float env = std::min({1.0f, t / 0.6f, (length - t) / 0.8f});
        return lp.Step(x, 900 + 300 * std::sin(kTau * 0.25f * t), kRate) * std::max(env, 0.0f) * 0.33f;
    };
}
auto Pluck(float hz, Wave w, float decay, float cutoff) {
    return [=, p = Phase{}, lp = LowPass{}](float t) mutable {
        return lp.Step(Osc(w, p.Step(hz, kRate)), cutoff, kRate) * AD(t, 0.004f, 0, decay);
    };
}
auto Bass(float hz, float length) {
    return [=, p = Phase{}, lp = LowPass{}](float t) mutable {
        const float env = AD(t, 0.005f, length * 0.6f, 0.08f);
        return lp.Step(Osc(Wave::Saw, p.Step(hz, kRate)) + 0.5f * std::sin(kTau * hz * 0.5f * t), 420,
                       kRate) *
               env;
    };
}
auto Lead(float hz, float length) {
    return [=, p = Phase{}, lp = LowPass{}](float t) mutable {
        // Vibrato of 0.6% fades in over 0.2 s. The pitch moves, so phase is accumulated; computing
        // it as hz * vib * t would make the swing grow with t.
        const float vib = 1 + 0.006f * std::sin(kTau * 5.5f * t) * std::min(1.0f, t / 0.2f);
        const float env = std::min(1.0f, t / 0.02f) * std::max(0.0f, std::min(1.0f, (length - t) / 0.08f));
        return lp.Step(Osc(Wave::Square, p.Step(hz * vib, kRate)), 2200, kRate) * env * 0.5f;
    };
}
auto Kick() {
    return [p = Phase{}](float t) mutable {
        // Pitch drops from 155 Hz towards 45 Hz, reaching about 85 Hz after 0.03 s.
        const float hz = 45 + 110 * std::exp(-t / 0.03f);
        return std::sin(kTau * p.Step(hz, kRate)) * AD(t, 0.001f, 0.02f, 0.12f);
    };
}
auto Snare(std::uint32_t seed) {
    return [n = Noise(seed), f = Svf{}, p = Phase{}](float t) mutable {
        return (f.Band(n.Bi(), 1800, 0.9f, kRate) * 1.4f + 0.4f * std::sin(kTau * p.Step(190, kRate))) *
               AD(t, 0.001f, 0, 0.07f);
    };
}
auto Hat(std::uint32_t seed) {
    return [n = Noise(seed), f = Svf{}](float t) mutable {
        return f.Band(n.Bi(), 7000, 1.5f, kRate) * AD(t, 0.0005f, 0, 0.025f);
    };
}

Buffer Compose(const Song& s, float rmsTarget) {
    const float beat = 60.0f / s.bpm;
    const float bar = 4 * beat;
    const float seconds = s.bars * bar;
    Track tr(seconds);
    Noise rng(s.seed);

    // A two-bar motif of eighth notes (-1 is a rest), varied on its repeats.
    std::vector<int> motif(16);
    // A rest uses one random draw and a note two, so changing the rest chance also changes the
    // notes that follow.
    for (int& m : motif)
        m = rng.Uni() < 0.35f ? -1 : rng.Below((int)s.scale.size());

    for (int b = 0; b < s.bars; ++b) {
        // With two bars per chord and four chords, bars 0 and 1 use chord 0, and bar 8 starts
        // over.
        const auto& chord = s.chords[(std::size_t)((b / s.barsPerChord) % (int)s.chords.size())];
        const float t0 = (float)b * bar;
        // pad on every chord change
        if (b % s.barsPerChord == 0)
            for (int k = 0; k < 3; ++k)
                tr.Note(t0, bar * (float)s.barsPerChord + 0.8f, (float)(k - 1) * 0.5f, 0.22f,
                        Pad(MidiHz(chord[(std::size_t)k]), bar * (float)s.barsPerChord + 0.8f));
        // bass
        if (s.drums) {
            for (int e = 0; e < 8; ++e) {
                // Two octaves below the root, with every fourth eighth an octave higher: root 62
                // plays 38, 38, 38, 50.
                const float note = chord[0] - 24 + ((e % 4 == 3) ? 12.0f : 0.0f);
                tr.Note(t0 + (float)e * beat / 2, beat / 2, 0, 0.35f, Bass(MidiHz(note), beat / 2));
            }
        } else {
            tr.Note(t0, bar, 0, 0.35f, Bass(MidiHz(chord[0] - 24), bar));
        }
        // arpeggio of the chord tones
        const int steps = s.drums ? 16 : 8;
        const float step = bar / (float)steps;
        for (int e = 0; e < steps; ++e) {
            // Climbs the triad, then repeats it an octave up: 57, 60, 64 gives 57 60 64 69 72 76
            // before starting again.
            const float note = chord[(std::size_t)(e % 3)] + ((e / 3) % 2 ? 12.0f : 0.0f);
            tr.Note(t0 + (float)e * step, 0.5f, (e % 2) ? 0.4f : -0.4f, s.drums ? 0.10f : 0.16f,
                    Pluck(MidiHz(note), Wave::Triangle, s.drums ? 0.08f : 0.25f, 2500));
        }
        // melody from the motif; every other pass moves some notes up the scale
        for (int e = 0; e < 8; ++e) {
            // Even bars play the first half of the motif, odd bars the second. Rests must be
            // skipped before idx is used as an index.
            const int m = motif[(std::size_t)((b % 2) * 8 + e)];
            if (m < 0) continue;
            int idx = m;
            // Applies in bars 2, 3, 6, 7 and so on, to eighths 0, 3 and 6. Index 1 becomes 3; the
            // clamp keeps the top notes inside the scale.
            if ((b / 2) % 2 == 1 && e % 3 == 0) idx = std::min(idx + 2, (int)s.scale.size() - 1);
            const float hz = MidiHz(s.scale[(std::size_t)idx]);
            if (s.drums)
                tr.Note(t0 + (float)e * beat / 2, beat / 2 * 0.9f, 0.15f, 0.14f, Lead(hz, beat / 2 * 0.9f));
            else
                tr.Note(t0 + (float)e * beat / 2, 1.2f, 0.2f, 0.12f, Pluck(hz, Wave::Sine, 0.5f, 6000));
        }
        // drums
        if (s.drums) {
            for (int q = 0; q < 4; ++q) {
                tr.Note(t0 + (float)q * beat, 0.3f, 0, 0.55f, Kick());
                // Snare on beats 2 and 4, each hit with its own seed so the noise differs from hit
                // to hit yet renders the same each run.
                if (q % 2 == 1)
                    tr.Note(t0 + (float)q * beat, 0.25f, 0.1f, 0.3f,
                            Snare(s.seed + (std::uint32_t)(b * 4 + q)));
            }
            for (int e = 0; e < 8; ++e)
                tr.Note(t0 + (float)e * beat / 2, 0.08f, -0.3f, e % 2 ? 0.12f : 0.18f,
                        Hat(s.seed * 3 + (std::uint32_t)(b * 8 + e)));
        }
    }
    return tr.Interleaved(rmsTarget, 0.7f);
}

} // namespace

std::vector<Rendered> MusicLoops() {
    Song menu{
        84, 8,    {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}, 2, {69, 72, 74, 76, 79, 81, 84},
        7,  false};
    // 16 bars take the four chords round twice, about 29 s; the menu's 8 bars take them round
    // once, about 23 s.
    Song run{132, 16,  {{62, 65, 69}, {58, 62, 65}, {65, 69, 72}, {60, 64, 67}}, 2, {74, 77, 79, 81, 84, 86},
             13,  true};
    return {
        // A bed under the effects: the game plays it at 0.2 (menu) and 0.4 (run).
        Rendered{"Audio/Music/MenuLoop", Compose(menu, 0.1f), kRate, 2, true},
        Rendered{"Audio/Music/RunLoop", Compose(run, 0.055f), kRate, 2, true},
    };
}

} // namespace sound_tool
