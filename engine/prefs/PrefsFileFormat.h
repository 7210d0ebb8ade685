#pragma once
// On-disk form of the preference store: one JSON document with a checksum over its entries.
//
//   {"checksum":"fnv1a64:<16 hex>","entries":[
//   {"i":42,"k":"Global Score"},
//   {"f":"3f800000","k":"Obj Form"},
//   {"kx":"e4b8ade6","u":"d800ffff0000"}
//   ],"format":"veldaro-prefs","version":1}
//
// Keys are "k" text when every byte is printable ASCII, else "kx" hex bytes. Strings are "s" text when
// every unit is printable ASCII, else "u" with four hex digits per 16-bit unit, so any unit value (0,
// lone surrogates, 0xFFFF) survives. Floats are their bit pattern in hex (NaN payloads, -0 and
// denormals come back bit-exactly); ints are JSON integers. The checksum covers the compact dump of the
// entries array, so a torn, truncated or hand-edited file is detected while reformatting whitespace
// is not an error.
#include "engine/prefs/MemoryPreferences.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PrefsDecodeResult {
    std::optional<PreferenceMap> values; // empty when the text is damaged
    std::string error;                   // why it was rejected
};

std::string EncodePrefsFile(const PreferenceMap& values);
PrefsDecodeResult DecodePrefsFile(std::string_view text);

} // namespace engine
