/*
 * Turns the object trees of the active and the kept scene into flat lists that the renderer can
 * draw in order. RenderList::gather picks the main camera, lets a Gatherer walk the roots, then
 * sorts the items and canvases. A subtree with an overlay camera is gathered into a nested
 * RenderList by a second Gatherer. The lists hold plain pointers to components and materials, so
 * they must be used before those objects change or go away.
 */
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailMaterial.h"
#include "engine/render/Water.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// One walk for one view. Set eye and view before the first visit, because add works out distances
// at once.
struct Gatherer {
    RenderList& list;
    glm::vec3 eye{0.0f}, view{0.0f, 0.0f, 1.0f};
    bool inOverlay = false;

    // Depth along the view direction, not straight distance: from the origin looking along z, the
    // point (3, 4, 10) has depth 10. Points behind the eye come out negative.
    float depthOf(const glm::vec3& p) const { return glm::dot(p - eye, view); }

    // Keeps the address of the material, which therefore has to outlive the list.
    void add(RenderItem::Kind kind, Component& c, const Material& m, const glm::vec3& at) {
        list.items.push_back(RenderItem{kind, &c, &m, m.renderQueue, depthOf(at)});
    }

    // The enabled overlay camera among the object's children: its subtree is a view of its own.
    static Camera* overlayOf(const Object& o) {
        for (auto& ch : o.children())
            if (ch->activeSelf())
                for (Camera* c : ch->getComponents<Camera>())
                    if (c->enabled() && c->overlay) return c;
        return nullptr;
    }

    void visit(Object& o) {
        if (!o.activeSelf()) return;
        // The nested walk starts at this same object and finds the same camera again; inOverlay is
        // what stops it from recursing forever. The return below keeps the subtree out of the
        // outer view.
        if (Camera* cam = overlayOf(o); cam && !inOverlay) {
            RenderList sub;
            sub.camera = cam;
            // Light and settings met so far carry over, so those inside the overlay's subtree
            // count only if none came before.
            sub.light = list.light;
            sub.settings = list.settings;
            Gatherer g{sub, cam->transform().position(), cam->transform().forward(), true};
            g.visit(o);
            RenderList::sort(sub.items);
            list.overlays.push_back(std::move(sub));
            return;
        }
        if (auto* canvas = o.getComponent<Canvas>()) {
            // A UI tree: drawn by the canvas pass, nothing 3D below it.
            if (canvas->enabled()) list.canvases.push_back(canvas);
            // Also reached for a disabled canvas, which thus hides its whole subtree.
            return;
        }
        for (auto& comp : o.components()) {
            Component* c = comp.get();
            if (!c->enabled() || o.isDestroyed()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                add(RenderItem::Kind::Mesh, *mr, mr->material, o.transform().position());
            } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(c)) {
                // Renderer::drawSkinned uses the shared mesh without testing it for null.
                if (sr->sharedMesh())
                    add(RenderItem::Kind::Skinned, *sr, sr->material, o.transform().position());
            } else if (auto* w = dynamic_cast<Water*>(c)) {
                add(RenderItem::Kind::Water, *w, w->material, o.transform().position());
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                if (ps->particles().empty()) continue;
                auto* pr = o.getComponent<ParticleRenderer>();
                // Static because the item stores its address beyond this call.
                static const Material fallback = ParticleRenderer::defaultMaterial();
                add(RenderItem::Kind::Particles, *ps, pr && pr->enabled() ? pr->material : fallback,
                    o.transform().position());
            } else if (auto* tr = dynamic_cast<TrailRenderer*>(c)) {
                // A band needs two points to span.
                if (tr->points().size() < 2) continue;
                auto* tm = o.getComponent<TrailMaterial>();
                static const Material fallback = TrailMaterial::defaultMaterial();
                // Sorted by the newest point, the last in the list.
                add(RenderItem::Kind::Trail, *tr, tm && tm->enabled() ? tm->material : fallback,
                    tr->points().back().position);
            } else if (auto* l = dynamic_cast<Light*>(c)) {
                // The first light in walk order wins; the same goes for the settings below.
                if (!list.light) list.light = l;
            } else if (auto* s = dynamic_cast<RenderSettings*>(c)) {
                if (!list.settings) list.settings = s;
            }
        }
        for (auto& ch : o.children()) visit(*ch);
    }
};

}  // namespace

RenderList RenderList::gather(Engine& engine) {
    RenderList list;
    list.camera = Camera::main(engine);
    Gatherer g{list};
    if (list.camera) {
        g.eye = list.camera->transform().position();
        g.view = list.camera->transform().forward();
    }
    // The active scene goes first, so its light and settings win over those of the kept objects.
    for (Scene* s : {&engine.activeScene(), &engine.keptScene()})
        for (auto& root : s->roots()) g.visit(*root);
    sort(list.items);
    std::stable_sort(list.canvases.begin(), list.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return list;
}

// Stable, so equal items keep their scene order and don't swap between frames. Of two items at
// distances 5 and 9 in one queue, an opaque pair draws 5 first and a blended pair 9 first.
void RenderList::sort(std::vector<RenderItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const RenderItem& a, const RenderItem& b) {
        const bool ta = a.queue >= Material::transparentQueue,
                   tb = b.queue >= Material::transparentQueue;
        // When just one of the two is blended, a goes first exactly if b is the blended one.
        if (ta != tb) return tb;
        if (a.queue != b.queue) return a.queue < b.queue;
        // Opaque: nearest first, so hidden pixels are rejected early; blended: farthest first.
        return ta ? a.distance > b.distance : a.distance < b.distance;
    });
}

}  // namespace engine
