/*
 * Parses a JSON file once and copies single entries into variables that already hold a default.
 * The constructor sets loaded_ only for a valid object, and Entry returns null without it, so the
 * Read calls then do nothing. Each Read checks the entry's type before it assigns and reports a
 * mismatch through Bad.
 */
#include "game/collectibles/TuningFile.h"

#include "engine/core/Log.h"
#include "engine/curve/CurveJson.h"
#include "engine/resources/Resources.h"

TuningFile::TuningFile(const std::string& resourcePath) : path_(resourcePath) {
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        engine::Log::Error("Tuning: missing " + resourcePath);
        return;
    }
    // The arguments mean no callback, no exceptions and comments allowed; a syntax error therefore
    // gives a discarded value, which the next check catches.
    root_ = nlohmann::json::parse(*text, nullptr, false, true);
    if (root_.is_discarded() || !root_.is_object()) {
        engine::Log::Error("Tuning: " + resourcePath + " is not a JSON object");
        root_ = nlohmann::json();
        return;
    }
    loaded_ = true;
}

const nlohmann::json* TuningFile::Entry(const char* name) const {
    if (!loaded_ || !root_.contains(name)) return nullptr;
    return &root_.at(name);
}

const nlohmann::json* TuningFile::Value(const char* name) const {
    const nlohmann::json* e = Entry(name);
    if (!e) return nullptr;
    // Both {"value": 3} and a bare 3 lead to 3. The pointer refers into root_, so it is valid only
    // while this object lives.
    return e->is_object() && e->contains("value") ? &e->at("value") : e;
}

void TuningFile::Bad(const char* name, const std::string& why) const {
    engine::Log::Error("Tuning: " + path_ + " " + name + ": " + why);
}

void TuningFile::Read(const char* name, float& value) const {
    const nlohmann::json* found = Value(name);
    if (!found) return;
    const nlohmann::json& v = *found;
    // Whole numbers pass too: 8 is read as 8.0.
    if (!v.is_number()) return Bad(name, "not a number");
    value = v.get<float>();
}

void TuningFile::Read(const char* name, bool& value) const {
    const nlohmann::json* found = Value(name);
    if (!found) return;
    const nlohmann::json& v = *found;
    if (!v.is_boolean()) return Bad(name, "not true or false");
    value = v.get<bool>();
}

void TuningFile::Read(const char* name, std::vector<int>& value) const {
    const nlohmann::json* found = Value(name);
    if (!found) return;
    const nlohmann::json& v = *found;
    if (!v.is_array() || v.empty()) return Bad(name, "not a non-empty list");
    // Filled separately so that a bad element late in the list, as in [1, 2, 2.5], leaves the
    // caller's list untouched.
    std::vector<int> out;
    for (const auto& x : v) {
        if (!x.is_number_integer()) return Bad(name, "not a list of whole numbers");
        out.push_back(x.get<int>());
    }
    value = std::move(out);
}

void TuningFile::Read(const char* name, engine::AnimationCurve& value) const {
    // Uses Entry rather than Value because the curve parser takes the whole object, keys included.
    const nlohmann::json* e = Entry(name);
    if (!e) return;
    std::string error;
    auto curve = engine::CurveFromJson(*e, &error);
    if (!curve) return Bad(name, error);
    value = *curve;
}
