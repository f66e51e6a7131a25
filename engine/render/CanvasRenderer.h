#pragma once

#include <epoxy/gl.h>

#include <chrono>
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class Object;
class Image;
class Text;
class GlProgram;
class GlTexture;
class TextCache;
class TextureCache;

// Draws UI trees over the 3D view: images from sprites (stretched, or with their margins kept
// when the sprite has a border), filled from the left by their fill amount; texts; everything
// tinted by its colour and alpha, and cut to the rectangles of the RectMask2D above it.
class CanvasRenderer {
  public:
    CanvasRenderer(TextureCache& textures, TextCache& texts);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // `origin`: where the screen starts in the bound frame buffer (its viewport's corner).
    void draw(const std::vector<Canvas*>& canvases, glm::ivec2 screen,
              glm::ivec2 origin = glm::ivec2(0));
    int drawCalls() const { return drawCalls_; }

    // Queues the texts of the tree, shown or not, to be made as they would be drawn now, so a
    // panel that opens finds them made.
    void prepareTexts(const Object& root);
    // Makes queued texts until `budget` has passed.
    void makePreparedTexts(std::chrono::microseconds budget);
    size_t textsQueued() const { return textJobs_.size(); }

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // Pixels: min x, min y, max x, max y.
    using Clip = glm::vec4;
    // How a text asks to be drawn in its place: its size in pixels before it is fitted, and
    // the box it wraps and fits in; `pixelsPerUnit` 0 when it is too small to draw.
    struct TextBox {
        float pixelsPerUnit = 0.0f;
        int pixelSize = 0;
        glm::ivec2 box{0};
    };
    struct TextJob {
        std::string text;
        TextBox box;
        int align = 0;
    };
    static TextBox textBox(const Text& text, const Placement& p, float scale);
    void queueTexts(const Object& o, const Placement& placement, float scale);

    void walk(Object& o, const Placement& placement, Clip clip, float scale);
    void drawImage(const Image& image, const Placement& p, const Clip& clip, float scale);
    void drawText(const Text& text, const Placement& p, const Clip& clip, float scale);
    // A quad given in the element's units, corners in the order bottom left, top left, top
    // right, bottom right.
    void quad(const Placement& p, float scale, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo,
              glm::vec2 uvHi, glm::vec4 color);
    void use(const GlTexture* texture, const Clip& clip);
    void flush();

    TextureCache& textures_;
    TextCache& texts_;
    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    const GlTexture* texture_ = nullptr;
    Clip clip_{0.0f};
    glm::ivec2 screen_{0};
    glm::ivec2 origin_{0};
    bool snap_ = false;
    int drawCalls_ = 0;
    std::deque<TextJob> textJobs_;
};

}  // namespace engine
