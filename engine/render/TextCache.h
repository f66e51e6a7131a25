#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/Bitmap.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlTexture;

// Lines of UTF-8 text rasterised with the DejaVu font through SDL_ttf, white on clear, kept as
// textures while they are drawn.
class TextCache {
  public:
    enum class Align { Left, Centre, Right };
    struct Line {
        const GlTexture* texture = nullptr;  // nullptr when nothing is drawn
        glm::ivec2 size{0};                  // pixels
    };

    // The font file: under <data>/fonts when present, else the system's DejaVu.
    explicit TextCache(const std::string& dataDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ready() const { return ready_; }
    // The text wrapped at wrapWidth pixels (0: no wrapping), its lines aligned.
    Line get(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // Rasterises without a texture (for tests).
    Bitmap rasterise(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // Whether the text fits a box of pixels at this size: every word whole within the width, and
    // the lines it wraps into within the height.
    bool fitsAt(const std::string& text, int pixelSize, glm::ivec2 box);
    // The size the text is drawn at in a box: pixelSize, or the largest size down to 60 % of it
    // at which it fits; pixelSize when none does.
    struct Fit {
        int pixelSize = 0;
        bool fits = false;
    };
    Fit fit(const std::string& text, int pixelSize, glm::ivec2 box);

    // Makes the text's texture as get() would, and keeps it until it is drawn or has waited
    // `maxWait` frames; at most `maxAhead` texts wait so. The line made, or nothing when there
    // are that many waiting or the text was made already.
    Line makeAhead(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // How many textures of texts were made so far.
    size_t made() const { return made_; }
    // Forgets the texts not drawn since the last call, but those made ahead still waiting.
    void endFrame();

    static std::string fontPath(const std::string& dataDir);

  private:
    using Key = std::tuple<std::string, int, int, int>;
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        glm::ivec2 size{0};
        bool used = true;
        bool ahead = false;
        int waited = 0;  // frames, while made ahead
    };
    static constexpr size_t maxAhead = 1024;
    static constexpr int maxWait = 3600;
    TTF_Font* font(int pixelSize);
    std::map<Key, Entry>::iterator make(const Key& key);

    std::string path_;
    bool ready_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::map<Key, Fit> fits_;
    size_t ahead_ = 0;
    size_t made_ = 0;
};

}  // namespace engine
