/*
 * Turns text into textures through SDL_ttf and keeps them by text, size, wrap width and alignment.
 * get() finds or makes an entry and marks it used; endFrame(), meant to run once a frame, drops
 * entries that went unused since its last call. makeAhead() fills the same map early, with its own
 * waiting limit. Separately, fit() searches for a size at which text fits a box by measuring
 * words, without rendering. Without a font or SDL_ttf, rendering yields empty results and fitsAt()
 * accepts any text.
 */
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/render/GlObjects.h"

namespace engine {

namespace {
constexpr int minPixels = 4, maxPixels = 512;
}

std::string TextCache::fontPath(const std::string& dataDir) {
    for (const std::string& p :
         {dataDir + "/fonts/DejaVuSans-Bold.ttf",
          std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
          std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")})
        if (std::filesystem::is_regular_file(p)) return p;
    return "";
}

// ready_ turns true only after TTF_Init() succeeds, and the destructor relies on it to pair
// TTF_Quit() with that call.
TextCache::TextCache(const std::string& dataDir) : path_(fontPath(dataDir)) {
    if (path_.empty()) {
        std::cerr << "no DejaVu font found (package fonts-dejavu-core): texts are not drawn\n";
        return;
    }
    if (TTF_Init() != 0) {
        std::cerr << "SDL_ttf: " << TTF_GetError() << ": texts are not drawn\n";
        return;
    }
    ready_ = true;
}

TextCache::~TextCache() {
    entries_.clear();
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit().
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f)
        std::cerr << "font " << path_ << " at " << pixelSize << " px: " << TTF_GetError() << "\n";
    // A failed open is stored as nullptr too, so the same size is neither tried nor reported
    // again.
    fonts_[pixelSize] = f;
    return f;
}

Bitmap TextCache::rasterise(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    if (!ready_ || text.empty()) return {};
    TTF_Font* f = font(std::clamp(pixelSize, minPixels, maxPixels));
    if (!f) return {};
    TTF_SetFontWrappedAlign(f, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                        : TTF_WRAPPED_ALIGN_RIGHT);
    // A negative width is raised to 0, as the cast to unsigned would turn it into a huge one. At 0
    // the text breaks only at its newlines.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!s) return {};
    // This format puts the bytes in the order R, G, B, A on a little-endian machine. The
    // conversion returns a new surface, so the first can be freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    Bitmap b(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surfaces run from the top; bitmaps from the bottom.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) +
                          static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        // Rows are copied one by one because the pitch may be larger than width * 4. In a surface
        // 10 high, row 0 lands in bitmap row 9.
        std::copy(
            row, row + static_cast<size_t>(rgba->w) * 4,
            b.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(rgba->h - 1 - y) *
                                                         static_cast<size_t>(rgba->w) * 4));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return b;
}

// Expects a key that is not in the map yet. When nothing could be rasterised the entry is stored
// without a texture, so the same text is not tried again while it stays in use.
std::map<TextCache::Key, TextCache::Entry>::iterator TextCache::make(const Key& key) {
    const auto& [text, pixelSize, wrapWidth, align] = key;
    Entry e;
    const Bitmap b = rasterise(text, pixelSize, wrapWidth, static_cast<Align>(align));
    if (!b.empty()) {
        e.texture = std::make_unique<GlTexture>(b, GlTexture::Wrap::Clamp, false);
        e.size = {b.width, b.height};
    }
    ++made_;
    return entries_.emplace(key, std::move(e)).first;
}

TextCache::Line TextCache::get(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    const Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it == entries_.end()) it = make(key);
    Entry& e = it->second;
    e.used = true;
    // Once drawn, a text made ahead lives by the normal rule and frees its place among the waiting
    // ones.
    if (e.ahead) {
        e.ahead = false;
        --ahead_;
    }
    // The texture belongs to the entry: the pointer lasts through the next endFrame(), and is lost
    // at the one after unless get() asks for the text again.
    return Line{e.texture.get(), e.size};
}

TextCache::Line TextCache::makeAhead(const std::string& text, int pixelSize, int wrapWidth,
                                     Align align) {
    const Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
    if (ahead_ >= maxAhead || entries_.count(key)) return {};
    Entry& e = make(key)->second;
    // Entries start out as used; this one has not been drawn, so it is held by `ahead` instead.
    e.used = false;
    e.ahead = true;
    ++ahead_;
    return Line{e.texture.get(), e.size};
}

bool TextCache::fitsAt(const std::string& text, int pixelSize, glm::ivec2 box) {
    if (!ready_ || text.empty()) return true;
    TTF_Font* f = font(std::clamp(pixelSize, minPixels, maxPixels));
    if (!f) return true;
    const auto width = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    };
    // Greedy wrapping at spaces, as the renderer wraps; a word wider than the box would break.
    int lines = 0;
    size_t start = 0;
    // With <= a text ending in a newline still counts its empty last line: "a\n" makes two lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line;
        size_t at = start;
        while (at < end) {
            size_t space = text.find(' ', at);
            if (space == std::string::npos || space > end) space = end;
            const std::string word = text.substr(at, space - at);
            at = space + 1;
            if (word.empty()) continue;
            // Too wide a word fails the whole text, since wrapping at spaces cannot help it.
            if (width(word) > box.x) return false;
            const std::string longer = line.empty() ? word : line + " " + word;
            if (width(longer) <= box.x) {
                line = longer;
            } else {
                ++lines;
                line = word;
            }
        }
        // Counts the line still being filled; an empty paragraph counts as one line as well.
        ++lines;
        start = end + 1;
    }
    // One line needs its letters' height; more need their full line spacing.
    return (lines == 1 ? pixelSize : lines * TTF_FontLineSkip(f)) <= box.y + 1;
}

TextCache::Fit TextCache::fit(const std::string& text, int pixelSize, glm::ivec2 box) {
    // The box takes the slots of wrap width and alignment in the key; fits_ is a map of its own,
    // so these never meet the texture keys.
    const Key key{text, pixelSize, box.x, box.y};
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    // Bounds the memory spent on changing texts; results dropped here are simply worked out again.
    if (fits_.size() > 4096) fits_.clear();
    Fit out{pixelSize, false};
    // The lower limit is 60 % rounded up: 24 is tried down to 15, and 20 down to 12.
    for (int size = pixelSize; size >= std::max(1, (pixelSize * 3 + 4) / 5); --size)
        if (fitsAt(text, size, box)) {
            out = {size, true};
            break;
        }
    fits_[key] = out;
    return out;
}

void TextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // `waited` advances only for entries made ahead, so one of them is dropped on the call
        // after its 3600th frame of waiting.
        const bool expired = e.ahead && ++e.waited > maxWait;
        if (expired) --ahead_;
        if (expired || (!e.used && !e.ahead)) {
            it = entries_.erase(it);
        } else {
            // Cleared for the coming frame; only another get() sets it again.
            e.used = false;
            ++it;
        }
    }
}

}  // namespace engine
