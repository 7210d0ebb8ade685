#pragma once
// The shaders listed in "Shaders/Shaders.json": name, GLSL files, queue, render state and declared
// properties. Loaded once; materials refer to the shaders by shared pointer.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class ShaderLibrary {
  public:
    // Reads the manifest (resource path) and the sources it names. Broken entries are logged and
    // skipped; returns the number of shaders loaded.
    int LoadManifest(const std::string& manifestPath = "Shaders/Shaders.json");
    // Parses a manifest given as text; sources are read relative to the manifest's folder.
    int LoadManifestText(const std::string& json, const std::string& folder);

    std::shared_ptr<Shader> Find(const std::string& name) const;
    // The game's shaders: the default manifest, loaded on first use.
    static ShaderLibrary& Shared();
    const std::vector<std::shared_ptr<Shader>>& all() const { return shaders_; }
    void Add(std::shared_ptr<Shader> shader);

    // "Geometry", "Transparent+1", "2450" -> queue value; -1 for text that is none of these.
    static int ParseQueue(const std::string& text);

  private:
    std::vector<std::shared_ptr<Shader>> shaders_;
};

} // namespace engine
