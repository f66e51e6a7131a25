/*
 * Makes GL textures from library sprites and keeps them for the cache's lifetime. sprite() makes
 * one on demand, while prepare() queues names in batches that makePrepared() works through within
 * a time budget, using sprite() itself, so both ways fill the same map.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

TextureCache::TextureCache(SpriteLibrary& sprites) : sprites_(sprites) {
    white_ =
        std::make_unique<GlTexture>(Bitmap(2, 2, glm::u8vec4(255)), GlTexture::Wrap::Repeat, false);
    dot_ = std::make_unique<GlTexture>(SpriteLibrary::dot().bitmap, GlTexture::Wrap::Clamp, true);
}

const GlTexture* TextureCache::sprite(const std::string& name, GlTexture::Wrap wrap) {
    const Sprite* s = sprites_.find(name);
    if (!s) return nullptr;
    // The wrap mode is part of the key, so a sprite drawn with two modes has two textures.
    auto& slot = textures_[{s, wrap}];
    if (!slot) slot = std::make_unique<GlTexture>(s->bitmap, wrap, true);
    return slot.get();
}

void TextureCache::prepare(const std::vector<std::string>& names) {
    std::deque<std::string> batch;
    // Names stay in queuedNames_ after their textures are made, so a later batch does not queue
    // them again.
    for (const std::string& name : names)
        if (sprites_.has(name) && queuedNames_.insert(name).second) batch.push_back(name);
    // makePrepared() takes the front of a batch unchecked, so an empty one must not be stored.
    if (!batch.empty()) batches_.push_back(std::move(batch));
}

std::vector<std::string> TextureCache::makePrepared(std::chrono::microseconds budget) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::vector<std::string> made;
    while (!batches_.empty() && Clock::now() - start < budget) {
        // Chosen anew each turn, as erasing invalidates iterators and batches shrink. Among equal
        // sizes the earliest queued wins.
        const auto smallest =
            std::min_element(batches_.begin(), batches_.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
        sprite(smallest->front());
        made.push_back(std::move(smallest->front()));
        smallest->pop_front();
        if (smallest->empty()) batches_.erase(smallest);
    }
    return made;
}

void TextureCache::warmUpMipmaps() {
    // Three levels each, so the driver also makes its code for reading a level above the first.
    for (const glm::ivec2 size :
         {glm::ivec2(4, 4), glm::ivec2(6, 4), glm::ivec2(4, 6), glm::ivec2(6, 6)})
        GlTexture(Bitmap(size.x, size.y), GlTexture::Wrap::Clamp, true);
}

size_t TextureCache::queued() const {
    size_t n = 0;
    for (const auto& b : batches_) n += b.size();
    return n;
}

}  // namespace engine
