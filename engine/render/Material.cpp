/*
 * Keeps a material's own property values in a small list searched by id, laid over the defaults of
 * its shader. Setters go through Slot, which finds or adds the entry and raises version_; scalar
 * and colour getters go through GetVector, which falls back to the shader. Floats, colours and
 * vectors share one Vector4 per id, and isTexture tells such an entry from a texture.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (shader_) name = shader_->name();
}

int Material::ColorID() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexID() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

// Property values survive the change, but a queue set on the material is dropped in favour of the
// new shader's.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    renderQueue_ = RenderQueue::FromShader;
    ++version_;
}

int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue : RenderQueue::Geometry;
}

void Material::SetRenderQueue(int queue) {
    if (queue < 0)
        renderQueue_ = RenderQueue::FromShader;
    else
        renderQueue_ = queue > RenderQueue::Max ? RenderQueue::Max : queue;
}

const Material::Value* Material::FindValue(int id) const {
    for (const auto& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

// Keeps one entry per id. The reference must be used before another Slot call, since adding an
// entry can move the list.
Material::Value& Material::Slot(int id) {
    ++version_;
    for (auto& v : values_)
        if (v.id == id) return v;
    values_.push_back({});
    values_.back().id = id;
    return values_.back();
}

void Material::SetFloat(int id, float v) {
    Value& s = Slot(id);
    s.isTexture = false;
    s.v = {v, 0, 0, 0};
}

void Material::SetColor(int id, const Color& c) {
    Value& s = Slot(id);
    s.isTexture = false;
    s.v = {c.r, c.g, c.b, c.a};
}

void Material::SetVector(int id, const Vector4& v) {
    Value& s = Slot(id);
    s.isTexture = false;
    s.v = v;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> t) {
    Value& s = Slot(id);
    s.isTexture = true;
    s.texture = std::move(t);
}

// The material's own value wins, then the shader's default, then scale 1 and offset 0 for
// scale-offset ids, then zero. An entry holding a texture counts as unset.
Vector4 Material::GetVector(int id) const {
    if (const Value* v = FindValue(id); v && !v->isTexture) return v->v;
    if (shader_)
        if (const ShaderProperty* p = shader_->FindProperty(id); p && p->type != ShaderPropertyType::Texture)
            return p->defaultValue;
    if (Shader::IsScaleOffsetID(id)) return {1, 1, 0, 0};
    return {};
}

bool Material::FadedOut() const {
    // A shader that writes depth has an effect even when its colour is invisible, so it is never
    // skipped.
    if (!shader_ || shader_->fades.empty() || shader_->zWrite) return false;
    if (shader_->blend != BlendMode::Alpha && shader_->blend != BlendMode::Additive) return false;
    for (const Shader::Fade& f : shader_->fades) {
        const Vector4 v = GetVector(f.id);
        // One fade at exactly 0 is enough; 0.001 still draws.
        if ((f.colourAlpha ? v.w : v.x) == 0) return true;
    }
    return false;
}

float Material::GetFloat(int id) const {
    return GetVector(id).x;
}

Color Material::GetColor(int id) const {
    const Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}

const std::shared_ptr<Texture>& Material::GetTexture(int id) const {
    // Static, so the returned reference outlives the call when no texture is set.
    static const std::shared_ptr<Texture> none;
    if (const Value* v = FindValue(id); v && v->isTexture) return v->texture;
    return none;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    const int id = Shader::PropertyToID(std::string(name) + "_ST");
    // Reads all four components first, so that writing the offset in z and w keeps the scale in x
    // and y.
    Vector4 st = GetVector(id);
    st.z = offset.x;
    st.w = offset.y;
    SetVector(id, st);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    const int id = Shader::PropertyToID(std::string(name) + "_ST");
    Vector4 st = GetVector(id);
    st.x = scale.x;
    st.y = scale.y;
    SetVector(id, st);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Vector4 st = GetVector(Shader::PropertyToID(std::string(name) + "_ST"));
    return {st.z, st.w};
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Vector4 st = GetVector(Shader::PropertyToID(std::string(name) + "_ST"));
    return {st.x, st.y};
}

// Replaces the whole list, so values set only here are lost; shader and queue stay. Textures are
// shared, not duplicated.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    values_ = other.values_;
    ++version_;
}

} // namespace engine
