#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/DataError.h"

namespace engine {

// Which collider layers can pair at all. Layer 0 is "Default"; without data it is the only layer
// and meets itself. The data file lists, for every layer, the layers it meets; the listing must
// be symmetric.
class CollisionLayers {
  public:
    static constexpr int maxLayers = 32;

    CollisionLayers();
    // A missing file gives the default layer alone. Throws DataError naming the file, the field
    // and the value that is wrong.
    static CollisionLayers load(const std::string& file);
    static CollisionLayers parse(const std::string& text, const std::string& file);

    // The layer's index, or -1 for a name the data does not hold.
    int indexOf(const std::string& name) const;
    const std::vector<std::string>& names() const { return names_; }
    // Bits of the layers that `layer` meets.
    uint32_t meets(int layer) const { return meets_[static_cast<size_t>(layer)]; }

  private:
    std::vector<std::string> names_;
    std::vector<uint32_t> meets_;
};

}  // namespace engine
