#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

class CharacterManager;

// On the character object, whose first child is the model: dresses the model from the saved look
// when it wakes. In "Menu" it also keeps the indices of the owned items for the random look.
class CharacterLoader : public engine::Component {
  public:
    std::vector<int> indexHairs;
    std::vector<int> indexOutfit;
    std::vector<int> indexHats;
    engine::Handle<engine::Object> hairOBJ;
    engine::Handle<engine::Object> hatOBJ;
    engine::Handle<engine::Object> outfitOBJ;

    // From the model root: the head bone that carries "Hair" and "Hat".
    static constexpr const char* headPath = "Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head";

    static void describe(engine::TypeBuilder<CharacterLoader>&) {}

    void awake() override;
    void onLoadCharacter();
    void onLoadGOT();

    // The model root: the first child of the character object.
    engine::Object& model() const;
    const CharacterManager& characterManager() const;
};

}  // namespace game
