#pragma once
// A textured quad: part of a texture (in pixels), sized by pixelsPerUnit, placed by its pivot.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Material;

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                 // pixels; empty = the whole texture
    Vector2 pivot{0.5f, 0.5f}; // 0..1 over the rect
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, float pixelsPerUnit = 100);
};

// In data: {"texture": "Effects/Textures/Glow", "pixelsPerUnit": 100} (the whole texture, centred).
template <> struct FieldTraits<std::shared_ptr<Sprite>> {
    static void Load(const Json& j, std::shared_ptr<Sprite>& v, FieldReader& r);
    static Json Dump(const std::shared_ptr<Sprite>& v, FieldWriter& w);
};

class SpriteRenderer : public Behaviour {
  public:
    SpriteRenderer() = default;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    std::shared_ptr<Material> material; // null: the default unlit fade material

    // The quad for the current sprite and colour; rebuilt only when they changed.
    const Mesh& mesh();
    // What to draw with: a copy of `material` (or of fallback when it is null) carrying the
    // sprite's texture as "_MainTex", so a shared material is never changed. Remade only when the
    // source, its contents or the texture change.
    const Material* drawMaterial(const std::shared_ptr<Material>& fallback);
    static void Describe(TypeBuilder& t);

  private:
    Mesh mesh_;
    std::shared_ptr<Material> drawMaterial_;
    const Material* drawSource_ = nullptr;
    std::uint64_t drawSourceVersion_ = 0;
    const Texture* drawTexture_ = nullptr;
    const Sprite* builtSprite_ = nullptr;
    Rect builtRect_;
    Color builtColor_;
    bool builtFlipX_ = false, builtFlipY_ = false, built_ = false;
};

} // namespace engine
