#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/GlObjects.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// The sprites as GL textures, made ahead when asked, else when first drawn.
class TextureCache {
  public:
    explicit TextureCache(SpriteLibrary& sprites);

    // The sprite's texture, or nullptr for an unknown name or "".
    const GlTexture* sprite(const std::string& name, GlTexture::Wrap wrap = GlTexture::Wrap::Clamp);
    const GlTexture& white() const { return *white_; }
    const GlTexture& dot() const { return *dot_; }
    SpriteLibrary& library() { return sprites_; }

    // Queues the textures of a batch of sprites to be made before they are first drawn; a name
    // that is no sprite, or whose texture is made or queued already, is passed over.
    void prepare(const std::vector<std::string>& names);
    // Makes queued textures until `budget` has passed (one when it is shorter than one takes),
    // from the smallest batch left, so a small panel is not kept waiting behind a large one; a
    // batch in the order given. Returns the names made.
    std::vector<std::string> makePrepared(std::chrono::microseconds budget);
    size_t queued() const;
    // How many sprite textures were made so far.
    size_t made() const { return textures_.size(); }
    // Makes and drops a tiny texture with mipmaps for each kind of sides, powers of two or not.
    // A software driver generates code the first time it makes mipmaps for each kind, tens of
    // milliseconds a kind, and this pays it before a frame has to.
    void warmUpMipmaps();

  private:
    SpriteLibrary& sprites_;
    std::map<std::pair<const Sprite*, GlTexture::Wrap>, std::unique_ptr<GlTexture>> textures_;
    std::unique_ptr<GlTexture> white_, dot_;
    // Each sprite of the data is queued once at most.
    std::vector<std::deque<std::string>> batches_;
    std::set<std::string> queuedNames_;
};

}  // namespace engine
