#pragma once
// Scene and template files (JSON under content/, read through engine::Resources).
//
// Scene file:     { "objects": [ <object>, ... ] }
// Template file:  <object>
// <object>:       { "name": "SceneControl", "active": true, "tag": "Untagged", "layer": 0,
//                   "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],   (local values)
//                   "components": [ { "type": "Core_PoolSc", "enabled": true,
//                                     "fields": { "CheckInterval": 0.02, "Root": "Pool/Root" } } ],
//                   "children": [ <object>, ... ] }
//             or  { "template": "Environment/TileSet_1/Tile", "name": ..., "position": ..., "active": ... }
// References are an object name (searched in the file's own objects first, then the scene), a path
// "Root/Child", null, or { "template": "resource/path" }; they are resolved once the whole file is built.
// Every data error is logged with the file and the object, and the rest still loads.
#include <string>

#include "engine/data/Field.h"

namespace engine {
class Scene;
class GameObject;
} // namespace engine

namespace engine::data {

// Builds the file's objects into `scene` and runs their Awake/OnEnable. False when the file is
// missing or not valid JSON (logged).
bool LoadScene(Scene& scene, const std::string& resourcePath);
bool LoadSceneJson(Scene& scene, const Json& doc, const std::string& source);
// Builds a template tree (never active, no hooks). Null when it cannot be read (logged).
// Scene::LoadTemplate caches these; use it rather than this.
GameObject* LoadTemplate(Scene& scene, const std::string& resourcePath);
GameObject* LoadTemplateJson(Scene& scene, const Json& doc, const std::string& source);

// Writes an object tree in the file format (declared fields only).
Json DumpObject(const GameObject* root);
Json DumpScene(const Scene& scene);

} // namespace engine::data
