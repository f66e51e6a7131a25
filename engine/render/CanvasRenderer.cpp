/*
 * Turns canvas trees into textured quads and draws them in as few batches as their order allows.
 * draw() sets the GL state and walks each canvas; walk() passes placement and clip down to
 * drawImage() and drawText(), which call use() to choose texture and clip and then quad() to
 * append vertices. The vertices wait in vertices_ until use() sees a change or draw() ends, and
 * flush() sends them. Apart from drawing, prepareTexts() queues the texts of a tree and
 * makePreparedTexts() makes them within a time budget, with the same sizing as drawText() so that
 * both ask the text cache for the same thing.
 */
#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/GlObjects.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

glm::vec4 toColor(const Color32& c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

TextCache::Align horizontal(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return TextCache::Align::Left;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return TextCache::Align::Right;
        default:
            return TextCache::Align::Centre;
    }
}

// 0 top, 1 middle, 2 bottom.
int vertical(TextAlignment a) {
    // Relies on the enum running in rows of three from the top: values 0 to 2 give 0, 3 to 5 give
    // 1, 6 to 8 give 2.
    return static_cast<int>(a) / 3;
}

// Where the unstretched margins end, fitted into the size when they do not fit.
void slices(float lo, float size, float marginLo, float marginHi, float spritePixels, float out[4],
            float uv[4]) {
    float a = marginLo, b = marginHi;
    // Margins of 8 and 12 in a size of 10 are halved to 4 and 6, which leaves no middle. The uv
    // cuts below still use the full margins, so the margins are squeezed, not cropped.
    if (a + b > size && a + b > 0.0f) {
        const float k = size / (a + b);
        a *= k;
        b *= k;
    }
    // Four cuts make three spans. Without margins the outer two are empty and the middle one
    // covers the whole size with uv 0 to 1.
    out[0] = lo;
    out[1] = lo + a;
    out[2] = lo + size - b;
    out[3] = lo + size;
    uv[0] = 0.0f;
    uv[1] = marginLo / spritePixels;
    uv[2] = 1.0f - marginHi / spritePixels;
    uv[3] = 1.0f;
}

}  // namespace

CanvasRenderer::CanvasRenderer(TextureCache& textures, TextCache& texts)
    : textures_(textures), texts_(texts) {
    program_ = std::make_unique<GlProgram>("ui", shaders::uiVertex, shaders::uiFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, because each pointer call
    // records the buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(attrPosition);
    glVertexAttribPointer(attrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(attrUv);
    glVertexAttribPointer(attrUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(attrColor);
    glVertexAttribPointer(attrColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
    // Needs the GL context to be current, as the constructor does.
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void CanvasRenderer::draw(const std::vector<Canvas*>& canvases, glm::ivec2 screen,
                          glm::ivec2 origin) {
    drawCalls_ = 0;
    if (canvases.empty()) return;
    screen_ = screen;
    origin_ = origin;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour is blended by the source's alpha, but alpha itself adds up as coverage: 0.5 drawn
    // over 0.5 leaves 0.75, where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    program_->use();
    program_->set("uScreen", glm::vec2(screen));
    program_->set("uTexture", 0);
    const Clip whole(0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y));
    // Drops the pointer kept from the last draw, so the first use() takes its own texture and clip
    // instead of matching a leftover.
    texture_ = nullptr;
    clip_ = whole;
    for (Canvas* c : canvases) walk(c->object(), c->placement(), whole, c->scaleFactor());
    // The last batch has no later change of texture or clip to send it.
    flush();
    // Both settings would also limit a later glClear. Blending stays on, and depth test and
    // culling stay off, for whoever draws next.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void CanvasRenderer::walk(Object& o, const Placement& placement, Clip clip, float scale) {
    if (!o.activeSelf()) return;
    // Component order matters: a mask narrows the clip for the components after it on the same
    // object and for the children, not for those before it. The clip is passed by value, so
    // siblings are not affected.
    for (auto& comp : o.components()) {
        if (!comp->enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(comp.get()))
            drawImage(*image, placement, clip, scale);
        else if (auto* text = dynamic_cast<Text*>(comp.get()))
            drawText(*text, placement, clip, scale);
        else if (dynamic_cast<RectMask2D*>(comp.get())) {
            // The clip is the upright box around the mask's four corners, in pixels, so a turned
            // mask cuts to its bounds. Intersecting it with the clip from above lets nested masks
            // only shrink the area.
            glm::vec2 lo(1e30f), hi(-1e30f);
            for (glm::vec2 c : placement.corners()) {
                lo = glm::min(lo, c * scale);
                hi = glm::max(hi, c * scale);
            }
            clip = Clip(glm::max(glm::vec2(clip), lo), glm::min(glm::vec2(clip.z, clip.w), hi));
        }
    }
    // Nothing below could show, so the subtree is skipped.
    if (clip.z <= clip.x || clip.w <= clip.y) return;
    for (auto& child : o.children()) {
        if (!child->activeSelf()) continue;
        const auto* rt = child->getComponent<RectTransform>();
        // A child without a RectTransform hands its parent's placement on unchanged.
        walk(*child, rt ? rt->placeIn(placement) : placement, clip, scale);
    }
}

void CanvasRenderer::drawImage(const Image& image, const Placement& p, const Clip& clip,
                               float scale) {
    const glm::vec4 color = toColor(image.color);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (color.a <= 0.0f || fill <= 0.0f || p.rect.size.x <= 0.0f || p.rect.size.y <= 0.0f) return;
    const Sprite* sprite = textures_.library().find(image.sprite);
    const GlTexture* tex = sprite ? textures_.sprite(image.sprite) : nullptr;
    // An unknown sprite draws as a plain rectangle in the image's colour. This call has to come
    // before the quads, since it may flush the vertices gathered under the old texture and clip.
    use(tex ? tex : &textures_.white(), clip);
    snap_ = false;
    float xs[4], ys[4], us[4], vs[4];
    const glm::vec4 border = sprite ? sprite->border : glm::vec4(0.0f);
    const glm::vec2 pixels =
        sprite ? glm::vec2(sprite->bitmap.width, sprite->bitmap.height) : glm::vec2(1.0f);
    slices(p.rect.min.x, p.rect.size.x, border.x, border.z, pixels.x, xs, us);
    slices(p.rect.min.y, p.rect.size.y, border.y, border.w, pixels.y, ys, vs);
    // The fill cuts the picture instead of squeezing it: a borderless image 100 wide from x 0 with
    // fill 0.25 ends at x 25 and u 0.25.
    const float cut = p.rect.min.x + fill * p.rect.size.x;
    for (int i = 0; i < 3; ++i) {
        float x0 = xs[i], x1 = xs[i + 1], u0 = us[i], u1 = us[i + 1];
        if (x1 <= x0 || x0 >= cut) continue;
        if (x1 > cut) {
            u1 = u0 + (u1 - u0) * (cut - x0) / (x1 - x0);
            x1 = cut;
        }
        // Empty rows are passed over, so a sprite without a border gives one quad and a full set
        // of margins gives nine.
        for (int j = 0; j < 3; ++j)
            if (ys[j + 1] > ys[j])
                quad(p, scale, {x0, ys[j]}, {x1, ys[j + 1]}, {u0, vs[j]}, {u1, vs[j + 1]}, color);
    }
}

CanvasRenderer::TextBox CanvasRenderer::textBox(const Text& text, const Placement& p, float scale) {
    TextBox out;
    // Pixels per element unit, measured along the element's x axis, so a scaled parent makes the
    // glyphs larger instead of stretching a small texture. Font size 20 at 1.5 asks for 30 pixels,
    // and a rectangle 100.5 wide wraps at 150.
    const float s = scale * glm::length(glm::vec2(p.toCanvas[0]));
    if (text.text.empty() || text.fontSize <= 0 || s <= 1e-4f) return out;
    out.pixelsPerUnit = s;
    out.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * s));
    out.box = glm::ivec2(std::max(0, static_cast<int>(std::floor(p.rect.size.x * s))),
                         static_cast<int>(std::floor(p.rect.size.y * s)));
    return out;
}

void CanvasRenderer::drawText(const Text& text, const Placement& p, const Clip& clip, float scale) {
    const glm::vec4 color = toColor(text.color);
    if (color.a <= 0.0f) return;
    const TextBox tb = textBox(text, p, scale);
    const float s = tb.pixelsPerUnit;
    if (s <= 0.0f) return;
    const glm::vec2 axisX(p.toCanvas[0]), axisY(p.toCanvas[1]);
    // A text too long for its rectangle in this language shrinks until it fits.
    const int pixelSize = texts_.fit(text.text, tb.pixelSize, tb.box).pixelSize;
    if (pixelSize < 1) return;
    const TextCache::Line line =
        texts_.get(text.text, pixelSize, tb.box.x, horizontal(text.alignment));
    if (!line.texture) return;
    // Back from pixels to element units, because quad() multiplies by the placement and scale
    // again.
    const glm::vec2 size = glm::vec2(line.size) / s;
    const Rect& r = p.rect;
    glm::vec2 lo;
    switch (horizontal(text.alignment)) {
        case TextCache::Align::Left:
            lo.x = r.min.x;
            break;
        case TextCache::Align::Centre:
            lo.x = r.centre().x - size.x * 0.5f;
            break;
        case TextCache::Align::Right:
            lo.x = r.max().x - size.x;
            break;
    }
    const int v = vertical(text.alignment);
    lo.y = v == 0 ? r.max().y - size.y : v == 1 ? r.centre().y - size.y * 0.5f : r.min.y;
    use(line.texture, clip);
    // Unturned text lands on whole pixels, so it stays sharp.
    snap_ = std::abs(axisX.y) < 1e-6f && std::abs(axisY.x) < 1e-6f &&
            std::abs(glm::length(axisX) - glm::length(axisY)) < 1e-6f;
    quad(p, scale, lo, lo + size, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
    snap_ = false;
}

void CanvasRenderer::quad(const Placement& p, float scale, glm::vec2 lo, glm::vec2 hi,
                          glm::vec2 uvLo, glm::vec2 uvHi, glm::vec4 color) {
    glm::vec2 c[4] = {p.toCanvasPoint(lo) * scale, p.toCanvasPoint({lo.x, hi.y}) * scale,
                      p.toCanvasPoint(hi) * scale, p.toCanvasPoint({hi.x, lo.y}) * scale};
    if (snap_) {
        // One shift for all four corners keeps the size exact: a corner at (10.3, 4.6) moves the
        // whole quad by (-0.3, 0.4).
        const glm::vec2 shift = glm::round(c[0]) - c[0];
        for (auto& k : c) k += shift;
    }
    const glm::vec2 uv[4] = {uvLo, {uvLo.x, uvHi.y}, uvHi, {uvHi.x, uvLo.y}};
    // Two triangles that share the diagonal from bottom left to top right.
    for (int k : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(Vertex{glm::vec3(c[k], 0.0f), uv[k], color});
}

void CanvasRenderer::use(const GlTexture* texture, const Clip& clip) {
    // Quads join the waiting batch only while texture and clip both stay the same. Flushing at the
    // change keeps the drawing order, so later elements cover earlier ones.
    if (texture == texture_ && clip == clip_) return;
    flush();
    texture_ = texture;
    clip_ = clip;
}

void CanvasRenderer::flush() {
    if (vertices_.empty() || !texture_) {
        vertices_.clear();
        return;
    }
    // Rounded outwards so partly covered edge pixels stay: 10.4 to 20.2 becomes 10 to 21.
    const glm::ivec4 px(glm::floor(glm::vec2(clip_)), glm::ceil(glm::vec2(clip_.z, clip_.w)));
    // The scissor is set in frame buffer pixels, so the origin is added here, while the vertices
    // stay relative to the screen.
    glScissor(origin_.x + px.x, origin_.y + px.y, std::max(0, px.z - px.x),
              std::max(0, px.w - px.y));
    texture_->bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    // clear() keeps the vector's capacity, so later batches can reuse the memory.
    vertices_.clear();
}

void CanvasRenderer::prepareTexts(const Object& root) {
    if (root.deferredBuild()) return;
    // The root's place on the outermost canvas above it, as the walk reaches it.
    std::vector<const Object*> chain;
    const Canvas* canvas = nullptr;
    size_t top = 0;
    // Climbs to the very top without stopping at the first canvas, so the last one found is the
    // outermost; `top` is its index in the chain.
    for (const Object* o = &root; o; o = o->parent()) {
        chain.push_back(o);
        if (const auto* c = o->getComponent<Canvas>()) {
            canvas = c;
            top = chain.size() - 1;
        }
    }
    if (!canvas) return;
    Placement placement = canvas->placement();
    // Goes down from just below the canvas to the root itself: with the chain root, panel, canvas,
    // `top` is 2 and the steps are 1, then 0. If the root is the canvas, the loop does not run.
    for (size_t i = top; i-- > 0;)
        if (const auto* rt = chain[i]->getComponent<RectTransform>())
            placement = rt->placeIn(placement);
    queueTexts(root, placement, canvas->scaleFactor());
}

void CanvasRenderer::queueTexts(const Object& o, const Placement& placement, float scale) {
    // A tree as large as every text of the game many times over is not queued further.
    constexpr size_t maxJobs = 4096;
    // Tested once per object, so the texts of a single object may take the queue a little past the
    // limit.
    if (textJobs_.size() >= maxJobs) return;
    // Active state and clip are not looked at, unlike in walk(), since the aim is to have hidden
    // panels ready.
    for (const Text* text : o.getComponents<Text>())
        if (const TextBox tb = textBox(*text, placement, scale); tb.pixelsPerUnit > 0.0f)
            textJobs_.push_back({text->text, tb, static_cast<int>(horizontal(text->alignment))});
    for (const auto& child : o.children()) {
        // A part not read yet stays so: looking at its parts would read it.
        if (child->deferredBuild()) continue;
        const auto* rt = child->getComponent<RectTransform>();
        queueTexts(*child, rt ? rt->placeIn(placement) : placement, scale);
    }
}

void CanvasRenderer::makePreparedTexts(std::chrono::microseconds budget) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The clock is read between texts, so one slow text can overrun the budget; a budget of zero
    // makes none. What is left stays queued for the next call.
    while (!textJobs_.empty() && Clock::now() - start < budget) {
        // A reference into the queue, so the job may be popped only after its last use.
        const TextJob& job = textJobs_.front();
        // Must stay the same fit, wrap width and alignment as in drawText(), or the text made here
        // would not be the one asked for when drawing.
        const int pixelSize = texts_.fit(job.text, job.box.pixelSize, job.box.box).pixelSize;
        if (pixelSize >= 1)
            texts_.makeAhead(job.text, pixelSize, job.box.box.x,
                             static_cast<TextCache::Align>(job.align));
        textJobs_.pop_front();
    }
}

}  // namespace engine
