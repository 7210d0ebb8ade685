/*
 * Holds the clips as plain structs and converts them to and from JSON with one shared template.
 * Each struct's static Fields() returns a tuple of name and member pointer pairs; the SoundRecord
 * concept detects that function and selects the FieldTraits specialisation at the end. Load and
 * Dump walk the tuple and hand each member to the FieldTraits of its own type, a clip or a list of
 * clips. A new member therefore needs an entry in Fields() to be loaded or saved, but no loader
 * code.
 */
#pragma once
// The sound data's four record types, as scene fields of Core_SoundSc. In data each is an object of
// clip paths: {"Jump": ["Audio/Char/Jump_0_a", ...], "Morph": "Audio/Char/Morph_0"}. A record lists
// its fields once (Fields()) and the loader below reads and writes any such record.
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/Field.h"

using SoundClip = std::shared_ptr<engine::AudioClip>;
using SoundClips = std::vector<SoundClip>;

// The lists hold alternatives from which one clip is picked per event; the Morph-prefixed lists
// replace the others while a form is active. The pair's text is the JSON key, so renaming it
// breaks existing data, while renaming the member alone does not.
struct CharacterSound {
    SoundClips Jump, Land, Slip, MorphJump, MorphLand, MorphSlip;
    SoundClip Morph;
    static auto Fields() {
        return std::make_tuple(
            std::pair{"Jump", &CharacterSound::Jump}, std::pair{"Land", &CharacterSound::Land},
            std::pair{"Slip", &CharacterSound::Slip}, std::pair{"MorphJump", &CharacterSound::MorphJump},
            std::pair{"MorphLand", &CharacterSound::MorphLand},
            std::pair{"MorphSlip", &CharacterSound::MorphSlip}, std::pair{"Morph", &CharacterSound::Morph});
    }
};

// Footsteps is also the fallback for the ground under the runner, so it should be filled even when
// SurfaceFootsteps is. The order of SurfaceFootsteps carries meaning, as its positions stand for
// zones.
struct EnvironmentSound {
    SoundClip Footsteps, FootstepsMorph;
    SoundClips Hits;
    SoundClip Slide, Turn;
    // Footsteps by the zone under the runner (index zone - 1); a missing entry keeps `Footsteps`.
    SoundClips SurfaceFootsteps;
    static auto Fields() {
        return std::make_tuple(std::pair{"Footsteps", &EnvironmentSound::Footsteps},
                               std::pair{"FootstepsMorph", &EnvironmentSound::FootstepsMorph},
                               std::pair{"Hits", &EnvironmentSound::Hits},
                               std::pair{"Slide", &EnvironmentSound::Slide},
                               std::pair{"Turn", &EnvironmentSound::Turn},
                               std::pair{"SurfaceFootsteps", &EnvironmentSound::SurfaceFootsteps});
    }
};

// PickUp serves both gems and other pick-ups, at different volumes. The two loop clips are given
// to their players once, in Sound::IniSound, so replacing them later has no effect until it runs
// again.
struct FXSound {
    SoundClip Pickup_Soul, PickUp;
    SoundClips GolemShouts;
    SoundClip RessurectChoir, MagnetSound, ShieldSound, SpeedBoostSound, MagnetLoopSound, WindLoopSound;
    static auto Fields() {
        return std::make_tuple(
            std::pair{"Pickup_Soul", &FXSound::Pickup_Soul}, std::pair{"PickUp", &FXSound::PickUp},
            std::pair{"GolemShouts", &FXSound::GolemShouts},
            std::pair{"RessurectChoir", &FXSound::RessurectChoir},
            std::pair{"MagnetSound", &FXSound::MagnetSound}, std::pair{"ShieldSound", &FXSound::ShieldSound},
            std::pair{"SpeedBoostSound", &FXSound::SpeedBoostSound},
            std::pair{"MagnetLoopSound", &FXSound::MagnetLoopSound},
            std::pair{"WindLoopSound", &FXSound::WindLoopSound});
    }
};

struct MenuSound {
    SoundClip ScoreStart, BtnSound, PopUp, RunIntro, RunOutro;
    SoundClip Purchase, LevelUp; // a purchase paid, a level reached
    static auto Fields() {
        return std::make_tuple(
            std::pair{"ScoreStart", &MenuSound::ScoreStart}, std::pair{"BtnSound", &MenuSound::BtnSound},
            std::pair{"PopUp", &MenuSound::PopUp}, std::pair{"RunIntro", &MenuSound::RunIntro},
            std::pair{"RunOutro", &MenuSound::RunOutro}, std::pair{"Purchase", &MenuSound::Purchase},
            std::pair{"LevelUp", &MenuSound::LevelUp});
    }
};

// Any type with a callable static Fields() matches, so give that name just to types meant to be
// read as such records.
template <class R>
concept SoundRecord = requires {
    R::Fields();
};

namespace engine {
template <class R>
requires SoundRecord<R>
struct FieldTraits<R, void> {
    // Members whose key is absent from the JSON keep the value they had; nothing is cleared first.
    static void Load(const Json& j, R& v, FieldReader& r) {
        if (!j.is_object()) {
            r.Error("expected an object of clips");
            return;
        }
        // Goes through the JSON keys rather than the members, which is how a misspelt key is
        // noticed. An unknown key is reported and the remaining ones are still loaded.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            // The fold compares the key with each name in turn. On a match the comma expression
            // loads the member and then sets known; otherwise it yields false and moves on. For
            // "Morph" just the single clip is loaded, since whole names are compared.
            std::apply(
                [&](auto... field) {
                    ((it.key() == field.first
                          ? (FieldTraits<std::remove_reference_t<decltype(v.*field.second)>>::Load(
                                 *it, v.*field.second, r),
                             known = true)
                          : false),
                     ...);
                },
                R::Fields());
            if (!known) r.Error("unknown clip '" + it.key() + "'");
        }
    }
    static Json Dump(const R& v, FieldWriter& w) {
        Json out = Json::object();
        // Writes each listed member, empty ones included. v is const here, so the member types are
        // const too, and remove_cvref_t is needed to reach the same FieldTraits that Load uses.
        std::apply(
            [&](auto... field) {
                ((out[field.first] =
                      FieldTraits<std::remove_cvref_t<decltype(v.*field.second)>>::Dump(v.*field.second, w)),
                 ...);
            },
            R::Fields());
        return out;
    }
};
} // namespace engine
