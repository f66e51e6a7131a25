#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/GlObjects.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// The sprites as GL textures, made when first drawn.
class TextureCache {
  public:
    explicit TextureCache(SpriteLibrary& sprites);

    // The sprite's texture, or nullptr for an unknown name or "".
    const GlTexture* sprite(const std::string& name, GlTexture::Wrap wrap = GlTexture::Wrap::Clamp);
    const GlTexture& white() const { return *white_; }
    const GlTexture& dot() const { return *dot_; }
    SpriteLibrary& library() { return sprites_; }

  private:
    SpriteLibrary& sprites_;
    std::map<std::pair<const Sprite*, GlTexture::Wrap>, std::unique_ptr<GlTexture>> textures_;
    std::unique_ptr<GlTexture> white_, dot_;
};

}  // namespace engine
