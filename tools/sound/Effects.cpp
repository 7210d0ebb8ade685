// Effect recipes. All at 22050 Hz mono; t is the time in seconds inside the effect.
#include "tools/sound/Effects.h"

#include <functional>

namespace sound_tool {

using namespace synth;

namespace {

constexpr int kRate = 22050;

// Calls f once per sample in rising order. The recipes rely on that, because their phases, filters
// and noise carry state from one sample to the next. The length is cut to whole samples: 0.5 s
// gives 11025.
Buffer Render(float seconds, const std::function<float(float t, int i)>& f) {
    const int n = (int)(seconds * kRate);
    Buffer b((std::size_t)n);
    for (int i = 0; i < n; ++i)
        b[(std::size_t)i] = f((float)i / kRate, i) * Edges(i, n, 16);
    return b;
}

// A downward-sweeping thump: the body of a step or a landing.
Buffer Thump(float seconds, float fromHz, float toHz, float sweep, float decay) {
    Phase ph;
    return Render(seconds, [=](float t, int) mutable {
        // The pitch falls exponentially towards toHz. From 190 to 120 Hz with a sweep of 0.01 it
        // is at about 146 Hz after 0.01 s. Stepping a phase keeps the wave unbroken while hz
        // changes.
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / sweep);
        return std::sin(kTau * ph.Step(hz, kRate)) * AD(t, 0.001f, 0, decay);
    });
}

// Band-passed noise with an envelope.
Buffer NoiseBurst(float seconds, std::uint32_t seed, float fromHz, float toHz, float q, float attack,
                  float hold, float decay) {
    Noise n(seed);
    Svf f;
    return Render(seconds, [=](float t, int) mutable {
        // The band's centre moves in a straight line: from 950 to 800 Hz it is at 875 Hz halfway
        // through.
        const float hz = fromHz + (toHz - fromHz) * std::min(1.0f, t / seconds);
        return f.Band(n.Bi(), hz, q, kRate) * AD(t, attack, hold, decay);
    });
}

enum class Surface { Wood, Stone, Lava, Snow, Beast };

// Layers one footstep from a thump and noise bursts. The buffer starts empty and grows with the
// layers, so the one that ends last sets the length. The seed fixes the noise, so the same surface
// and seed give the same step.
Buffer Step(Surface s, std::uint32_t seed) {
    Buffer b;
    Noise n(seed);
    switch (s) {
    case Surface::Wood: // hollow knock on planks
        Mix(b, Thump(0.12f, 190, 120, 0.01f, 0.03f), 0, 1.0f);
        Mix(b, NoiseBurst(0.05f, seed, 950, 800, 7, 0.0005f, 0, 0.012f), 0, 1.2f);
        break;
    case Surface::Stone: // hard, gritty
        Mix(b, Thump(0.10f, 120, 70, 0.008f, 0.02f), 0, 0.8f);
        Mix(b, NoiseBurst(0.06f, seed, 3200, 2400, 1.5f, 0.0005f, 0, 0.015f), 0, 0.9f);
        break;
    case Surface::Lava: // crunching volcanic gravel: a few grains
        Mix(b, Thump(0.10f, 100, 60, 0.01f, 0.025f), 0, 0.6f);
        // Each grain has its own seed, so they differ, and a random start within the first 0.04 s.
        for (int g = 0; g < 6; ++g)
            Mix(b, NoiseBurst(0.02f, seed + (std::uint32_t)g * 17, 1600, 1400, 3, 0.0005f, 0, 0.004f),
                (std::size_t)(n.Uni() * 0.04f * kRate), 0.9f);
        break;
    case Surface::Snow: { // soft squeak and crunch
        Noise grain(seed);
        LowPass lp;
        // Capturing by reference works here because Render is finished before grain and lp go out
        // of scope.
        Mix(b,
            Render(
                0.14f,
                [&](float t, int) { return lp.Step(grain.Bi(), 1400, kRate) * AD(t, 0.012f, 0.01f, 0.04f); }),
            0, 2.5f);
        for (int g = 0; g < 8; ++g)
            Mix(b, NoiseBurst(0.012f, seed + 31 * (std::uint32_t)g, 3500, 3000, 2, 0.0005f, 0, 0.003f),
                (std::size_t)(n.Uni() * 0.07f * kRate), 0.35f);
        break;
    }
    case Surface::Beast: // the heavy form: deep and long
        Mix(b, Thump(0.25f, 90, 42, 0.02f, 0.07f), 0, 1.0f);
        Mix(b, NoiseBurst(0.15f, seed, 500, 300, 1, 0.001f, 0, 0.04f), 0, 0.7f);
        break;
    }
    return b;
}

// Two steps of a running cadence, looping without a seam.
Buffer Footsteps(Surface s, float period) {
    // Room for exactly two steps: a period of 0.3 s gives 13230 samples, with the second step at
    // 6615.
    Buffer loop((std::size_t)(period * 2 * kRate), 0);
    // Two seeds, so the left and right step are not the same sound.
    Buffer a = Step(s, 11), b = Step(s, 23);
    Mix(loop, a, 0);
    Mix(loop, b, (std::size_t)(period * kRate), 0.85f);
    // fold any tail past the end back onto the start
    for (std::size_t i = (std::size_t)(period * 2 * kRate); i < loop.size(); ++i)
        loop[i - (std::size_t)(period * 2 * kRate)] += loop[i];
    // Drops the part that was folded back. The length must be exactly two periods, or the rhythm
    // would stumble at each repeat.
    loop.resize((std::size_t)(period * 2 * kRate));
    return loop;
}

// A voiced "hup"/"whoa": a pitch glide through a vowel-like band.
Buffer Voice(float seconds, float fromHz, float toHz, float formant, Wave w, float decay,
             std::uint32_t seed) {
    Phase ph;
    Svf f1, f2;
    Noise n(seed);
    return Render(seconds, [=](float t, int) mutable {
        const float u = std::min(1.0f, t / seconds);
        const float hz = fromHz + (toHz - fromHz) * u;
        // A vibrato of 1.5 % either way, six times a second.
        const float vib = 1 + 0.015f * std::sin(kTau * 6 * t);
        const float x = Osc(w, ph.Step(hz * vib, kRate)) + 0.15f * n.Bi();
        // Two bands shape the vowel, at the formant and 1.9 times it: 900 gives 900 and 1710 Hz.
        // They stay put while the pitch glides, so the vowel does not change with it.
        const float v = f1.Band(x, formant, 4, kRate) + 0.6f * f2.Band(x, formant * 1.9f, 5, kRate);
        return v * AD(t, 0.006f, 0.03f, decay);
    });
}

Buffer Whoosh(float seconds, std::uint32_t seed, float fromHz, float toHz) {
    return NoiseBurst(seconds, seed, fromHz, toHz, 1.2f, seconds * 0.35f, 0, seconds * 0.3f);
}

Buffer Tone(float seconds, float hz, Wave w, float attack, float decay, float detune = 0) {
    Phase a, b;
    return Render(seconds, [=](float t, int) mutable {
        float v = Osc(w, a.Step(hz, kRate));
        // A second, slightly shifted oscillator makes the tone waver: 440 Hz with a detune of
        // 0.006 beats about 2.6 times a second. Halving the sum keeps the level of a single
        // oscillator.
        if (detune != 0) v = 0.5f * (v + Osc(w, b.Step(hz * (1 + detune), kRate)));
        return v * AD(t, attack, 0, decay);
    });
}

// The upper partials lie a little off 2 and 3 times the base, which gives the metallic ring. Each
// partial needs its own phase, because they advance at different speeds.
Buffer Bell(float seconds, float hz, float decay) {
    Phase a, b, c;
    return Render(seconds, [=](float t, int) mutable {
        return (std::sin(kTau * a.Step(hz, kRate)) + 0.5f * std::sin(kTau * b.Step(hz * 2.01f, kRate)) +
                0.25f * std::sin(kTau * c.Step(hz * 3.02f, kRate))) *
               AD(t, 0.002f, 0, decay);
    });
}

Buffer Arpeggio(const std::vector<float>& notes, float step, float tail, Wave w, float decay) {
    Buffer b;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        LowPass lp;
        Buffer n = Tone(step + tail, MidiHz(notes[k]), w, 0.003f, decay);
        for (float& v : n)
            v = lp.Step(v, 3500, kRate);
        Mix(b, n, (std::size_t)(k * step * kRate));
    }
    return b;
}

Buffer Crash(std::uint32_t seed) {
    Noise n(seed);
    LowPass lp;
    Buffer b = Render(0.7f, [&](float t, int) {
        // The noise starts bright at 7300 Hz and darkens towards 300 Hz; after 0.12 s the cutoff
        // is near 2900 Hz.
        const float cutoff = 300 + 7000 * std::exp(-t / 0.12f);
        return lp.Step(n.Bi(), cutoff, kRate) * AD(t, 0.001f, 0.02f, 0.18f);
    });
    // Brings the filtered noise to a known peak, so that the thump's 0.9 is a fixed share of it
    // for any seed.
    Normalize(b, 1);
    Mix(b, Thump(0.6f, 110, 38, 0.04f, 0.16f), 0, 0.9f);
    // a few debris clatters
    for (int k = 0; k < 4; ++k)
        Mix(b, NoiseBurst(0.05f, seed + 7 * (std::uint32_t)k, 2500, 1800, 4, 0.0005f, 0, 0.012f),
            (std::size_t)((0.08f + 0.07f * (float)k + 0.03f * n.Uni()) * kRate), 0.5f);
    // Driven into a soft clip: the game plays it quietly (0.16), so it has to be dense to be heard.
    Normalize(b, 1);
    // A sample of 0.5 becomes about 0.91 while 1.0 stays just below 1, so the quiet parts come up
    // and the peak hardly moves. The drive depends on the normalising step before it.
    for (float& v : b)
        v = std::tanh(3 * v);
    return b;
}

Buffer Growl(float seconds, float hz, std::uint32_t seed) {
    Phase ph;
    Svf f1, f2;
    Noise n(seed);
    return Render(seconds, [=](float t, int) mutable {
        const float vib = 1 + 0.04f * std::sin(kTau * 5.5f * t) + 0.02f * n.Bi();
        // The pitch sinks by a fifth of its value over the sound: 68 Hz ends near 54 Hz. The noise
        // in vib makes the pitch itself rough, while the noise added here is breath.
        const float x = Osc(Wave::Saw, ph.Step(hz * vib * (1 - 0.2f * t / seconds), kRate)) + 0.4f * n.Bi();
        return (f1.Band(x, 420, 3, kRate) + 0.8f * f2.Band(x, 950, 4, kRate)) *
               AD(t, 0.05f, seconds * 0.4f, 0.15f);
    });
}

// Five notes with three voices each, 0.4 % flat, true and sharp, make fifteen voices that blur
// into a choir. Each voice has its own phase and filters.
Buffer Choir(float seconds) {
    const float chord[] = {57, 61, 64, 69, 73};
    Buffer b = Render(seconds, [](float, int) { return 0.0f; });
    for (float note : chord)
        for (int d = -1; d <= 1; ++d) {
            Phase ph;
            Svf f1, f2;
            const float hz = MidiHz(note) * (1 + 0.004f * (float)d);
            Buffer v = Render(seconds, [&](float t, int) {
                // Adding d to the vibrato's phase keeps the three voices of a note from swinging
                // together.
                const float x =
                    Osc(Wave::Saw, ph.Step(hz * (1 + 0.006f * std::sin(kTau * 5 * t + (float)d)), kRate));
                // The hold is what remains after 1.1 s, so the length has to be greater than that:
                // 2.2 s leaves a hold of 1.1 s.
                return (f1.Band(x, 750, 5, kRate) + 0.7f * f2.Band(x, 1150, 6, kRate)) *
                       AD(t, 0.45f, seconds - 1.1f, 0.35f);
            });
            Mix(b, v, 0);
        }
    return b;
}

Buffer Sweep(float seconds, float fromHz, float toHz, Wave w, float attack, float decay) {
    Phase ph;
    return Render(seconds, [=](float t, int) mutable {
        // Moves by equal ratios, which the ear hears as an even glide: from 1800 to 900 Hz it
        // passes about 1273 Hz halfway. Both ends must be above zero.
        const float hz = fromHz * std::pow(toHz / fromHz, std::min(1.0f, t / seconds));
        return Osc(w, ph.Step(hz, kRate)) * AD(t, attack, seconds * 0.5f, decay);
    });
}

Buffer Finish(Buffer b, float peak) {
    Normalize(b, peak);
    return b;
}

// The peak is set last, so gains inside a recipe only balance its layers, and this value decides
// how loud the file is.
Rendered Fx(const std::string& path, Buffer b, float peak = 0.9f) {
    return Rendered{path, Finish(std::move(b), peak), kRate, 1, false};
}

// One voice pitch per sound group, in the roster's order (each character has its own group):
// the wolf, the heavy panda (deep), Ember (bright), Tundra, Sable, the ghoul (hollow), the
// thunder rhino (deepest) and Zirivizo (the smallest, highest).
constexpr float kGroupPitch[] = {1.0f, 0.72f, 1.14f, 0.86f, 1.06f, 0.8f, 0.62f, 1.26f};
// Counted from the table, so a pitch added there also gives a new group with its thirteen sounds.
constexpr int kGroups = (int)(sizeof kGroupPitch / sizeof kGroupPitch[0]);

// The kinds follow the order of the `kinds` names in Effects, so both have to change together. The
// group must be below kGroups, as it indexes the pitch table directly; an unknown kind gives an
// empty buffer.
Buffer CharacterVoice(int kind, int group, int variant) {
    // variants shift pitch and seed so two jumps in a row differ
    const float k = kGroupPitch[group] * (variant == 0 ? 1.0f : 1.08f);
    // Ten seeds are kept apart per group, so group 3 with variant 1 gets 131 and no two groups
    // share one.
    const std::uint32_t seed = 100u + (std::uint32_t)(group * 10 + variant);
    Buffer b;
    switch (kind) {
    case 0: // jump: a rising "hup" and a push-off
        // k scales the formant along with the pitch, so a deeper group sounds like a larger body
        // and not just a lower note.
        Mix(b, Voice(0.2f, 260 * k, 520 * k, 900 * k, Wave::Triangle, 0.06f, seed));
        Mix(b, Whoosh(0.22f, seed, 700, 2200), 0, 0.7f);
        break;
    case 1: // land
        Mix(b, Thump(0.2f, 130 * k, 55 * k, 0.015f, 0.05f));
        Mix(b, NoiseBurst(0.08f, seed, 1200, 600, 1, 0.001f, 0, 0.02f), 0, 0.6f);
        break;
    case 2: // slip: a falling "whoa" and a scuff
        Mix(b, Voice(0.35f, 520 * k, 260 * k, 800 * k, Wave::Triangle, 0.12f, seed));
        Mix(b, NoiseBurst(0.25f, seed + 1, 2500, 900, 1.5f, 0.01f, 0.05f, 0.06f), 0, 0.5f);
        break;
    case 3: // beast jump: growled
        Mix(b, Voice(0.22f, 120 * k, 230 * k, 500 * k, Wave::Saw, 0.07f, seed));
        Mix(b, Whoosh(0.25f, seed, 400, 1500), 0, 0.6f);
        break;
    case 4: // beast land: a boom
        Mix(b, Thump(0.4f, 90 * k, 32 * k, 0.03f, 0.1f));
        Mix(b, NoiseBurst(0.3f, seed, 600, 200, 0.8f, 0.002f, 0, 0.06f), 0, 0.8f);
        break;
    case 5: // beast slip: a roar
        Mix(b, Growl(0.5f, 85 * k, seed));
        break;
    }
    return b;
}

// A rising growl that ends in a thump and a faint bell. From the third group on, the pitch is
// pulled together: 1.14 becomes about 1.01 and 0.62 about 0.78.
Buffer Morph(int group) {
    // the first two groups keep their original transformation pitch
    const float k = group == 0 ? 1.0f : group == 1 ? 0.8f : 0.5f + 0.45f * kGroupPitch[group];
    Buffer b;
    Phase ph;
    Svf f;
    Mix(b, Render(1.1f, [&](float t, int) {
            // Rises ninefold in 0.9 s and then stays: with k = 1 it goes from 90 Hz through 270 Hz
            // at 0.45 s to 810 Hz.
            const float hz = 90 * k * std::pow(9.0f, std::min(1.0f, t / 0.9f));
            const float x = Osc(Wave::Saw, ph.Step(hz, kRate));
            return f.Band(x, 300 + 3000 * t, 3, kRate) * AD(t, 0.3f, 0.5f, 0.12f);
        }));
    // Placed just before the rise reaches its top, so the impact lands on the climax; the bell
    // follows 0.05 s later.
    Mix(b, Thump(0.6f, 120 * k, 35 * k, 0.03f, 0.15f), (std::size_t)(0.8f * kRate), 1.2f);
    Mix(b, Bell(0.6f, 1760 * k, 0.2f), (std::size_t)(0.85f * kRate), 0.25f);
    return b;
}

// A loop whose end runs into its start: the last `fade` seconds are crossfaded onto the first.
Buffer Seamless(Buffer b, float fade) {
    const std::size_t f = (std::size_t)(fade * kRate);
    // The result is shorter by the fade: 2.5 s with a fade of 0.5 s gives 2 s. The buffer must be
    // longer than the fade, since this subtraction is unsigned.
    const std::size_t n = b.size() - f;
    for (std::size_t i = 0; i < f; ++i) {
        const float w = (float)i / (float)f;
        // At i = 0 the weight is all on b[n], the sample that followed b[n - 1]. The jump from the
        // new end to the start therefore goes on as the noise did.
        b[i] = b[i] * w + b[n + i] * (1 - w);
    }
    b.resize(n);
    return b;
}

} // namespace

// Renders the whole set in one go; the seeds are fixed numbers, so a changed seed changes the
// sound itself. The path in each entry names the sound for whoever stores it.
std::vector<Rendered> Effects() {
    std::vector<Rendered> out;
    // Footsteps by surface (the zones: wooden, mountain, lava, snow) and the beast's.
    const struct {
        const char* name;
        Surface s;
    } surfaces[] = {
        {"Wood", Surface::Wood}, {"Stone", Surface::Stone}, {"Lava", Surface::Lava}, {"Snow", Surface::Snow}};
    for (const auto& s : surfaces)
        out.push_back(Fx(std::string("Audio/Steps/Footsteps_") + s.name, Footsteps(s.s, 0.3f), 0.6f));
    // A longer period than on foot gives the heavy form a slower stride, with a loop of 0.72 s.
    out.push_back(Fx("Audio/Steps/Footsteps_Beast", Footsteps(Surface::Beast, 0.36f), 0.6f));

    // Character sounds per sound group.
    const char* kinds[] = {"Jump", "Land", "Slip", "MorphJump", "MorphLand", "MorphSlip"};
    for (int g = 0; g < kGroups; ++g) {
        // Two variants of six kinds and one Morph make thirteen sounds per group.
        for (int k = 0; k < 6; ++k)
            for (int v = 0; v < 2; ++v)
                out.push_back(
                    Fx("Audio/Character/Group" + std::to_string(g) + "/" + kinds[k] + "_" + std::to_string(v),
                       CharacterVoice(k, g, v)));
        out.push_back(Fx("Audio/Character/Group" + std::to_string(g) + "/Morph", Morph(g)));
    }

    // Environment.
    out.push_back(Fx("Audio/Fx/Hit_0", Crash(5), 0.95f));
    // Same recipe with another seed, so the two hits differ in noise and debris timing.
    out.push_back(Fx("Audio/Fx/Hit_1", Crash(9), 0.95f));
    out.push_back(Fx("Audio/Fx/Slide", NoiseBurst(0.5f, 41, 2200, 600, 1.5f, 0.02f, 0.2f, 0.1f)));
    out.push_back(Fx("Audio/Fx/Turn", Whoosh(0.25f, 43, 600, 2600)));

    // Birds taking off: a flutter of wing beats under two squawks (parrot) or two caws (crow).
    for (const bool crow : {false, true}) {
        Buffer b;
        for (int beat = 0; beat < 6; ++beat)
            Mix(b, NoiseBurst(0.06f, 60u + beat, 900, 500, 1.2f, 0.004f, 0.01f, 0.04f),
                (std::size_t)(beat * 0.055f * kRate), 0.5f);
        for (int call = 0; call < 2; ++call) {
            Buffer v = crow ? Voice(0.22f, 520, 430, 1300, Wave::Saw, 0.12f, 70u + call)
                            : Voice(0.12f, 1700, 2300, 2600, Wave::Square, 0.07f, 80u + call);
            // The spacing is wider than a call, so the two stay apart: the crow's run from 0.02 to
            // 0.24 s and from 0.28 s, the parrot's from 0.02 to 0.14 s and from 0.17 s.
            Mix(b, v, (std::size_t)((0.02f + call * (crow ? 0.26f : 0.15f)) * kRate), crow ? 0.8f : 0.6f);
        }
        out.push_back(Fx(crow ? "Audio/Fx/Crow" : "Audio/Fx/Parrot", b, 0.7f));
    }

    // Pick-ups and powers.
    {
        Buffer soul = Bell(0.3f, 1318.5f, 0.09f);
        // The second bell comes 0.04 s later at one and a half times the pitch, a fifth above the
        // first.
        Mix(soul, Bell(0.25f, 1975.5f, 0.07f), (std::size_t)(0.04f * kRate), 0.6f);
        // Played at full volume for every soul, often several at once: mastered low.
        out.push_back(Fx("Audio/Fx/Soul", soul, 0.3f));
    }
    out.push_back(Fx("Audio/Fx/PickUp", Arpeggio({84, 88, 91, 96}, 0.05f, 0.2f, Wave::Square, 0.08f)));
    out.push_back(Fx("Audio/Fx/Golem_0", Growl(0.8f, 68, 61)));
    out.push_back(Fx("Audio/Fx/Golem_1", Growl(0.9f, 58, 67)));
    out.push_back(Fx("Audio/Fx/Resurrection", Choir(2.2f)));
    {
        Phase car, mod;
        out.push_back(Fx("Audio/Fx/Magnet", Render(0.55f, [&](float t, int) {
                             // Climbs by equal ratios from 200 to 700 Hz, passing about 374 Hz
                             // halfway.
                             const float hz = 200 * std::pow(3.5f, t / 0.55f);
                             // The modulator runs at half the carrier's pitch and so follows the
                             // climb. 0.3 times the 6 below swings the phase by up to 1.8 radians,
                             // which gives the electric buzz.
                             const float fm = 0.3f * std::sin(kTau * mod.Step(hz * 0.5f, kRate));
                             return std::sin(kTau * car.Step(hz, kRate) + fm * 6) *
                                    (0.6f + 0.4f * std::sin(kTau * 14 * t)) * AD(t, 0.02f, 0.3f, 0.08f);
                         })));
    }
    {
        Buffer shield;
        for (float note : {72.0f, 79.0f, 88.0f})
            Mix(shield, Tone(0.7f, MidiHz(note), Wave::Triangle, 0.06f, 0.18f, 0.006f), 0, 0.5f);
        Mix(shield, Bell(0.5f, 2093, 0.12f), 0, 0.2f);
        out.push_back(Fx("Audio/Fx/Shield", shield));
    }
    {
        Buffer boost = Whoosh(0.6f, 47, 400, 4200);
        // The whoosh gets a known peak first, so the square sweep's 0.25 stays a quarter of it.
        Normalize(boost, 1);
        Mix(boost, Sweep(0.6f, 180, 900, Wave::Square, 0.05f, 0.1f), 0, 0.25f);
        out.push_back(Fx("Audio/Fx/SpeedBoost", boost));
    }
    {
        // 110 and 220 Hz and a 4 Hz wobble all fit whole cycles into one second: the loop has no seam.
        Buffer hum((std::size_t)kRate);
        for (std::size_t i = 0; i < hum.size(); ++i) {
            const float t = (float)i / kRate;
            const float wob = 0.5f + 0.5f * std::sin(kTau * 4 * t);
            // Filled directly, not through Render, whose Edges factor would shape the two ends of
            // the loop. The wobble moves the level between 0.6 and 1.
            hum[i] = (std::sin(kTau * 110 * t) + 0.5f * std::sin(kTau * 220 * t)) * (0.6f + 0.4f * wob);
        }
        out.push_back(Fx("Audio/Fx/MagnetLoop", hum, 0.7f));
    }
    {
        Noise n(53);
        Svf f;
        Buffer wind((std::size_t)(2.5f * kRate));
        for (std::size_t i = 0; i < wind.size(); ++i) {
            const float t = (float)i / kRate;
            // The band drifts between 300 and 1100 Hz, one swing in 2.5 s. Noise has no whole
            // cycle to cut at, so Seamless crossfades the ends and leaves a loop of 2 s.
            wind[i] = f.Band(n.Bi(), 700 + 400 * std::sin(kTau * 0.4f * t), 0.9f, kRate);
        }
        out.push_back(Fx("Audio/Fx/WindLoop", Seamless(wind, 0.5f), 0.7f));
    }

    // Menu.
    out.push_back(Fx("Audio/Menu/ScoreStart", Arpeggio({79, 84, 88}, 0.09f, 0.35f, Wave::Square, 0.15f)));
    {
        Buffer click = Sweep(0.05f, 1800, 900, Wave::Sine, 0.0005f, 0.01f);
        Mix(click, NoiseBurst(0.02f, 59, 4000, 4000, 2, 0.0002f, 0, 0.003f), 0, 0.4f);
        out.push_back(Fx("Audio/Menu/Click", click));
    }
    out.push_back(Fx("Audio/Menu/PopUp", Sweep(0.16f, 380, 950, Wave::Sine, 0.004f, 0.05f)));
    {
        // Bridges the menu music's fade-out and the run music: a held chord under a rising sweep.
        Buffer riser = Whoosh(1.4f, 61, 200, 5000);
        // Held at 0.6 so the chord, the sweep and the crash that follow keep their share of the
        // mix.
        Normalize(riser, 0.6f);
        for (float note : {50.0f, 57.0f, 62.0f})
            Mix(riser, Tone(1.5f, MidiHz(note), Wave::Triangle, 0.05f, 1.2f, 0.004f), 0, 0.18f);
        Mix(riser, Sweep(1.3f, 90, 1000, Wave::Saw, 0.8f, 0.1f), 0, 0.2f);
        // Starts as the 1.3 s sweep runs out, so the rise ends in a hit.
        Mix(riser, Crash(63), (std::size_t)(1.25f * kRate), 0.35f);
        out.push_back(Fx("Audio/Menu/RunIntro", riser));
    }
    {
        // Ends a run and carries over to the menu music, which fades in 1.2 s later.
        Buffer outro = Arpeggio({76, 72, 69, 64}, 0.16f, 0.6f, Wave::Triangle, 0.3f);
        // The chord enters at 0.5 s, just after the last arpeggio note starts at 0.48 s, and
        // carries the sound to 3.1 s.
        for (float note : {57.0f, 64.0f, 69.0f})
            Mix(outro, Tone(2.6f, MidiHz(note), Wave::Triangle, 0.08f, 0.9f, 0.004f),
                (std::size_t)(0.5f * kRate), 0.25f);
        out.push_back(Fx("Audio/Menu/RunOutro", outro));
    }
    {
        Buffer buy = NoiseBurst(0.15f, 67, 6000, 5000, 3, 0.001f, 0, 0.04f);
        Mix(buy, Bell(0.45f, 1975.5f, 0.12f), (std::size_t)(0.05f * kRate), 1.2f);
        // The higher bell, a fourth above the first, follows 0.07 s later for the two-note ring.
        Mix(buy, Bell(0.45f, 2637, 0.15f), (std::size_t)(0.12f * kRate), 1.2f);
        out.push_back(Fx("Audio/Menu/Purchase", buy));
    }
    {
        Buffer up = Arpeggio({72, 76, 79, 84}, 0.1f, 0.2f, Wave::Square, 0.1f);
        // Built in its own buffer, so the four notes can be placed as one.
        Buffer chord;
        for (float note : {72.0f, 76.0f, 79.0f, 84.0f})
            Mix(chord, Tone(0.8f, MidiHz(note), Wave::Triangle, 0.01f, 0.3f, 0.005f), 0, 0.35f);
        // 0.4 s is where a fifth note of the arpeggio would fall, so the chord lands on the beat.
        Mix(up, chord, (std::size_t)(0.4f * kRate));
        out.push_back(Fx("Audio/Menu/LevelUp", up));
    }
    return out;
}

} // namespace sound_tool
