/*
 * Turns a sprite into a coloured quad and a material that carries its texture, and reads and
 * writes sprites as a texture path with a scale. Mesh and material are each cached beside a record
 * of the inputs they were made from; a call compares the record with the current values and
 * rebuilds on a difference.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Material.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(TypeBuilder& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("material", &SpriteRenderer::material);
}

void FieldTraits<std::shared_ptr<Sprite>>::Load(const Json& j, std::shared_ptr<Sprite>& v, FieldReader& r) {
    // Cleared first, so each error path below leaves no sprite instead of the previous one. A JSON
    // null is a valid way to say there is none.
    v = nullptr;
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
        r.Error("expected {\"texture\": path, \"pixelsPerUnit\": n}");
        return;
    }
    auto tex = RenderAssets::LoadTexture(j["texture"].get<std::string>());
    if (!tex) {
        r.Error("texture " + j["texture"].get<std::string>() + " not found");
        return;
    }
    float ppu = 100;
    if (j.contains("pixelsPerUnit")) {
        // The quad's size is divided by this value, so zero and negative numbers are refused.
        if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0) {
            r.Error("pixelsPerUnit must be a positive number");
            return;
        }
        ppu = j["pixelsPerUnit"].get<float>();
    }
    v = Sprite::Create(std::move(tex), ppu);
}

Json FieldTraits<std::shared_ptr<Sprite>>::Dump(const std::shared_ptr<Sprite>& v, FieldWriter&) {
    if (!v) return nullptr;
    // Only the two keys that Load understands are written; rect and pivot are not, so a reloaded
    // sprite covers its whole texture and is centred.
    return Json{{"texture", RenderAssets::PathOf(v->texture.get())}, {"pixelsPerUnit", v->pixelsPerUnit}};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // The size is read before the texture is moved away on the next line.
    if (tex) s->rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    s->texture = std::move(tex);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

const Material* SpriteRenderer::drawMaterial(const std::shared_ptr<Material>& fallback) {
    const std::shared_ptr<Material>& source = material ? material : fallback;
    if (!source) return nullptr;
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    // The version catches edits made inside the source material, which its address alone would not
    // show.
    if (!drawMaterial_ || drawSource_ != source.get() || drawSourceVersion_ != source->version() ||
        drawTexture_ != tex) {
        // Remaking frees the previous copy, so a pointer returned earlier must not be used after a
        // later call.
        drawMaterial_ = std::make_shared<Material>(*source);
        drawMaterial_->SetMainTexture(sprite ? sprite->texture : nullptr);
        drawSource_ = source.get();
        drawSourceVersion_ = source->version();
        drawTexture_ = tex;
    }
    return drawMaterial_.get();
}

const Mesh& SpriteRenderer::mesh() {
    const Rect r = sprite ? sprite->rect : Rect{};
    // The rect is compared by value, because it can be edited while the sprite's address stays the
    // same.
    if (built_ && builtSprite_ == sprite.get() && builtColor_ == color && builtFlipX_ == flipX &&
        builtFlipY_ == flipY && r.x == builtRect_.x && r.y == builtRect_.y && r.width == builtRect_.width &&
        r.height == builtRect_.height)
        return mesh_;
    built_ = true;
    builtSprite_ = sprite.get();
    builtRect_ = r;
    builtColor_ = color;
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
    mesh_.Clear(); // keeps the storage
    auto& v = mesh_.editVertices();
    auto& n = mesh_.editNormals();
    auto& c = mesh_.editColors();
    auto& uv = mesh_.editUV();
    auto& t = mesh_.editTriangles();
    // Without a texture or with an empty rect the mesh stays empty, and SceneRenderer skips it for
    // having no triangles.
    if (sprite && sprite->texture && r.width > 0 && r.height > 0) {
        const float w = r.width / sprite->pixelsPerUnit, h = r.height / sprite->pixelsPerUnit;
        // A 200 by 100 pixel rect at 100 pixels per unit is 2 by 1 units; a pivot of (0.5, 0.5)
        // puts its lower left corner at (-1, -0.5).
        const float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
        v.insert(v.end(), {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}});
        const float tw = static_cast<float>(sprite->texture->width());
        const float th = static_cast<float>(sprite->texture->height());
        float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
        // Flipping swaps texture coordinates and leaves the corners alone, so winding and pivot
        // stay as they are.
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        uv.insert(uv.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        for (int k = 0; k < 4; ++k) {
            c.push_back(color);
            n.push_back({0, 0, -1});
        }
        // Corners run from bottom left to bottom right, top right and top left. Both triangles go
        // clockwise with x to the right and y up.
        t.insert(t.end(), {0, 3, 2, 0, 2, 1});
    }
    mesh_.MarkModified();
    return mesh_;
}

} // namespace engine
