/*
 * Turns JSON documents into object trees and writes trees back as JSON. Loading parses the text,
 * builds objects depth-first with their components and fields, and queues references by name until
 * the tree exists. Scene objects are activated only after those references are resolved; a
 * template is built and resolved but not activated here. A problem inside a node is logged with
 * its place and loading goes on, while a document that can't be parsed or has the wrong outer
 * shape is refused. Dumping walks the tree in the same order and writes references in forms the
 * loader accepts.
 */
#include "engine/data/SceneData.h"

#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine::data {

namespace {

// Keys outside these two sets are reported but don't stop the load. A key newly read by the loader
// has to be added here too.
const std::set<std::string> kObjectKeys = {"name",     "active", "tag",        "layer",    "position",
                                           "rotation", "scale",  "components", "children", "template"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields"};

// Walks up the parents and puts each name in front, so Leaf under Mid under Root gives
// "Root/Mid/Leaf". Siblings with equal names give equal paths.
std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (Transform* p = go->transform()->parent(); p; p = p->parent())
        path = p->gameObject()->name + "/" + path;
    return path;
}

// One loader serves one document: where_ follows the node being read so that errors can name it,
// and refs_ collects references. All roots must be built before Resolve runs, because a reference
// may name an object that comes later.
class Loader final : public FieldReader {
  public:
    Loader(Scene& scene, std::string source, bool isTemplate)
        : scene_(scene), source_(std::move(source)), template_(isTemplate) {}

    // Puts source and place before the text, as in "Level: object 'Root/Door' component 'Mover'
    // field 'speed': expected a number".
    void Error(const std::string& message) override {
        Log::Error(source_ + ": " + where_ + (where_.empty() ? "" : ": ") + message);
    }

    void Reference(const Json& value, std::function<bool(GameObject*, std::string&)> assign) override {
        // No target is a valid value: assign isn't called, so a pointer field keeps the null its
        // Load has just set.
        if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return;
        // A template doesn't depend on the tree being built, so it is loaded and assigned at once
        // instead of queued.
        if (value.is_object() && value.contains("template") && value["template"].is_string()) {
            std::string path = value["template"].get<std::string>();
            GameObject* t = scene_.LoadTemplate(path);
            std::string why;
            if (!t)
                Error("template '" + path + "' could not be loaded");
            else if (!assign(t, why))
                Error("template '" + path + "' " + why);
            return;
        }
        if (!value.is_string()) {
            Error("expected an object name or path");
            return;
        }
        // The place is stored too, since where_ has moved on when Resolve reports a failure. For
        // pointer fields assign holds the field's address, so the field must not move before then.
        refs_.push_back({value.get<std::string>(), std::move(assign), where_});
    }

    // Builds a node and its subtree, or returns null if the node isn't a JSON object. The object
    // comes first, then its properties and components, then its children, which need its transform
    // as parent.
    GameObject* Build(const Json& node, Transform* parent) {
        std::string saved = where_;
        if (!node.is_object()) {
            Error("an object must be a JSON object");
            return nullptr;
        }
        std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                                                                             : std::string("GameObject");
        // The object doesn't exist yet, so its path is joined from the parent's path and the new
        // name.
        where_ = "object '" + (parent ? PathOf(parent->gameObject()) + "/" : std::string()) + name + "'";
        for (auto& [key, v] : node.items())
            if (!kObjectKeys.count(key)) Error("unknown key '" + key + "'");

        GameObject* go = nullptr;
        if (node.contains("template")) {
            if (!node["template"].is_string()) {
                Error("'template' must be a resource path");
            } else {
                std::string path = node["template"].get<std::string>();
                GameObject* t = scene_.LoadTemplate(path);
                if (!t)
                    Error("template '" + path + "' could not be loaded");
                else {
                    std::unordered_map<const Object*, Object*> map;
                    // The node is laid over this copy: properties it names replace the copied
                    // ones, those it lacks stay, and its children are built under the copied
                    // object.
                    go = scene_.CloneTree(t, parent, template_, map);
                    if (!node.contains("name")) name = t->name;
                    go->name = name;
                }
            }
        }
        // Also reached when the template was unusable, so the node's own properties, components
        // and children still have an object to go on.
        if (!go) go = scene_.CreateUnactivated(name, parent, template_);
        if (!first_) first_ = go;

        ReadProperties(node, go);
        if (node.contains("components")) {
            const Json& comps = node["components"];
            if (!comps.is_array())
                Error("'components' must be a list");
            else
                for (const Json& c : comps)
                    BuildComponent(c, go);
        }
        if (node.contains("children")) {
            const Json& kids = node["children"];
            if (!kids.is_array())
                Error("'children' must be a list");
            else
                for (const Json& k : kids)
                    Build(k, go->transform());
        }
        // Children and components have changed the place by now; the caller's must be back before
        // its next node is read.
        where_ = saved;
        return go;
    }

    // A failed reference is reported and leaves its field unassigned, and the rest are still
    // tried.
    void Resolve(const std::vector<GameObject*>& roots) {
        for (Pending& p : refs_) {
            where_ = p.where;
            GameObject* target = Lookup(roots, p.path);
            if (!target) {
                Error("no object named '" + p.path + "'");
                continue;
            }
            std::string why;
            if (!p.assign(target, why)) Error("object '" + p.path + "' " + why);
        }
        refs_.clear();
        where_.clear();
    }

  private:
    struct Pending {
        std::string path;
        std::function<bool(GameObject*, std::string&)> assign;
        std::string where;
    };

    // False means out must not be used: a missing key is silent, a malformed value is reported. In
    // both cases the caller skips the setter and the transform keeps its value.
    bool Vec(const Json& node, const char* key, float* out) {
        if (!node.contains(key)) return false;
        if (detail::ReadFloats(node[key], out, 3)) return true;
        Error(std::string("'") + key + "' must be [x, y, z]");
        return false;
    }

    void ReadProperties(const Json& node, GameObject* go) {
        if (node.contains("tag")) {
            if (node["tag"].is_string())
                go->tag = node["tag"].get<std::string>();
            else
                Error("'tag' must be a string");
        }
        if (node.contains("layer")) {
            if (node["layer"].is_number_integer())
                go->layer = node["layer"].get<int>();
            else
                Error("'layer' must be a whole number");
        }
        float v[3];
        Transform* t = go->transform();
        if (Vec(node, "position", v)) t->SetLocalPosition({v[0], v[1], v[2]});
        // Only three Euler angles are accepted here, unlike a Quaternion field, which also takes
        // four raw components.
        if (Vec(node, "rotation", v)) t->SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
        if (Vec(node, "scale", v)) t->SetLocalScale({v[0], v[1], v[2]});
        if (node.contains("active")) {
            if (node["active"].is_boolean())
                go->SetActive(node["active"].get<bool>());
            else
                Error("'active' must be true or false");
        }
    }

    // Without a known type no component is added. After that, a bad key or field costs only that
    // entry and the component stays.
    void BuildComponent(const Json& node, GameObject* go) {
        std::string saved = where_;
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            Error("a component needs a \"type\" name");
            return;
        }
        std::string typeName = node["type"].get<std::string>();
        const ComponentType* type = ComponentType::Find(typeName);
        if (!type) {
            Error("unknown component type '" + typeName + "'");
            return;
        }
        where_ = saved + " component '" + typeName + "'";
        for (auto& [key, v] : node.items())
            if (!kComponentKeys.count(key)) Error("unknown key '" + key + "'");
        Component* c = scene_.AddUnactivated(go, *type);
        if (!c) {
            where_ = saved;
            return;
        }
        if (node.contains("enabled")) {
            // The key is an error on a component that isn't a Behaviour, even when its value is
            // true.
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!node["enabled"].is_boolean())
                Error("'enabled' must be true or false");
            else if (!b)
                Error("this component cannot be disabled");
            else
                b->SetEnabled(node["enabled"].get<bool>());
        }
        if (node.contains("fields")) {
            const Json& fields = node["fields"];
            if (!fields.is_object())
                Error("'fields' must be a JSON object");
            else
                for (auto& [fieldName, value] : fields.items()) {
                    const FieldInfo* f = type->FindField(fieldName);
                    // Restored after each field, so that field names don't pile up in the place.
                    std::string componentWhere = where_;
                    where_ += " field '" + fieldName + "'";
                    if (!f)
                        Error("unknown field");
                    else {
                        // JSON conversions can throw; catching per field lets the remaining fields
                        // load.
                        try {
                            f->load(c, value, *this);
                        } catch (const std::exception& e) {
                            Error(std::string("bad value (") + e.what() + ")");
                        }
                    }
                    where_ = componentWhere;
                }
        }
        where_ = saved;
    }

    // Checks an object before its children, so among equal names the first one in depth-first
    // order wins.
    static GameObject* FindByName(GameObject* go, const std::string& name) {
        if (go->name == name) return go;
        for (Transform* t : go->transform()->children())
            if (GameObject* f = FindByName(t->gameObject(), name)) return f;
        return nullptr;
    }

    // "Root/Arm/Hand" is split at the first slash: each root named Root is asked for "Arm/Hand",
    // moving on to the next such root if that finds nothing. A bare name is sought at every depth.
    GameObject* Lookup(const std::vector<GameObject*>& roots, const std::string& path) {
        std::size_t slash = path.find('/');
        if (slash != std::string::npos) {
            std::string first = path.substr(0, slash);
            for (GameObject* r : roots)
                if (r->name == first)
                    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        } else {
            for (GameObject* r : roots)
                if (GameObject* f = FindByName(r, path)) return f;
        }
        // Objects from this document take precedence. Only a scene load falls back to the scene's
        // own search; names in a template must lie in its own tree.
        return template_ ? nullptr : scene_.Find(path, true);
    }

    Scene& scene_;
    std::string source_;
    bool template_;
    std::string where_;
    std::vector<Pending> refs_;

  public:
    GameObject* first_ = nullptr;
};

// Logs the cause itself, so callers only need to stop on an empty result.
std::optional<Json> Parse(const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Resource '" + path + "' was not found.");
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& e) {
        Log::Error(path + ": not valid JSON (" + e.what() + ")");
        return std::nullopt;
    }
}

class Writer final : public FieldWriter {
  public:
    explicit Writer(const GameObject* root) : root_(root) {}
    Json Reference(const Object* target) override {
        if (!target) return nullptr;
        const GameObject* go = dynamic_cast<const GameObject*>(target);
        // A component is written as the object it sits on; on loading, the field's type picks the
        // component from that object.
        if (!go)
            if (auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
        if (!go) return nullptr;
        // A template root outside the dumped tree is written by resource path. Within a template's
        // own dump the two roots are equal, so a reference to its root becomes a plain path.
        if (go->isTemplate() && !go->transform()->parent() &&
            go->transform()->root() != root_->transform()->root()) {
            std::string path = go->scene()->TemplatePath(go);
            if (!path.empty()) return Json{{"template", path}};
        }
        return PathOf(go);
    }

  private:
    const GameObject* root_;
};

// Object properties are left out when they equal the values tested here, so a plain object can
// shrink to its name. Component fields are written even at their defaults.
Json Dump(const GameObject* go, Writer& w) {
    Json node;
    node["name"] = go->name;
    if (!go->activeSelf()) node["active"] = false;
    if (go->tag != "Untagged") node["tag"] = go->tag;
    if (go->layer != 0) node["layer"] = go->layer;
    const Transform* t = go->transform();
    if (!t->localPosition().Equals(Vector3::zero()))
        node["position"] = {t->localPosition().x, t->localPosition().y, t->localPosition().z};
    if (Quaternion::Angle(t->localRotation(), Quaternion::identity()) != 0) {
        Vector3 e = t->localEulerAngles();
        node["rotation"] = {e.x, e.y, e.z};
    }
    if (!t->localScale().Equals(Vector3::one()))
        node["scale"] = {t->localScale().x, t->localScale().y, t->localScale().z};
    Json comps = Json::array();
    // Index 0 gets no entry in the list; the transform's values are already written as position,
    // rotation and scale.
    for (std::size_t i = 1; i < go->components().size(); ++i) {
        const Component* c = go->components()[i];
        Json cn;
        cn["type"] = c->type().name;
        if (!c->enabled()) cn["enabled"] = false;
        Json fields = Json::object();
        for (const FieldInfo& f : c->type().fields)
            fields[f.name] = f.dump(c, w);
        if (!fields.empty()) cn["fields"] = fields;
        comps.push_back(cn);
    }
    if (!comps.empty()) node["components"] = comps;
    Json kids = Json::array();
    for (const Transform* k : t->children())
        kids.push_back(Dump(k->gameObject(), w));
    if (!kids.empty()) node["children"] = kids;
    return node;
}

} // namespace

// Returns false only when the "objects" list is missing or isn't a list. Objects that fail to
// build are left out and the result is still true.
bool LoadSceneJson(Scene& scene, const Json& doc, const std::string& source) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Log::Error(source + ": a scene file needs an \"objects\" list.");
        return false;
    }
    Loader loader(scene, source, false);
    std::vector<GameObject*> roots;
    scene.SetBuilding(true);
    for (const Json& node : doc["objects"])
        if (GameObject* go = loader.Build(node, nullptr)) roots.push_back(go);
    // References must be filled before ActivateLoaded, so that objects aren't activated with
    // fields still waiting for their targets.
    loader.Resolve(roots);
    scene.SetBuilding(false);
    scene.ActivateLoaded(roots);
    return true;
}

bool LoadScene(Scene& scene, const std::string& path) {
    std::optional<Json> doc = Parse(path);
    if (!doc) return false;
    return LoadSceneJson(scene, *doc, path);
}

// The document itself is the root node, without an "objects" list. References are resolved against
// that single root.
GameObject* LoadTemplateJson(Scene& scene, const Json& doc, const std::string& source) {
    if (!doc.is_object()) {
        Log::Error(source + ": a template file holds one object.");
        return nullptr;
    }
    Loader loader(scene, source, true);
    GameObject* root = loader.Build(doc, nullptr);
    if (root) loader.Resolve({root});
    return root;
}

GameObject* LoadTemplate(Scene& scene, const std::string& path) {
    std::optional<Json> doc = Parse(path);
    if (!doc) return nullptr;
    return LoadTemplateJson(scene, *doc, path);
}

Json DumpObject(const GameObject* root) {
    Writer w(root);
    return Dump(root, w);
}

// Each root gets its own Writer, because the template check compares a target with the tree being
// written.
Json DumpScene(const Scene& scene) {
    Json objects = Json::array();
    for (const GameObject* go : scene.rootObjects()) {
        Writer w(go);
        objects.push_back(Dump(go, w));
    }
    return Json{{"objects", objects}};
}

} // namespace engine::data
