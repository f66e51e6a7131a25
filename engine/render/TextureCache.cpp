/*
 * Uploads sprites on first request and hands out pointers to textures it owns.
 */
#include "engine/render/TextureCache.h"

namespace engine {

TextureCache::TextureCache(SpriteLibrary& sprites) : sprites_(sprites) {
    white_ =
        std::make_unique<GlTexture>(Bitmap(2, 2, glm::u8vec4(255)), GlTexture::Wrap::Repeat, false);
    dot_ = std::make_unique<GlTexture>(SpriteLibrary::dot().bitmap, GlTexture::Wrap::Clamp, true);
}

const GlTexture* TextureCache::sprite(const std::string& name, GlTexture::Wrap wrap) {
    const Sprite* s = sprites_.find(name);
    if (!s) return nullptr;
    // Keyed by wrap mode too: one sprite drawn clamped and repeated gets two textures.
    auto& slot = textures_[{s, wrap}];
    if (!slot) slot = std::make_unique<GlTexture>(s->bitmap, wrap, true);
    return slot.get();
}

}  // namespace engine
