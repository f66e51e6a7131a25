#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The direction flags of one trick rig.
class FlipIndex : public engine::Component {
  public:
    // Faces forward (pivot at 0 degrees); also decides the camera's and the arrow's placement.
    bool isFrontflip = false;
    // With isFrontflip it makes the trick front-facing; it also turns a front flip's spin back.
    bool reverseBackflip = false;
    // Spins forward whatever the other flags say.
    bool reverseFrontflip = false;

    static void describe(engine::TypeBuilder<FlipIndex>& t) {
        t.field("isFrontflip", &FlipIndex::isFrontflip)
            .field("reverseBackflip", &FlipIndex::reverseBackflip)
            .field("reverseFrontflip", &FlipIndex::reverseFrontflip);
    }

    // Leans, aims and jumps the front way.
    bool frontFacing() const { return isFrontflip || reverseBackflip; }
    bool forwardSpinning() const { return (isFrontflip && !reverseBackflip) || reverseFrontflip; }
};

}  // namespace game
