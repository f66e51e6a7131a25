#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// One shape of a vector sprite, in pixels from the sprite's bottom-left corner.
struct SpriteShape {
    enum class Kind { Rect, Circle, Polygon, Star, Line, Arc };
    Kind kind = Kind::Rect;
    glm::vec4 color{1.0f};             // 0..1, straight alpha
    glm::vec2 min{0.0f}, max{0.0f};    // rect
    float radius = 0.0f;               // rect corners, circle, star's outer points, arc
    float inner = 0.0f;                // star's inner points
    int points = 5;                    // star
    float rotation = 0.0f;             // star, degrees counter-clockwise
    float from = 0.0f, to = 360.0f;    // arc, degrees counter-clockwise from +x
    glm::vec2 centre{0.0f};            // circle, star, arc
    std::vector<glm::vec2> vertices;   // polygon
    glm::vec2 start{0.0f}, end{0.0f};  // line
    float width = 1.0f;                // line, arc
    // Above 0: only an outline this wide is drawn.
    float stroke = 0.0f;
    // Cuts the shape out of what is painted so far (holes) instead of painting it.
    bool erase = false;

    // Signed distance in pixels from p to the shape's edge: negative inside.
    float distance(glm::vec2 p) const;
};

// Paints the shapes in order over the bitmap, each edge smoothed over one pixel of the bitmap;
// the shapes are scaled by `scale` about their origin, then moved by `offset` bitmap pixels.
void rasterise(const std::vector<SpriteShape>& shapes, Bitmap& target, float scale = 1.0f,
               glm::vec2 offset = glm::vec2(0.0f));

}  // namespace engine
