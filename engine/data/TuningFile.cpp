/*
 * Holds one parsed JSON object and hands its entries out as typed values. The constructor and
 * FromText both end in Parse, and until Parse has accepted a document the lookups find nothing.
 * Most reads go through Value, which unwraps an entry, then check the JSON type and assign to the
 * caller's variable last, so a refused entry changes nothing there. Failures with an entry present
 * go through Bad, which logs and sets a flag that stays set.
 */
#include "engine/data/TuningFile.h"

#include "engine/core/Log.h"
#include "engine/curve/CurveJson.h"
#include "engine/resources/Resources.h"

namespace engine {

TuningFile::TuningFile(const std::string& resourcePath) : path_(resourcePath) {
    const auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("Tuning: missing " + resourcePath);
        return;
    }
    Parse(*text);
}

// The name is stored before Parse runs because Parse puts it in its error message.
TuningFile TuningFile::FromText(const std::string& text, const std::string& source) {
    TuningFile t;
    t.path_ = source;
    t.Parse(text);
    return t;
}

void TuningFile::Parse(const std::string& text) {
    // The last two arguments turn exceptions off and let comments through. Bad syntax therefore
    // comes back as a discarded value, tested on the next line, rather than as a throw.
    root_ = nlohmann::json::parse(text, nullptr, false, true);
    if (root_.is_discarded() || !root_.is_object()) {
        Log::Error("Tuning: " + path_ + " is not a JSON object");
        root_ = nlohmann::json();
        return;
    }
    loaded_ = true;
}

// The pointer refers into root_, so it is good only while this object lives and root_ is
// unchanged.
const nlohmann::json* TuningFile::Entry(std::string_view name) const {
    if (!loaded_) return nullptr;
    const auto it = root_.find(name);
    return it == root_.end() ? nullptr : &*it;
}

// Accepts both spellings: "Speed": 5 and "Speed": {"value": 5} each yield 5. A missing entry is a
// silent null, while an object without "value" is reported.
const nlohmann::json* TuningFile::Value(std::string_view name) const {
    const nlohmann::json* e = Entry(name);
    if (!e) return nullptr;
    if (!e->is_object()) return e;
    const auto v = e->find("value");
    if (v == e->end()) {
        Bad(name, "has no \"value\"");
        return nullptr;
    }
    return &*v;
}

// Returns false so that a reader can report and leave in one statement. The flag is mutable
// because the reads are const.
bool TuningFile::Bad(std::string_view name, const std::string& why) const {
    bad_ = true;
    Log::Error("Tuning: " + path_ + " " + std::string(name) + ": " + why);
    return false;
}

bool TuningFile::Read(std::string_view name, float& value) const {
    const nlohmann::json* v = Value(name);
    if (!v) return false;
    // Whole numbers pass this test too, so 3 reads as 3.0f.
    if (!v->is_number()) return Bad(name, "not a number");
    value = v->get<float>();
    return true;
}

bool TuningFile::Read(std::string_view name, int& value) const {
    const nlohmann::json* v = Value(name);
    if (!v) return false;
    // The test looks at how the number is written: 3 passes, 3.0 is refused.
    if (!v->is_number_integer()) return Bad(name, "not a whole number");
    value = v->get<int>();
    return true;
}

bool TuningFile::Read(std::string_view name, bool& value) const {
    const nlohmann::json* v = Value(name);
    if (!v) return false;
    if (!v->is_boolean()) return Bad(name, "not true or false");
    value = v->get<bool>();
    return true;
}

bool TuningFile::Read(std::string_view name, std::string& value) const {
    const nlohmann::json* v = Value(name);
    if (!v) return false;
    if (!v->is_string()) return Bad(name, "not a text");
    value = v->get<std::string>();
    return true;
}

bool TuningFile::Read(std::string_view name, std::vector<int>& value) const {
    const nlohmann::json* v = Value(name);
    if (!v) return false;
    if (!v->is_array() || v->empty()) return Bad(name, "not a non-empty list");
    // Filled aside and moved over at the end, so [1, 2, "x"] fails on its third element without
    // touching the caller's list.
    std::vector<int> out;
    for (const auto& x : *v) {
        if (!x.is_number_integer()) return Bad(name, "not a list of whole numbers");
        out.push_back(x.get<int>());
    }
    value = std::move(out);
    return true;
}

bool TuningFile::Read(std::string_view name, std::vector<std::string>& value) const {
    const nlohmann::json* v = Value(name);
    if (!v) return false;
    if (!v->is_array() || v->empty()) return Bad(name, "not a non-empty list");
    std::vector<std::string> out;
    for (const auto& x : *v) {
        if (!x.is_string()) return Bad(name, "not a list of texts");
        out.push_back(x.get<std::string>());
    }
    value = std::move(out);
    return true;
}

// `out` needs room for maxCount floats. Elements are written as they are checked, so a failure can
// leave it partly filled; callers pass a local array and copy from it on success.
bool TuningFile::Numbers(std::string_view name, std::size_t minCount, std::size_t maxCount,
                         float* out) const {
    const nlohmann::json* v = Value(name);
    if (!v) return false;
    const std::string want = minCount == maxCount
                                 ? std::to_string(minCount)
                                 : std::to_string(minCount) + " or " + std::to_string(maxCount);
    if (!v->is_array() || v->size() < minCount || v->size() > maxCount)
        return Bad(name, "not a list of " + want + " numbers");
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number()) return Bad(name, "not a list of " + want + " numbers");
        out[i] = (*v)[i].get<float>();
    }
    return true;
}

bool TuningFile::Read(std::string_view name, Vector3& value) const {
    float n[3];
    if (!Numbers(name, 3, 3, n)) return false;
    value = {n[0], n[1], n[2]};
    return true;
}

bool TuningFile::Read(std::string_view name, Color& value) const {
    // The preset alpha survives a three-number list: [1, 0.5, 0] gives (1, 0.5, 0, 1).
    float n[4] = {0, 0, 0, 1};
    if (!Numbers(name, 3, 4, n)) return false;
    value = {n[0], n[1], n[2], n[3]};
    return true;
}

bool TuningFile::Read(std::string_view name, AnimationCurve& value) const {
    // Takes the whole entry instead of Value, because a curve's keys sit directly in the entry and
    // Value would refuse it for lacking "value".
    const nlohmann::json* e = Entry(name);
    if (!e) return false;
    std::string error;
    auto curve = CurveFromJson(*e, &error);
    if (!curve) return Bad(name, error);
    value = *curve;
    return true;
}

} // namespace engine
