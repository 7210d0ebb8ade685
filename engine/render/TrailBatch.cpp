/*
 * Gathers trail ribbons into one mesh. Start collects the trails and gives the object's MeshFilter
 * a mesh that this batch keeps hold of; Build then refills that same mesh in place, so the filter
 * needs no new assignment. Before Start there is no mesh and Build does nothing.
 */
#include "engine/render/TrailBatch.h"

#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

REGISTER_COMPONENT(TrailBatch);

void TrailBatch::Describe(TypeBuilder& t) {
    t.Field("sources", &TrailBatch::sources);
    t.Field("viewer", &TrailBatch::viewer);
}

// The trails are kept as raw pointers that Build dereferences, so they must stay alive until Start
// runs again. A trail reached through two sources is listed, and drawn, twice.
void TrailBatch::Start() {
    trails_.clear();
    for (Transform* s : sources)
        if (s)
            for (TrailRenderer* tr : s->gameObject()->GetComponentsInChildren<TrailRenderer>(true)) {
                tr->SetEnabled(false); // drawn here, not on its own
                trails_.push_back(tr);
            }
    MeshFilter* mf = GetComponent<MeshFilter>();
    if (!mf) mf = gameObject()->AddComponent<MeshFilter>();
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "TrailBatch";
    mf->sharedMesh = mesh_;
}

void TrailBatch::Build() {
    if (!mesh_) return;
    mesh_->Clear(); // keeps the storage
    const Camera* cam = viewer ? viewer : Camera::main();
    const Vector3 eye = cam ? cam->position() : Vector3::zero();
    auto& v = mesh_->editVertices();
    auto& n = mesh_->editNormals();
    auto& c = mesh_->editColors();
    auto& uv = mesh_->editUV();
    auto& t = mesh_->editTriangles();
    for (TrailRenderer* tr : trails_) {
        // Tests the object and not the trail's enabled flag, which Start has turned off. Fewer
        // than two points make no ribbon.
        if (!tr->gameObject()->activeInHierarchy() || tr->positionCount() < 2) continue;
        const Mesh& m = tr->BuildMesh(eye);
        // Indices count from each trail's own first vertex, so they shift by what is already
        // joined: after a trail of 3 points (6 vertices), index 0 becomes 6.
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), m.vertices().begin(), m.vertices().end());
        n.insert(n.end(), m.normals().begin(), m.normals().end());
        c.insert(c.end(), m.colors().begin(), m.colors().end());
        uv.insert(uv.end(), m.uv().begin(), m.uv().end());
        for (int i : m.triangles())
            t.push_back(base + i);
    }
    mesh_->MarkModified();
    // Nothing to show: no draw at all rather than an empty one.
    if (auto* r = GetComponent<MeshRenderer>(); r && r->enabled() != !t.empty()) r->SetEnabled(!t.empty());
}

} // namespace engine
