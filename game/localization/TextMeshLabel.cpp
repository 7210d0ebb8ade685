/*
 * Lists the label's text, font and texture as fields and scales its local half size to world
 * space.
 */
#include "game/localization/TextMeshLabel.h"

#include <cmath>

REGISTER_COMPONENT(TextMeshLabel);

void TextMeshLabel::Describe(engine::TypeBuilder& t) {
    t.Field("text", &TextMeshLabel::text);
    t.Field("font", &TextMeshLabel::font);
    t.Field("mainTexture", &TextMeshLabel::mainTexture);
}

engine::Vector3 TextMeshLabel::WorldExtents() const {
    // A mirrored axis still gives a positive size: scale -2 with extent 3 gives 6.
    engine::Vector3 s = transform()->lossyScale();
    return {std::fabs(s.x) * localExtents.x, std::fabs(s.y) * localExtents.y,
            std::fabs(s.z) * localExtents.z};
}
