// Renders one icon per hair, outfit and hat from the item's own mesh, worn by the diver of the
// character preview, and one per trick from the trick's pose rig, with the game's renderer, and
// writes them as sprites:
//   build/bin/item_icons data
// writes data/sprites/iconHair<n>.png, iconOutfit<n>.png, iconHat<n>.png and iconTrick<n>.png
// (tricks in the order of the diver's rigs). Run it again when a mesh or a pose changes. It draws
// with Mesa's software renderer: without a display, run it under xvfb-run -a.
#include <cstdlib>
#include <iostream>

#include "app/runtime/Runtime.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "game/dive/FlipIndex.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/CharacterManager.h"

namespace {

constexpr int iconSize = 128;
// The list tiles' colour: drawn behind the item, then made clear in the sprite.
constexpr engine::Color32 backdrop{34, 84, 140, 255};

struct Framing {
    glm::vec3 offset;  // camera position from the framed bone
    float fieldOfView;
};
constexpr Framing headShot{{0.0f, 0.14f, -1.35f}, 22.0f};
constexpr Framing hatShot{{0.0f, 0.2f, -1.45f}, 24.0f};
constexpr Framing bodyShot{{0.0f, 0.25f, -2.3f}, 32.0f};
// A trick's pose, seen from the side the flips turn in.
constexpr Framing sideShot{{-2.9f, 0.3f, 0.0f}, 40.0f};

engine::Object& need(engine::Object& root, const std::string& path) {
    engine::Object* o = root.find(path);
    if (!o) throw std::runtime_error("the character preview has no " + path);
    return *o;
}

engine::Bitmap cleared(engine::Bitmap b) {
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const glm::u8vec4 c = b.at(x, y);
            if (c.r == backdrop.r && c.g == backdrop.g && c.b == backdrop.b)
                b.set(x, y, glm::u8vec4(0));
        }
    return b;
}

class Studio {
  public:
    explicit Studio(const std::string& dataDir)
        : runtime_({dataDir, ":memory:"}), context_({iconSize, iconSize}), renderer_(dataDir) {
        engine::Engine& e = runtime_.engine();
        e.input().setScreenSize({iconSize, iconSize});
        preview_ = &runtime_.loader().instantiate("CharacterPreview", e);
        runtime_.step();
        camera_ = &need(*preview_, "Camera");
        auto* cam = camera_->getComponent<engine::Camera>();
        if (!cam) throw std::runtime_error("the character preview's camera has no Camera");
        cam->setEnabled(true);
        cam->overlay = false;
        cam->clearFlags = engine::CameraClear::SolidColor;
        cam->backgroundColor = backdrop;
        model_ = need(*preview_, "Character").child(0);
        engine::Object& model = *model_;
        head_ = &need(model, game::CharacterLoader::headPath);
        hips_ = &need(model, "Root/Hips");
        hair_ = &need(*head_, "Hair");
        hat_ = &need(*head_, "Hat");
        outfit_ = &need(model, "Model");
    }

    // The diver in this hair, outfit and hat, seen from the framing around the bone.
    void shoot(const std::string& file, const engine::SkinnedMesh& hair,
               const engine::SkinnedMesh& outfit, const engine::SkinnedMesh& hat,
               const engine::Object& bone, const Framing& framing) {
        game::CharacterManager::setMesh(*hair_, hair);
        game::CharacterManager::setMesh(*outfit_, outfit);
        game::CharacterManager::setMesh(*hat_, hat);
        camera_->transform().setPosition(bone.transform().position() + framing.offset);
        camera_->transform().setEulerAngles(
            glm::vec3(0.0f, framing.offset.x != 0.0f ? 90.0f : 0.0f, 0.0f));
        camera_->getComponent<engine::Camera>()->fieldOfView = framing.fieldOfView;
        context_.bind();
        renderer_.render(runtime_.engine(), {iconSize, iconSize});
        engine::writePng(file, cleared(context_.read()));
    }

    // The diver in the starter look, posed by the rig, seen from the side.
    void shootPose(const std::string& file, const engine::PoseRig& rig,
                   const game::CharacterManager& m) {
        std::vector<std::pair<engine::Object*, glm::quat>> rest;
        for (const auto& b : rig.pose) {
            engine::Object* bone = model_->find(b.bone);
            if (!bone) throw std::runtime_error("the diver has no bone " + b.bone);
            rest.emplace_back(bone, bone->transform().localRotation());
            bone->transform().setLocalRotation(b.rotation);
        }
        shoot(file, m.hairs.back(), m.outfits.front(), m.hats.front(), *hips_, sideShot);
        for (auto& [bone, r] : rest) bone->transform().setLocalRotation(r);
    }

    const engine::Object& head() const { return *head_; }
    const engine::Object& hips() const { return *hips_; }
    engine::SceneLoader& loader() { return runtime_.loader(); }

  private:
    diver::Runtime runtime_;
    engine::OffscreenContext context_;
    engine::Renderer renderer_;
    engine::Object* preview_ = nullptr;
    engine::Object* model_ = nullptr;
    engine::Object* camera_ = nullptr;
    engine::Object *head_ = nullptr, *hips_ = nullptr;
    engine::Object *hair_ = nullptr, *hat_ = nullptr, *outfit_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: item_icons DATA_DIR\n";
        return 2;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const std::string data = argv[1];
    try {
        Studio studio(data);
        const game::CharacterManager& m = game::CharacterManager::shared();
        const std::string out = data + "/sprites/";
        // Each item alone on the starter look: the plain outfit, no hat, the starter hair.
        const auto& plainOutfit = m.outfits.front();
        const auto& noHat = m.hats.front();
        const auto& starterHair = m.hairs.back();
        for (size_t i = 0; i < m.hairs.size(); ++i)
            studio.shoot(out + "iconHair" + std::to_string(i) + ".png", m.hairs[i], plainOutfit,
                         noHat, studio.head(), headShot);
        for (size_t i = 0; i < m.outfits.size(); ++i)
            studio.shoot(out + "iconOutfit" + std::to_string(i) + ".png", starterHair, m.outfits[i],
                         noHat, studio.hips(), bodyShot);
        for (size_t i = 0; i < m.hats.size(); ++i)
            studio.shoot(out + "iconHat" + std::to_string(i) + ".png", m.hatHairs.front(),
                         plainOutfit, m.hats[i], studio.head(), hatShot);
        // The tricks are the diver's rigs that carry a trick's flags.
        const auto diver = studio.loader().buildPrefab("Diver");
        const engine::Object* rigs = diver->find("Body/Player/Rigs");
        if (!rigs) throw std::runtime_error("the diver prefab has no Body/Player/Rigs");
        size_t tricks = 0;
        for (const auto& rig : rigs->children())
            if (rig->getComponent<game::FlipIndex>())
                if (const auto* pose = rig->getComponent<engine::PoseRig>())
                    studio.shootPose(out + "iconTrick" + std::to_string(tricks++) + ".png", *pose,
                                     m);
        std::cout << "wrote " << m.hairs.size() + m.outfits.size() + m.hats.size() + tricks
                  << " icons to " << out << "\n";
    } catch (const std::exception& e) {
        std::cerr << "item_icons: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
