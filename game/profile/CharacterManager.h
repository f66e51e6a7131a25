#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

// The look asset: every hair, hat and outfit mesh and the skin and hair colours, read once from
// data/profile/CharacterManager.json. The meshes are shared immutable variants, each read from
// its own file when first shown; nothing here is ever written after loading.
class CharacterManager {
  public:
    // Entry 0 is the hair shown under a hair-hiding hat or outfit.
    std::vector<engine::SkinnedMesh> hatHairs;
    std::vector<engine::SkinnedMesh> hairs;
    std::vector<engine::SkinnedMesh> hats;
    std::vector<engine::SkinnedMesh> outfits;
    std::vector<engine::Material> skinColor;
    std::vector<engine::Material> hairColor;
    // The mesh names, in the order of the arrays above (for checks and reports).
    std::vector<std::string> hairNames, hatNames, outfitNames;

    // The hair style that stays itself under a hat or a hair-hiding outfit.
    static constexpr int keptHair = 54;

    // Gender 0 shows "Eyes_Male", 1 "Eyes_Female", under the first child of playerOBJ; any
    // other value changes nothing.
    static void changeGender(int gender, engine::Object& playerOBJ);
    // Puts the shared variant on bodyPart's skinned mesh; nothing is copied.
    static void ChangeSkinnedMesh(engine::Object& bodyPart, const engine::SkinnedMesh& pMesh);
    // The static meshes ("Hair", "Hat") take a variant the same way.
    static void setMesh(engine::Object& part, const engine::SkinnedMesh& mesh);
    static void setMaterial(engine::Object& part, const engine::Material& material);

    // The hair under a hat or hair-hiding outfit for hair index h.
    const engine::SkinnedMesh& underHatHair(int h) const;
    // The hair a model shows for the stored keys.
    const engine::SkinnedMesh& hairMeshRule(int hair, int hatHair, int outfitHair) const;

    // Throws engine::DataError naming the file, the field and the value of every problem.
    static CharacterManager load(const std::string& dataDir);
    // The asset of the running game's data folder, read once.
    static const CharacterManager& shared();
};

}  // namespace game
