/*
 * Computes signed distances to simple shapes and turns them into smoothed pixels. For each shape
 * in turn, rasterise() maps the centre of each bitmap pixel back into the shape's coordinates,
 * asks distance() how far the edge is, and paints or erases by the coverage that gives. Polygons
 * and stars share one outline routine, built on the same point-to-segment distance that lines use.
 */
#include "engine/render/SpriteShape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping makes a point beyond either end measure to that end. A segment of zero length would
    // divide by zero, so it counts as the point a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Distance to the outline, negative inside by the even-odd rule.
float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Fewer than three corners enclose nothing; a distance this large gives no coverage.
    if (v.size() < 3) return 1e9f;
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segmentDistance(p, v[j], v[i]));
        // An edge counts only when its ends lie on different sides of p's height, which also keeps
        // the divisor from being zero. Each crossing to the right of p flips the result.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

std::vector<glm::vec2> starVertices(const SpriteShape& s) {
    std::vector<glm::vec2> v;
    const int n = std::max(2, s.points);
    const float start = glm::half_pi<float>() + glm::radians(s.rotation);
    // With 5 points this gives ten corners 36 degrees apart, the first straight up at rotation 0,
    // outer and inner in turn.
    for (int i = 0; i < 2 * n; ++i) {
        const float a = start + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(n);
        const float r = i % 2 == 0 ? s.radius : s.inner;
        v.push_back(s.centre + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

}  // namespace

float SpriteShape::distance(glm::vec2 p) const {
    float d = 0.0f;
    switch (kind) {
        case Kind::Rect: {
            const glm::vec2 c = (min + max) * 0.5f, half = glm::abs(max - min) * 0.5f;
            const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
            // For a square-cornered rect from (0, 0) to (20, 10) and p = (23, 14), q is (3, 4) and
            // the distance 5. Inside, both parts of q are negative and the larger one gives the
            // nearest side.
            const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
            d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            break;
        }
        case Kind::Circle:
            d = glm::length(p - centre) - radius;
            break;
        case Kind::Polygon:
            d = polygonDistance(p, vertices);
            break;
        case Kind::Star:
            d = polygonDistance(p, starVertices(*this));
            break;
        case Kind::Line:
            d = segmentDistance(p, start, end) - width * 0.5f;
            break;
        case Kind::Arc: {
            const glm::vec2 q = p - centre;
            const float a0 = glm::radians(from), span = glm::radians(to - from);
            float a = std::atan2(q.y, q.x) - a0;
            // Brings the angle into one turn from the arc's start, so an arc may cross 0 degrees:
            // from 350 to 370, a point at 5 degrees becomes 15, within the span of 20.
            a -= glm::two_pi<float>() * std::floor(a / glm::two_pi<float>());
            if (a <= span) {
                d = std::abs(glm::length(q) - radius);
            } else {
                // Beyond the sweep the nearer end point counts, which gives the band round ends.
                const glm::vec2 e0 = radius * glm::vec2(std::cos(a0), std::sin(a0));
                const glm::vec2 e1 = radius * glm::vec2(std::cos(a0 + span), std::sin(a0 + span));
                d = std::min(glm::length(q - e0), glm::length(q - e1));
            }
            d -= width * 0.5f;
            break;
        }
    }
    // A stroke of 4 reaches 2 pixels to each side of the edge.
    return stroke > 0.0f ? std::abs(d) - stroke * 0.5f : d;
}

void rasterise(const std::vector<SpriteShape>& shapes, Bitmap& target, float scale,
               glm::vec2 offset) {
    for (const SpriteShape& shape : shapes) {
        // A star's corners are worked out once, not again for every pixel.
        SpriteShape star;
        if (shape.kind == SpriteShape::Kind::Star) {
            star = shape;
            star.kind = SpriteShape::Kind::Polygon;
            star.vertices = starVertices(shape);
        }
        const SpriteShape& s = shape.kind == SpriteShape::Kind::Star ? star : shape;
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x) {
                const glm::vec2 pixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // The distance is scaled back to bitmap pixels, so the smoothing stays one pixel
                // wide at any scale; a scale of 0 would divide by zero.
                const float d = s.distance((pixel - offset) / scale) * scale;
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                glm::u8vec4 px = target.at(x, y);
                if (s.erase) {
                    // Only alpha drops; the colour beneath stays as it was.
                    px.a = static_cast<uint8_t>(std::lround(px.a * (1.0f - cover * s.color.a)));
                    target.set(x, y, px);
                    continue;
                }
                const glm::vec4 dst = glm::vec4(px) / 255.0f;
                const float sa = s.color.a * cover;
                const float outA = sa + dst.a * (1.0f - sa);
                glm::vec3 rgb = glm::vec3(s.color);
                // Dividing by the resulting alpha keeps the colour straight: a half-covered white
                // pixel over a clear one becomes white at alpha 0.5, not grey.
                if (outA > 0.0f)
                    rgb = (glm::vec3(s.color) * sa + glm::vec3(dst) * dst.a * (1.0f - sa)) / outA;
                target.set(
                    x, y,
                    glm::u8vec4(glm::round(glm::clamp(glm::vec4(rgb, outA), 0.0f, 1.0f) * 255.0f)));
            }
    }
}

}  // namespace engine
