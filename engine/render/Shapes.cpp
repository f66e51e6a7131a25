/*
 * Builds each shape by passing `grid` a function that turns (u, v) into a position and a normal,
 * then adding discs where the shape has flat ends. The builders ignore winding while they add
 * triangles, so `orient` has to run last, once all indices and normals are in place. Each builder
 * returns a new mesh and keeps nothing between calls. `byName` calls the builders with their
 * default sizes.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace engine::shapes {

namespace {

constexpr float pi = glm::pi<float>();

// Generators push quads without minding their turn; this winds every triangle to face along
// its vertices' normals.
void orient(MeshData& m) {
    // Writing the test as i + 2 < size keeps an empty index list from wrapping the unsigned
    // arithmetic.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        const glm::vec3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // Only the sign of the dot product matters, so the sum is not normalised.
        const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // Swapping two corners reverses the turn. A triangle without area gives 0 and stays as it
        // is.
        if (glm::dot(face, n) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// The corners must go round the quad in order, in either direction; the split runs from a to c.
void addQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.addTriangle(a, b, c);
    m.addTriangle(a, c, d);
}

// A grid of (rows + 1) x (cols + 1) vertices from a function of (u, v) giving position and normal.
template <class Fn>
void grid(MeshData& m, int cols, int rows, Fn&& at) {
    // Indices start after the vertices already there, so a grid can be appended to a mesh that has
    // other parts.
    const auto base = static_cast<uint32_t>(m.vertexCount());
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j) {
            // Both counts must be at least 1, or this divides by zero. On closed shapes the last
            // column repeats the first one's place with u = 1, so the texture ends there instead
            // of running backwards.
            const glm::vec2 uv(static_cast<float>(j) / cols, static_cast<float>(i) / rows);
            glm::vec3 p, n;
            at(uv, p, n);
            m.addVertex(p, n, uv);
        }
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // With cols = 2 the stride is 3, so row 1, column 0 gives the quad 3, 4, 7, 6.
            const uint32_t a = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            addQuad(m, a, a + 1, a + 1 + stride, a + stride);
        }
}

// A flat disc at height y facing `up` (+1 or -1).
void disc(MeshData& m, float radius, float y, float up, int segments) {
    // The disc has its own rim vertices, because the side wall at the same points needs other
    // normals; sharing them would smooth away the hard edge.
    const glm::vec3 n(0.0f, up, 0.0f);
    const uint32_t centre = m.addVertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    // One rim vertex more than there are segments: the last repeats the first, so the fan below
    // closes without wrapping its index.
    for (int j = 0; j <= segments; ++j) {
        const float t = 2.0f * pi * static_cast<float>(j) / segments;
        m.addVertex({radius * std::cos(t), y, radius * std::sin(t)}, n,
                    {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
    }
    for (int j = 0; j < segments; ++j)
        m.addTriangle(centre, centre + 1 + static_cast<uint32_t>(j),
                      centre + 2 + static_cast<uint32_t>(j));
}

// The unit vector in the x-z plane at angle t, from +x toward +z.
glm::vec3 around(float t) {
    return {std::cos(t), 0.0f, std::sin(t)};
}

}  // namespace

MeshData box(glm::vec3 size) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = s;
            // The other two axes follow in cyclic order: for axis 1 (y), u is z and v is x. Each
            // face has four vertices of its own, 24 in all, so the normals stay flat at the edges.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            grid(m, 1, 1, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& nn) {
                p[axis] = s * h[axis];
                p[u] = (uv.x * 2.0f - 1.0f) * h[u];
                p[v] = (uv.y * 2.0f - 1.0f) * h[v];
                nn = n;
            });
        }
    orient(m);
    return m;
}

MeshData sphere(float radius, int segments, int rings) {
    MeshData m;
    grid(m, segments, rings, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
        // phi falls from pi at v = 0, the bottom pole, to 0 at the top. Each pole is a whole row
        // of vertices in one place, so one triangle of each quad there has practically no area.
        const float phi = pi * (1.0f - uv.y), theta = 2.0f * pi * uv.x;
        n = glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                      std::sin(phi) * std::sin(theta));
        p = n * radius;
    });
    orient(m);
    return m;
}

MeshData capsule(float radius, float height, int segments, int rings) {
    MeshData m;
    // Half the tube's length. A height below twice the radius gives 0, and the capsule becomes a
    // sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    // An odd ring count rounds down, and each cap keeps at least one ring.
    const int halfRings = std::max(1, rings / 2);
    // Rows 0..halfRings are the lower cap, halfRings+1..2*halfRings+1 the upper: the rows at the
    // equator, one on each cap, make the tube between them.
    grid(m, segments, 2 * halfRings + 1, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
        // Gets the whole row number back from v, rounding away the float error of the division in
        // `grid`.
        const int row = static_cast<int>(std::lround(uv.y * (2 * halfRings + 1)));
        const bool upper = row > halfRings;
        // Upper rows step back by one so that both equator rows get the same angle. With 12 rings,
        // rows 6 and 7 both give f = 0.5 and differ only in the shift by `half`.
        const float f = static_cast<float>(upper ? row - 1 : row) / (2 * halfRings);
        const float phi = pi * (1.0f - f), theta = 2.0f * pi * uv.x;
        n = glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                      std::sin(phi) * std::sin(theta));
        p = n * radius + glm::vec3(0.0f, upper ? half : -half, 0.0f);
    });
    orient(m);
    return m;
}

MeshData cylinder(float radius, float height, int segments) {
    MeshData m;
    const float h = height * 0.5f;
    grid(m, segments, 1, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
        n = around(2.0f * pi * uv.x);
        p = n * radius + glm::vec3(0.0f, uv.y * height - h, 0.0f);
    });
    disc(m, radius, h, 1.0f, segments);
    disc(m, radius, -h, -1.0f, segments);
    orient(m);
    return m;
}

MeshData cone(float radius, float height, int segments) {
    MeshData m;
    const float h = height * 0.5f;
    // The side's normal leans up by radius over height, 0.5 for the default cone. The floor keeps
    // a height of 0 from dividing by zero.
    const float slope = radius / std::max(height, 1e-6f);
    grid(m, segments, 1, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
        const glm::vec3 d = around(2.0f * pi * uv.x);
        n = glm::normalize(d + glm::vec3(0.0f, slope, 0.0f));
        // At v = 1 the radius is 0, so the tip is a row of vertices in one place, each with the
        // normal of its own direction; a single tip vertex could not shade the side round.
        p = d * radius * (1.0f - uv.y) + glm::vec3(0.0f, uv.y * height - h, 0.0f);
    });
    disc(m, radius, -h, -1.0f, segments);
    orient(m);
    return m;
}

MeshData torus(float radius, float tube, int segments, int sides) {
    MeshData m;
    grid(m, segments, sides, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
        const glm::vec3 d = around(2.0f * pi * uv.x);
        // The angle around the tube: 0 is the outer side, a quarter turn the top. The default ring
        // reaches from 0.375 to 0.625 from the axis.
        const float a = 2.0f * pi * uv.y;
        n = d * std::cos(a) + glm::vec3(0.0f, std::sin(a), 0.0f);
        p = d * radius + n * tube;
    });
    orient(m);
    return m;
}

// `divisions` counts cells a side: 10 gives 121 vertices and 200 triangles.
MeshData plane(glm::vec2 size, int divisions) {
    MeshData m;
    grid(m, divisions, divisions, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
        p = glm::vec3((uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y);
        n = glm::vec3(0.0f, 1.0f, 0.0f);
    });
    orient(m);
    return m;
}

MeshData quad(glm::vec2 size) {
    MeshData m;
    grid(m, 1, 1, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
        p = glm::vec3((uv.x - 0.5f) * size.x, (uv.y - 0.5f) * size.y, 0.0f);
        n = glm::vec3(0.0f, 0.0f, -1.0f);
    });
    orient(m);
    return m;
}

// Built on the first call and kept for the program's life. A name added here needs its branch in
// `byName` too.
const std::vector<std::string>& names() {
    static const std::vector<std::string> all = {"box",  "sphere", "capsule", "cylinder",
                                                 "cone", "torus",  "plane",   "quad"};
    return all;
}

// `out` is left untouched when the name is unknown.
bool byName(const std::string& name, MeshData& out) {
    if (name == "box")
        out = box();
    else if (name == "sphere")
        out = sphere();
    else if (name == "capsule")
        out = capsule();
    else if (name == "cylinder")
        out = cylinder();
    else if (name == "cone")
        out = cone();
    else if (name == "torus")
        out = torus();
    else if (name == "plane")
        out = plane();
    else if (name == "quad")
        out = quad();
    else
        return false;
    return true;
}

}  // namespace engine::shapes
