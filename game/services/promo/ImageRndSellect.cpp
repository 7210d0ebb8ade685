/*
 * Draws one index in Awake and uses it for the picture and both text colours, so entries at the
 * same place in the three arrays belong together.
 */
#include "game/services/promo/ImageRndSellect.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"

REGISTER_COMPONENT(ImageRndSellect);

void ImageRndSellect::Describe(engine::TypeBuilder& t) {
    t.Field("sprites", &ImageRndSellect::sprites);
    t.Field("image", &ImageRndSellect::image);
    t.Field("text", &ImageRndSellect::text);
    t.Field("textShadow", &ImageRndSellect::textShadow);
    t.Field("textColors", &ImageRndSellect::textColors);
    t.Field("shadowColors", &ImageRndSellect::shadowColors);
}

void ImageRndSellect::Awake() {
    // Without pictures shown stays -1 and the texts keep their colours.
    if (sprites.empty()) return;
    // The upper bound has to be exclusive, since the result is used as an index: three pictures
    // allow 0 to 2.
    shown = engine::Random::Range(0, static_cast<int>(sprites.size()));
    const auto i = static_cast<std::size_t>(shown);
    if (!image) image = GetComponent<engine::MeshRenderer>();
    if (image && image->material()) {
        // A picture that fails to load leaves the material's texture as it was, and the texts are
        // still coloured.
        if (auto tex = engine::RenderAssets::LoadTexture(sprites[i]))
            image->material()->SetTexture("_MainTex", tex);
        else
            engine::Log::Error("ImageRndSellect: picture " + sprites[i] + " did not load");
    }
    // Alpha stays the text's own: the pop-up fades it.
    auto tint = [](engine::TextMesh* t, const std::vector<engine::Color>& colours, std::size_t k) {
        if (!t || k >= colours.size()) return;
        const float a = t->color.a;
        t->color = colours[k];
        t->color.a = a;
    };
    tint(text, textColors, i);
    tint(textShadow, shadowColors, i);
}
