/*
 * Turns a gathered list of items into OpenGL calls. A frame first spends a little time on queued
 * textures, then clears its rectangle, draws the main view, the canvases and last the overlay
 * views. Each view packs its camera, light and air into one Frame that the item functions read,
 * and drawItem sets blending and depth writes before handing over by kind. Meshes and water grids
 * are uploaded once and kept, while particles and trails are rebuilt for each draw in one shared
 * buffer. GL state carries over from step to step, so the order of calls matters.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/GlObjects.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/PortraitFrame.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteNames.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Water.h"

namespace engine {

namespace {

// Drops the alpha and maps bytes to 0..1: 51 becomes 0.2 and 255 becomes 1.
glm::vec3 rgb(const Color32& c) {
    return glm::vec3(c.r, c.g, c.b) / 255.0f;
}
glm::vec4 rgba(const Color32& c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

// Water grids get a vertex about every half unit, so the waves have something to bend.
constexpr float waterCell = 0.5f;
// The cap on cells along one side. It is reached at 48 units; wider water gets larger cells
// instead of more vertices.
constexpr int waterMaxCells = 96;
// The share of a frame spent making textures ahead: a sprite takes about 1 to 2 ms to paint and
// upload with its mipmaps on the software renderer, several times that on a busy machine.
constexpr std::chrono::microseconds preparingPerFrame{3000};
// A frame that sees a new epoch sets the count to 0, so the third frame after it is the first to
// make anything ahead.
constexpr int stillBeforePreparing = 3;

}  // namespace

// The values shared by the items of one view. It lives on drawView's stack and settings is
// borrowed, so nothing may keep a pointer to it past the view. The light colour stays white when
// the list has no light.
struct Renderer::Frame {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProj{1.0f};
    glm::vec3 eye{0.0f}, right{1, 0, 0}, up{0, 1, 0};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{1.0f};
    const RenderSettings* settings = nullptr;
    float time = 0.0f;
};

// The two libraries are built from dataDir_, which is declared before them and so is ready first.
// The caches come before the canvas renderer that is built on them, and as members they also
// outlive it. The programs, the buffer and the vertex array need the GL context to be current
// already.
Renderer::Renderer(std::string dataDir)
    : dataDir_(std::move(dataDir)), meshes_(dataDir_), sprites_(dataDir_) {
    textures_ = std::make_unique<TextureCache>(sprites_);
    texts_ = std::make_unique<TextCache>(dataDir_);
    canvas_ = std::make_unique<CanvasRenderer>(*textures_, *texts_);
    surface_ =
        std::make_unique<GlProgram>("surface", shaders::surfaceVertex, shaders::surfaceFragment);
    sky_ = std::make_unique<GlProgram>("sky", shaders::skyVertex, shaders::skyFragment);
    water_ = std::make_unique<GlProgram>("water", shaders::waterVertex, shaders::waterFragment);
    dynamic_ = std::make_unique<GpuMesh>();
    // A core profile draws nothing without a bound vertex array, even when no attribute is read;
    // the sky uses this one.
    glGenVertexArrays(1, &emptyVao_);
}

// Deletes a GL object, so the context must still be current here. It is defined in this file
// because the owned classes are only declared in the header.
Renderer::~Renderer() {
    glDeleteVertexArrays(1, &emptyVao_);
}

// Uploads on first use and afterwards finds the buffer by the address of the mesh data. A mesh
// must therefore keep its address and its contents while the renderer lives: a change made after
// the first draw would not reach the GPU.
const GpuMesh& Renderer::gpu(const MeshData& mesh) {
    auto& slot = gpuMeshes_[&mesh];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->upload(mesh);
    }
    return *slot;
}

void Renderer::renderFramed(Engine& engine, glm::ivec2 surface) {
    const PortraitFrame frame = PortraitFrame::of(surface);
    // The bars are cleared only when the frame leaves some of the surface free. The scissor test
    // goes off first because it limits glClear too, and a leftover rectangle would keep old pixels
    // in the bars.
    if (!frame.covers(surface)) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, surface.x, surface.y);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    render(engine, frame.size, frame.origin);
}

// Sprite names are tested against the folder's listing, so no sprite is decoded here; the work
// waits in the queues until render has still frames to spend on it.
void Renderer::prepare(const Object& root) {
    textures_->prepare(
        spriteNamesIn(root, [this](const std::string& name) { return sprites_.has(name); }));
    canvas_->prepareTexts(root);
}

void Renderer::warmUpDriver() {
    textures_->warmUpMipmaps();
}

// Counts both queues, so it reaches 0 only when no sprite and no text is left waiting.
size_t Renderer::preparing() const {
    return textures_->queued() + canvas_->textsQueued();
}

void Renderer::render(Engine& engine, glm::ivec2 size, glm::ivec2 origin) {
    // The counts start over here, so stats() describes the latest call and does not add up over
    // frames.
    stats_ = {};
    // Before anything is drawn: a texture made between draws makes the driver finish them first.
    // A frame in which something was shown, hidden or made, and the few after it, likely draw
    // new things of their own (a panel opening, its first scroll), so they make nothing ahead.
    stillFrames_ = Object::hierarchyEpoch() == drawnEpoch_ ? stillFrames_ + 1 : 0;
    drawnEpoch_ = Object::hierarchyEpoch();
    if (stillFrames_ >= stillBeforePreparing) {
        // Texts first, each a fraction of a sprite; a frame makes one thing at least.
        const auto start = std::chrono::steady_clock::now();
        canvas_->makePreparedTexts(preparingPerFrame);
        // Sprites get what the texts left over: after 1200 microseconds of texts, 1800 remain. The
        // rest can fall below zero when the texts ran over.
        textures_->makePrepared(preparingPerFrame -
                                std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start));
    }
    // Taken after the work done ahead, so texturesMade counts just those textures that the drawing
    // itself had to wait for.
    const size_t madeBefore = textures_->made() + texts_->made();
    RenderList list = RenderList::gather(engine);
    glViewport(origin.x, origin.y, size.x, size.y);
    // The clear stays inside the frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(origin.x, origin.y, size.x, size.y);
    // glClear leaves the depth buffer alone while depth writes are off, and a blended item drawn
    // last in the frame before leaves them off.
    glDepthMask(GL_TRUE);
    Camera* cam = list.camera;
    // Without a camera, or with one that does not clear to a colour, the rectangle starts black; a
    // sky is then painted over it by drawView.
    const glm::vec3 clear = cam && cam->clearFlags == CameraClear::SolidColor
                                ? rgb(cam->backgroundColor)
                                : glm::vec3(0.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    drawView(list, size, engine);
    // Canvases lie over the 3D view in list order, so the depths left by the meshes must not hide
    // them, and their triangles may face either way.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    canvas_->draw(list.canvases, size, origin);
    stats_.drawCalls += canvas_->drawCalls();
    stats_.canvases = static_cast<int>(list.canvases.size());
    for (const RenderList& overlay : list.overlays) {
        // An overlay keeps the colours already drawn but starts with fresh depth, otherwise the
        // main view's nearer meshes would cut holes in it. Depth writes must be on for that clear
        // to work.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawView(overlay, size, engine);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }
    stats_.texturesMade = static_cast<int>(textures_->made() + texts_->made() - madeBefore);
    texts_->endFrame();
    // Leaves no vertex array bound, so later buffer calls elsewhere cannot change one of ours by
    // accident.
    glBindVertexArray(0);
}

// Builds the Frame for one camera and draws its items. Without a camera, or with an empty
// rectangle, it draws nothing, which also keeps the aspect ratio from dividing by zero. A 720 x
// 1280 rectangle gives an aspect of 0.5625.
void Renderer::drawView(const RenderList& list, glm::ivec2 size, Engine& engine) {
    Camera* cam = list.camera;
    if (cam && size.x > 0 && size.y > 0) {
        // One shared set of defaults for views without settings, so f.settings is never null for
        // the functions below.
        static const RenderSettings defaults;
        Frame f;
        f.settings = list.settings ? list.settings : &defaults;
        f.view = cam->worldToCameraMatrix();
        f.projection =
            cam->projectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y));
        // Matrices apply from right to left: world to camera first, then camera to clip space.
        f.viewProj = f.projection * f.view;
        f.eye = cam->transform().position();
        f.right = cam->transform().right();
        f.up = cam->transform().up();
        f.time = static_cast<float>(engine.time().unscaledTime);
        if (list.light) {
            // The direction is the way the light travels, not the way back to it.
            f.lightDirection = glm::normalize(list.light->transform().forward());
            f.lightColor = rgb(list.light->color) * list.light->intensity;
        } else {
            // With no light in the list, a white one shines downward at a slant so that shapes
            // still show their form.
            f.lightDirection = glm::normalize(glm::vec3(-0.3f, -0.8f, 0.5f));
        }
        // An overlay never paints a sky, since that would cover the main view and the canvases
        // beneath it.
        if (cam->clearFlags == CameraClear::Sky && !cam->overlay) drawSky(f);
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so of two surfaces at exactly the same depth the one drawn later
        // shows.
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // outward triangles turn clockwise once z is flipped for OpenGL
        for (const RenderItem& item : list.items) drawItem(item, f);
        stats_.items += static_cast<int>(list.items.size());
    }
}

// Covers the view with one triangle that has no vertex buffer, so the shader must make the corners
// from the vertex index. It runs before the items and writes no depth, which lets every later item
// draw over it whatever its distance.
void Renderer::drawSky(const Frame& f) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky_->use();
    // Directions only: the view without its translation.
    glm::mat4 rotation = f.view;
    // Clearing the translation keeps the sky from shifting as the camera moves.
    rotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    sky_->set("uInverseViewProj", glm::inverse(f.projection * rotation));
    sky_->set("uTop", rgb(f.settings->skyTopColor));
    sky_->set("uHorizon", rgb(f.settings->skyHorizonColor));
    sky_->set("uBottom", rgb(f.settings->skyBottomColor));
    sky_->set("uLightDirection", f.lightDirection);
    sky_->set("uLightColor", f.lightColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    // Restored at once, because opaque items need depth writes.
    glDepthMask(GL_TRUE);
}

// Needs an item with a material. Both branches set blending and depth writes in full, so an item
// never inherits them from the one before. Blended items test depth but do not write it: they hide
// behind opaque ones without cutting off each other.
void Renderer::drawItem(const RenderItem& item, const Frame& f) {
    const bool blended = item.material->isTransparent();
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the frame buffer's coverage adds up: alpha 0.5 over an
        // opaque pixel gives 0.5 + 1 x 0.5 = 1. With the colour factors it would drop to 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    switch (item.kind) {
        case RenderItem::Kind::Mesh:
            drawMesh(item, f);
            break;
        case RenderItem::Kind::Water:
            drawWater(item, f);
            break;
        case RenderItem::Kind::Particles:
            drawParticles(item, f);
            break;
        case RenderItem::Kind::Trail:
            drawTrail(item, f);
            break;
        case RenderItem::Kind::Skinned:
            drawSkinned(item, f);
            break;
    }
}

// Sets the uniforms for one draw and leaves the material's texture, or plain white, bound to unit
// 0. A caller that wants another texture binds it after this call.
void Renderer::useSurface(const Material& m, const glm::mat4& model, const Frame& f,
                          glm::vec2 textureScale) {
    surface_->use();
    surface_->set("uModel", model);
    surface_->set("uViewProj", f.viewProj);
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling: a
    // scale of 2 along x halves a normal's x. The model must have an inverse.
    surface_->set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    surface_->set("uTextureScale", textureScale);
    surface_->set("uColor", rgba(m.color));
    surface_->set("uUnlit", m.unlit ? 1 : 0);
    surface_->set("uLightDirection", f.lightDirection);
    surface_->set("uLightColor", f.lightColor);
    surface_->set("uAmbient", rgb(f.settings->ambientLight));
    surface_->set("uCameraPosition", f.eye);
    surface_->set("uFog", f.settings->fog ? 1 : 0);
    surface_->set("uFogColor", rgb(f.settings->fogColor));
    surface_->set("uFogRange", glm::vec2(f.settings->fogStartDistance, f.settings->fogEndDistance));
    surface_->set("uTexture", 0);
    const GlTexture* tex =
        m.texture.empty() ? nullptr : textures_->sprite(m.texture, GlTexture::Wrap::Repeat);
    (tex ? *tex : textures_->white()).bind(0);
}

void Renderer::drawMesh(const RenderItem& item, const Frame& f) {
    auto& r = static_cast<MeshRenderer&>(*item.component);
    const MeshData* mesh = meshes_.find(r.mesh);
    if (!mesh) return;
    drawShape(*mesh, r.material, r.transform().localToWorldMatrix(), f);
}

void Renderer::drawShape(const MeshData& mesh, const Material& m, const glm::mat4& model,
                         const Frame& f) {
    // A flattened transform has no inverse for the normals. The determinant is the product of the
    // scales, so a uniform scale of 0.00005 gives 1.25e-13 and is skipped.
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return;
    glEnable(GL_CULL_FACE);
    // A mirrored transform turns the triangles over.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    useSurface(m, model, f, m.textureScale);
    gpu(mesh).draw();
    // Back to the winding that drawView set, so a mirrored shape does not affect the next draw.
    glFrontFace(GL_CW);
    ++stats_.drawCalls;
}

// Draws each piece as a shape of its own under its bone, so one figure costs a draw call per piece
// shown. The renderer's shared mesh must be set, since its parts are read without a test.
void Renderer::drawSkinned(const RenderItem& item, const Frame& f) {
    auto& r = static_cast<SkinnedMeshRenderer&>(*item.component);
    Object& root = r.boneRoot();
    // A copy, because the colour changes from piece to piece and the component's own material must
    // keep its colour.
    Material m = r.material;
    for (const FigurePart& part : r.sharedMesh()->parts) {
        // A piece without a bone name rides on the root. When the bone or the mesh is not found,
        // just that piece is left out.
        const Object* bone = part.bone.empty() ? &root : root.find(part.bone);
        const MeshData* mesh = bone ? meshes_.find(part.mesh) : nullptr;
        if (!mesh) continue;
        // Scales, then turns, then moves the piece within its bone's space. With size 2, no turn
        // and offset (0, 1, 0), the point (0.5, 0, 0) lands at (1, 1, 0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), part.offset) *
                                glm::mat4_cast(part.rotation) *
                                glm::scale(glm::mat4(1.0f), part.size);
        m.color = r.pieceColor(part);
        drawShape(*mesh, m, bone->transform().localToWorldMatrix() * local, f);
    }
}

void Renderer::drawWater(const RenderItem& item, const Frame& f) {
    auto& w = static_cast<Water&>(*item.component);
    const glm::mat4 model = w.transform().localToWorldMatrix();
    const glm::vec3 scale = w.transform().lossyScale();
    // The size in the world picks the cell counts; a mirrored scale is negative, hence the
    // absolute value. Water of 10 x 4 units gets 20 x 8 cells, and 0.3 units still gets one.
    const glm::vec2 extent = glm::abs(w.size * glm::vec2(scale.x, scale.z));
    const std::pair<int, int> cells{
        std::clamp(static_cast<int>(extent.x / waterCell), 1, waterMaxCells),
        std::clamp(static_cast<int>(extent.y / waterCell), 1, waterMaxCells)};
    // Keyed by cell counts, so waters of similar size share one grid and a resized one builds a
    // new grid only when its counts change.
    auto& grid = waterGrids_[cells];
    if (!grid) {
        // A unit grid; the model matrix below stretches it to the water's size.
        MeshData m;
        for (int i = 0; i <= cells.second; ++i)
            for (int j = 0; j <= cells.first; ++j)
                m.addVertex({static_cast<float>(j) / cells.first - 0.5f, 0.0f,
                             static_cast<float>(i) / cells.second - 0.5f},
                            {0, 1, 0}, {0, 0});
        // Vertices run row by row, one more than the cells across. With 2 cells across the stride
        // is 3, and the first cell of the second row has corners 3, 4, 6 and 7.
        const auto stride = static_cast<uint32_t>(cells.first + 1);
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells.second); ++i)
            for (uint32_t j = 0; j < static_cast<uint32_t>(cells.first); ++j) {
                const uint32_t a = i * stride + j;
                m.addTriangle(a, a + stride, a + 1);
                m.addTriangle(a + 1, a + stride, a + stride + 1);
            }
        grid = std::make_unique<GpuMesh>();
        grid->upload(m);
    }
    // The surface is one sheet, seen from above and from below.
    glDisable(GL_CULL_FACE);
    water_->use();
    // Stretches by the component's own size, not by extent: the model matrix already holds the
    // scale, which would otherwise count twice.
    water_->set("uModel", model * glm::mat4(glm::vec4(w.size.x, 0, 0, 0), glm::vec4(0, 1, 0, 0),
                                            glm::vec4(0, 0, w.size.y, 0), glm::vec4(0, 0, 0, 1)));
    water_->set("uViewProj", f.viewProj);
    water_->set("uTime", f.time);
    // Turns the wave length into radians per unit: a length of 4 gives about 1.57. The lower bound
    // avoids dividing by zero.
    water_->set("uWave",
                glm::vec3(w.waveHeight, 6.2831853f / std::max(w.waveLength, 0.01f), w.waveSpeed));
    water_->set("uColor", rgba(w.material.color));
    water_->set("uCameraPosition", f.eye);
    water_->set("uLightDirection", f.lightDirection);
    water_->set("uLightColor", f.lightColor);
    water_->set("uAmbient", rgb(f.settings->ambientLight));
    water_->set("uSkyColor", rgb(f.settings->skyHorizonColor));
    grid->draw();
    ++stats_.drawCalls;
}

// Builds all particles of the system into one mesh, already in world space, so they take a single
// draw call and an identity model matrix.
void Renderer::drawParticles(const RenderItem& item, const Frame& f) {
    auto& ps = static_cast<ParticleSystem&>(*item.component);
    const auto* pr = ps.object().getComponent<ParticleRenderer>();
    // Billboards face the camera: the normal points back at it.
    const glm::vec3 toCamera = -glm::normalize(glm::cross(f.right, f.up));
    MeshData m;
    for (const Particle& p : ps.particles()) {
        // Billboards are square: only the x of the size counts.
        const float half = p.size.x * 0.5f;
        const glm::vec3 r = f.right * half, u = f.up * half;
        const glm::vec4 c = rgba(p.color);
        const uint32_t a = m.addVertex(p.position - r - u, toCamera, {0, 0}, c);
        m.addVertex(p.position - r + u, toCamera, {0, 1}, c);
        m.addVertex(p.position + r + u, toCamera, {1, 1}, c);
        m.addVertex(p.position + r - u, toCamera, {1, 0}, c);
        // Each particle adds four vertices: the second starts at 4 and gets the triangles 4 5 6
        // and 4 6 7.
        m.addTriangle(a, a + 1, a + 2);
        m.addTriangle(a, a + 2, a + 3);
    }
    glDisable(GL_CULL_FACE);
    useSurface(*item.material, glm::mat4(1.0f), f, glm::vec2(1.0f));
    // The particle sprite, else the material's texture, else a soft dot.
    const GlTexture* sprite = pr && !pr->sprite.empty() ? textures_->sprite(pr->sprite) : nullptr;
    // This has to follow useSurface, which has just bound the material's texture or white to the
    // same unit.
    if (sprite)
        sprite->bind(0);
    else if (item.material->texture.empty())
        textures_->dot().bind(0);
    // The buffer is shared with the trails, so it must be drawn before the next upload.
    dynamic_->upload(m, true);
    dynamic_->draw();
    ++stats_.drawCalls;
}

// Lays a band through the points, two vertices at each, widened at right angles to both the path
// and the line to the eye so that its flat side faces the camera.
void Renderer::drawTrail(const RenderItem& item, const Frame& f) {
    auto& t = static_cast<TrailRenderer&>(*item.component);
    const auto& pts = t.points();
    const size_t n = pts.size();
    MeshData m;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = pts[i].position;
        // Uses the neighbours on both sides, clamped at the ends. Of four points, the first takes
        // 1 - 0, the second 2 - 0 and the last 3 - 2.
        const glm::vec3 along =
            pts[std::min(i + 1, n - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        glm::vec3 side = glm::cross(along, f.eye - p);
        const float len = glm::length(side);
        // The cross product vanishes for a single point, for points that coincide or when the path
        // runs straight at the eye; the camera's right then stands in.
        side = len > 1e-6f ? side / len * (t.width * 0.5f) : f.right * (t.width * 0.5f);
        // Oldest first: the band fades out toward its tail.
        const float k = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        const glm::vec4 c(1.0f, 1.0f, 1.0f, k);
        const glm::vec3 normal = glm::normalize(f.eye - p);
        m.addVertex(p - side, normal, {k, 0}, c);
        m.addVertex(p + side, normal, {k, 1}, c);
        if (i > 0) {
            // The first vertex of the previous pair: at i = 2 it is 2, giving the triangles 2 3 5
            // and 2 5 4.
            const auto a = static_cast<uint32_t>(2 * (i - 1));
            m.addTriangle(a, a + 1, a + 3);
            m.addTriangle(a, a + 3, a + 2);
        }
    }
    glDisable(GL_CULL_FACE);
    useSurface(*item.material, glm::mat4(1.0f), f, glm::vec2(1.0f));
    dynamic_->upload(m, true);
    dynamic_->draw();
    ++stats_.drawCalls;
}

}  // namespace engine
