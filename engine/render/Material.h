#pragma once
// A shader plus named parameters. Setting a property the shader does not declare stores it
// silently; reading a property that was never set gives the shader's default, or 0 / black /
// no texture when the shader does not declare it. Each texture has a "<name>_ST" vector
// (scale xy, offset zw; default (1, 1, 0, 0)).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
  public:
    explicit Material(std::shared_ptr<Shader> shader);
    // Copies shader, queue and every property (not the name's "(Instance)" suffix: callers name copies).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // A new shader also resets the queue to the shader's own.
    void SetShader(std::shared_ptr<Shader> shader);

    // The queue in use: the material's own if set, else the shader's.
    int renderQueue() const;
    // True when drawing it would change nothing: a blended, non-depth-writing shader faded out by
    // one of its fade properties (Shader::fades).
    bool FadedOut() const;
    // -1 goes back to the shader's queue; other values are clamped to 0..5000.
    void SetRenderQueue(int queue);
    int rawRenderQueue() const { return renderQueue_; }

    bool HasProperty(int id) const { return shader_ && shader_->HasProperty(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    void SetFloat(int id, float v);
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }

    void SetColor(int id, const Color& c);
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

    void SetVector(int id, const Vector4& v);
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

    void SetTexture(int id, std::shared_ptr<Texture> t);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    const std::shared_ptr<Texture>& GetTexture(int id) const;
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;

    // The conventional main colour and texture.
    Color color() const { return GetColor(ColorID()); }
    void SetColor(const Color& c) { SetColor(ColorID(), c); }
    const std::shared_ptr<Texture>& mainTexture() const { return GetTexture(MainTexID()); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexID(), std::move(t)); }

    // Takes every property value of another material; shader and queue stay.
    void CopyPropertiesFromMaterial(const Material& other);

    // Explicitly set values, for the backend.
    struct Value {
        int id = 0;
        bool isTexture = false;
        Vector4 v;
        std::shared_ptr<Texture> texture;
    };
    const std::vector<Value>& values() const { return values_; }
    const Value* FindValue(int id) const;
    // Bumped on every change, so a backend can skip unchanged uploads.
    std::uint64_t version() const { return version_; }

    static int ColorID();
    static int MainTexID();

  private:
    Value& Slot(int id);

    std::shared_ptr<Shader> shader_;
    int renderQueue_ = RenderQueue::FromShader;
    std::vector<Value> values_;
    std::uint64_t version_ = 1;
};

} // namespace engine
