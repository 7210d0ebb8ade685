#pragma once
// Gives an object a language-specific local scale (a label that must shrink for longer words).
#include "engine/data/Field.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

struct ScaleForLanguage {
    std::string language; // a system language name
    engine::Vector3 localScale;
};

template <> struct engine::FieldTraits<ScaleForLanguage> {
    static void Load(const Json& j, ScaleForLanguage& v, FieldReader& r);
    static Json Dump(const ScaleForLanguage& v, FieldWriter& w);
};

class LocalScaleFix : public engine::Behaviour {
  public:
    void Start() override;
    static void Describe(engine::TypeBuilder& t);

    std::vector<ScaleForLanguage> localization;
};
