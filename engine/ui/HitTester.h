#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiGeometry.h"

namespace engine {

class Engine;
class Object;
class Canvas;
class Graphic;
class RectTransform;

// Finds the topmost raycast target under a screen point. Keeps every active UI tree flattened in
// draw order with the graphics' rectangles in canvas units, so a hit test is a scan of boxes from
// the top. The flat list is rebuilt when a UI component is enabled, disabled or destroyed, or when
// the tree's shape changed (reparented or reordered objects); the rectangles are recomputed once
// per frame and after anything that may have moved them (see invalidateRects).
class HitTester {
  public:
    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };

    Hit raycast(Engine& engine, glm::vec2 screen);
    // The canvas drawn on top of all others; nullptr when there is none.
    Canvas* topCanvas(Engine& engine);
    // Layout may have changed: recompute the rectangles before the next hit test.
    void invalidateRects() { rectsValid_ = false; }

  private:
    struct Node {
        Object* object;
        RectTransform* rect;
        int parent;  // index into nodes_, -1 for a canvas root
    };
    // The local-to-canvas inverse of a placement, flattened for the scan.
    struct Shape {
        glm::vec2 origin{0.0f};
        glm::vec2 inverseX{0.0f}, inverseY{0.0f};
        Rect local;
        bool valid = false;
        bool contains(glm::vec2 p) const;
    };
    struct Target {
        Graphic* graphic;
        int node;
        int clip;  // index into clips_, -1 when not clipped
        Shape shape;
    };
    struct Clip {
        int node;
        int parent;
        Shape shape;
    };
    struct Run {
        Canvas* canvas;
        int order;  // discovery order, which breaks sort order ties
        int sortOrder;
        float scale;
        int firstNode, endNode;
        int firstTarget, endTarget;
    };

    void prepare(Engine& engine);
    void rebuild(Engine& engine);
    void findCanvases(Object& object);
    // Every live canvas has its run: the rest of the scenes holds no more.
    bool allFound() const;
    void addNodes(Object& object, int parent, int clip);
    bool refreshRects(Engine& engine);
    bool walk(Object& object, int parent, int& index, int end);
    static Shape shapeOf(const Placement& p);

    bool built_ = false;
    uint64_t builtVersion_ = 0;
    bool rectsValid_ = false;
    int rectsFrame_ = -1;
    std::vector<Node> nodes_;
    std::vector<Target> targets_;
    std::vector<glm::vec4> boxes_;  // per target: min x, min y, max x, max y in canvas units
    std::vector<Clip> clips_;
    std::vector<Run> runs_;              // sorted by sort order, drawn first to last
    std::vector<Placement> placements_;  // per node
    Placement rootPlacement_;
};

}  // namespace engine
