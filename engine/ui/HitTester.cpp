/*
 * Finds the topmost graphic under a screen point by scanning a flat copy of the UI trees. raycast
 * and topCanvas both go through prepare first, which rebuilds the lists when the structure version
 * changed and recomputes placements when the frame changed or they were invalidated. The lists
 * refer to one another by index, so rebuild clears and refills them together. refreshRects walks
 * the live trees beside the flat copy, and a mismatch there reveals a reordered or reparented
 * object and forces a rebuild.
 */
#include "engine/ui/HitTester.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool HitTester::Shape::contains(glm::vec2 p) const {
    const glm::vec2 d = p - origin;
    return valid && local.contains({glm::dot(inverseX, d), glm::dot(inverseY, d)});
}

// Inverts the 2D part of the placement. With axes (2, 0) and (0, 2), det is 4, inverseX is (0.5,
// 0), and a point 10 right of the origin has local x 5. A flat or non-finite placement stays
// invalid and contains nothing.
HitTester::Shape HitTester::shapeOf(const Placement& p) {
    Shape s;
    const glm::vec2 a(p.toCanvas[0]), b(p.toCanvas[1]);
    const float det = a.x * b.y - b.x * a.y;
    s.origin = glm::vec2(p.toCanvas[3]);
    s.local = p.rect;
    s.valid = std::isfinite(det) && std::abs(det) >= 1e-12f;
    if (s.valid) {
        s.inverseX = glm::vec2(b.y, -b.x) / det;
        s.inverseY = glm::vec2(-a.y, a.x) / det;
    }
    return s;
}

void HitTester::prepare(Engine& engine) {
    if (!built_ || builtVersion_ != UiComponent::structureVersion()) rebuild(engine);
    // A rebuild clears rectsValid_, so this test cannot skip the refresh that new lists need.
    if (rectsValid_ && rectsFrame_ == engine.time().frameCount) return;
    if (!refreshRects(engine)) {
        rebuild(engine);
        refreshRects(engine);
    }
}

void HitTester::rebuild(Engine& engine) {
    nodes_.clear();
    targets_.clear();
    clips_.clear();
    runs_.clear();
    for (const Scene* scene : {&engine.activeScene(), &engine.keptScene()})
        for (auto& root : scene->roots()) {
            if (allFound()) break;
            findCanvases(*root);
        }
    built_ = true;
    builtVersion_ = UiComponent::structureVersion();
    rectsValid_ = false;
}

namespace {

Canvas* canvasOn(const Object& object) {
    for (auto& c : object.components())
        if (auto* u = dynamic_cast<UiComponent*>(c.get());
            u && u->isAlive() && u->role() == UiComponent::Role::Canvas)
            return static_cast<Canvas*>(u);
    return nullptr;
}

}  // namespace

// A canvas nested in another counts as live but gets no run of its own, so with one present the
// counts differ and the search goes through all the roots. With no live canvas it stops at once.
bool HitTester::allFound() const {
    return runs_.size() == UiComponent::liveCanvases();
}

void HitTester::findCanvases(Object& object) {
    if (!object.activeSelf()) return;
    if (Canvas* canvas = canvasOn(object)) {
        if (!canvas->enabled()) return;
        Run run{canvas,
                static_cast<int>(runs_.size()),
                canvas->sortOrder,
                1.0f,
                static_cast<int>(nodes_.size()),
                0,
                static_cast<int>(targets_.size()),
                0};
        addNodes(object, -1, -1);
        run.endNode = static_cast<int>(nodes_.size());
        run.endTarget = static_cast<int>(targets_.size());
        runs_.push_back(run);
        return;
    }
    for (auto& child : object.children()) {
        if (allFound()) return;
        findCanvases(*child);
    }
}

// Appends the object and its active descendants depth first, so a parent's index precedes its
// children's and targets_ ends up in draw order. walk has to visit in this same order.
void HitTester::addNodes(Object& object, int parent, int clip) {
    const int me = static_cast<int>(nodes_.size());
    // One pass over the components, one cast each: rebuilds are dominated by casts.
    RectTransform* rect = nullptr;
    bool masked = false;
    const size_t firstTarget = targets_.size();
    for (auto& c : object.components()) {
        auto* u = dynamic_cast<UiComponent*>(c.get());
        if (!u || !u->isAlive()) continue;
        switch (u->role()) {
            case UiComponent::Role::Layout:
                if (!rect) rect = static_cast<RectTransform*>(u);
                break;
            case UiComponent::Role::Mask:
                masked = masked || u->enabled();
                break;
            case UiComponent::Role::Graphic:
                if (u->enabled()) targets_.push_back({static_cast<Graphic*>(u), me, -1, {}});
                break;
            case UiComponent::Role::Canvas:
                break;
        }
    }
    nodes_.push_back({&object, rect, parent});
    const bool placed = rect || parent < 0;
    if (!placed) targets_.resize(firstTarget);  // a graphic needs a rectangle
    if (placed && masked) {
        clips_.push_back({me, clip, {}});
        clip = static_cast<int>(clips_.size()) - 1;
    }
    // The clip is set only now because a mask may come after a graphic among the components. An
    // object's own mask clips its own graphics too.
    for (size_t i = firstTarget; i < targets_.size(); ++i) targets_[i].clip = clip;
    for (auto& child : object.children())
        if (child->activeSelf()) addNodes(*child, me, clip);
}

bool HitTester::walk(Object& object, int parent, int& index, int end) {
    // The live object must be the one recorded at this index. If siblings A and B were swapped, B
    // turns up where A was stored and the walk fails.
    if (index >= end || nodes_[static_cast<size_t>(index)].object != &object) return false;
    const size_t me = static_cast<size_t>(index++);
    const Node& node = nodes_[me];
    if (parent < 0) {
        placements_[me] = rootPlacement_;
    } else {
        const Placement& up = placements_[static_cast<size_t>(parent)];
        placements_[me] = node.rect ? node.rect->placeIn(up) : up;
    }
    for (auto& child : object.children())
        if (child->activeSelf() && !walk(*child, static_cast<int>(me), index, end)) return false;
    return true;
}

bool HitTester::refreshRects(Engine& engine) {
    placements_.resize(nodes_.size());
    for (Run& run : runs_) {
        run.scale = run.canvas->scaleFactor();
        run.sortOrder = run.canvas->sortOrder;
        rootPlacement_ = run.canvas->placement();
        int index = run.firstNode;
        Object& root = *nodes_[static_cast<size_t>(run.firstNode)].object;
        // An object gone from the end of the tree leaves index short of endNode, which no
        // comparison inside walk would notice.
        if (!walk(root, -1, index, run.endNode) || index != run.endNode) return false;
    }
    // Sort orders can change without a structure change, so each refresh sorts again. Runs can
    // move because each carries its own index ranges.
    std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.order < b.order;
    });
    constexpr float inf = std::numeric_limits<float>::infinity();
    boxes_.resize(targets_.size());
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target& t = targets_[i];
        const Placement& p = placements_[static_cast<size_t>(t.node)];
        t.shape = shapeOf(p);
        // Starts inside out, which rejects any finite point; an invalid shape keeps it that way.
        glm::vec4 box(inf, inf, -inf, -inf);
        if (t.shape.valid)
            for (const glm::vec2& c : p.corners())
                box = {std::min(box.x, c.x), std::min(box.y, c.y), std::max(box.z, c.x),
                       std::max(box.w, c.y)};
        boxes_[i] = box;
    }
    for (Clip& c : clips_) c.shape = shapeOf(placements_[static_cast<size_t>(c.node)]);
    rectsValid_ = true;
    rectsFrame_ = engine.time().frameCount;
    return true;
}

HitTester::Hit HitTester::raycast(Engine& engine, glm::vec2 screen) {
    prepare(engine);
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
        const glm::vec2 p = screen / run->scale;
        for (int i = run->endTarget - 1; i >= run->firstTarget; --i) {
            const glm::vec4& b = boxes_[static_cast<size_t>(i)];
            if (p.x < b.x || p.y < b.y || p.x > b.z || p.y > b.w) continue;
            const Target& t = targets_[static_cast<size_t>(i)];
            // The box only bounds a turned rectangle: a 100 by 100 one at 45 degrees has a box
            // about 141 wide, so the exact test follows.
            if (!t.graphic->raycastTarget || !t.shape.contains(p)) continue;
            int clip = t.clip;
            // Climbs from the innermost mask outwards; clip reaches -1 only when the point is
            // inside each of them. Otherwise the scan goes on to the targets below.
            while (clip >= 0 && clips_[static_cast<size_t>(clip)].shape.contains(p))
                clip = clips_[static_cast<size_t>(clip)].parent;
            if (clip < 0) return {t.graphic, run->canvas};
        }
    }
    return {};
}

Canvas* HitTester::topCanvas(Engine& engine) {
    prepare(engine);
    return runs_.empty() ? nullptr : runs_.back().canvas;
}

}  // namespace engine
