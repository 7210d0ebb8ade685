#pragma once
// A content file of tuning values: one JSON object (comments allowed) whose entries are
//   "Name": {"value": <value>, "comment": "why this value"}
// and, for curves, the curve's own form with its comment beside the keys ({"keys": [...], ...}).
// A bare "Name": <value> reads as the value too.
//
// Every Read leaves the caller's value as it is when the file or the entry is missing, and when the
// entry is malformed; a malformed entry is logged as "Tuning: <path> <name>: <problem>" and clears
// ok(). The keys are the member names of what they tune.
#include "engine/curve/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TuningFile {
  public:
    // Reads the file by resource path (as Resources::LoadText). A missing file or one that is not a
    // JSON object is logged; every Read then keeps its value.
    explicit TuningFile(const std::string& resourcePath);
    // From text already read (tests, tools); `source` names it in messages.
    static TuningFile FromText(const std::string& text, const std::string& source);

    bool loaded() const { return loaded_; }
    // Loaded, and every entry read so far was well formed.
    bool ok() const { return loaded_ && !bad_; }
    const std::string& path() const { return path_; }
    bool Has(std::string_view name) const { return Entry(name) != nullptr; }

    // True when the value was set from the file.
    bool Read(std::string_view name, float& value) const;
    bool Read(std::string_view name, int& value) const;
    bool Read(std::string_view name, bool& value) const;
    bool Read(std::string_view name, std::string& value) const;
    bool Read(std::string_view name, std::vector<int>& value) const;
    bool Read(std::string_view name, std::vector<std::string>& value) const;
    bool Read(std::string_view name, Vector3& value) const;
    // Three numbers (alpha 1) or four.
    bool Read(std::string_view name, Color& value) const;
    bool Read(std::string_view name, AnimationCurve& value) const;

  private:
    TuningFile() = default;
    void Parse(const std::string& text);
    const nlohmann::json* Entry(std::string_view name) const;
    const nlohmann::json* Value(std::string_view name) const;
    bool Bad(std::string_view name, const std::string& why) const;
    bool Numbers(std::string_view name, std::size_t minCount, std::size_t maxCount, float* out) const;

    std::string path_;
    nlohmann::json root_;
    bool loaded_ = false;
    mutable bool bad_ = false;
};

} // namespace engine
