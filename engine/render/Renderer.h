#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderData.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

class Engine;
class Object;
class GlProgram;
class GpuMesh;
class TextCache;
class TextureCache;
class CanvasRenderer;
struct RenderItem;
struct RenderList;
struct Material;

// Draws what an engine's scenes show: through the main camera the sky, the meshes, the water,
// particles and trails in render-queue order, then the canvases over it. Needs a current
// OpenGL 3.3 context; draws into the bound frame buffer.
class Renderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int items = 0;
        int canvases = 0;
        int texturesMade = 0;  // of sprites and texts, while drawing
    };

    explicit Renderer(std::string dataDir = renderDataDir());
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the rectangle of `size` at `origin` of the bound frame buffer.
    void render(Engine& engine, glm::ivec2 size, glm::ivec2 origin = glm::ivec2(0));
    // Draws into the portrait frame of a surface of that size and blacks out the bars beside it.
    void renderFramed(Engine& engine, glm::ivec2 surface);
    // Queues the sprites the tree's components name and its texts, shown or not, so their
    // textures are made a few a frame before drawing and the frame that first shows them only
    // draws.
    void prepare(const Object& root);
    size_t preparing() const;
    // Pays the driver's slow first uses ahead, so no later frame waits on them.
    void warmUpDriver();
    const Stats& stats() const { return stats_; }
    MeshLibrary& meshes() { return meshes_; }
    SpriteLibrary& sprites() { return sprites_; }

  private:
    struct Frame;
    void drawSky(const Frame& f);
    // The 3D items of one view through its camera.
    void drawView(const RenderList& list, glm::ivec2 size, Engine& engine);
    void drawItem(const RenderItem& item, const Frame& f);
    void drawMesh(const RenderItem& item, const Frame& f);
    void drawSkinned(const RenderItem& item, const Frame& f);
    void drawShape(const MeshData& mesh, const Material& m, const glm::mat4& model, const Frame& f);
    void drawWater(const RenderItem& item, const Frame& f);
    void drawParticles(const RenderItem& item, const Frame& f);
    void drawTrail(const RenderItem& item, const Frame& f);
    void useSurface(const Material& m, const glm::mat4& model, const Frame& f,
                    glm::vec2 textureScale);
    const GpuMesh& gpu(const MeshData& mesh);

    std::string dataDir_;
    MeshLibrary meshes_;
    SpriteLibrary sprites_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<CanvasRenderer> canvas_;
    std::unique_ptr<GlProgram> surface_, sky_, water_;
    std::map<const MeshData*, std::unique_ptr<GpuMesh>> gpuMeshes_;
    std::map<std::pair<int, int>, std::unique_ptr<GpuMesh>> waterGrids_;
    std::unique_ptr<GpuMesh> dynamic_;
    unsigned emptyVao_ = 0;
    uint64_t drawnEpoch_ = 0;  // the objects' hierarchy epoch at the last frame drawn
    int stillFrames_ = 0;      // frames drawn since it last changed
    Stats stats_;
};

}  // namespace engine
