// Renders one icon per hair, outfit and hat from the item's own mesh, worn by the diver of the
// character preview, and one per trick from the trick's pose rig, with the game's renderer, and
// writes them as sprites:
//   build/bin/item_icons data
// writes data/sprites/iconHair<n>.png, iconOutfit<n>.png, iconHat<n>.png and iconTrick<n>.png
// (tricks in the order of the diver's rigs), framed as data/tables/itemIcons.json says. Run it
// again when a mesh, a pose or the table changes. It draws with Mesa's software renderer: without a
// display, run it under xvfb-run -a.
#include <cstdlib>
#include <iostream>

#include "app/runtime/Runtime.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/Object.h"
#include "engine/render/AssetReader.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NumberRange.h"
#include "game/dive/FlipIndex.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/CharacterManager.h"

namespace {

constexpr long long maxIconSize = 1024;

struct Framing {
    std::string bone;   // from the diver's model
    std::string field;  // where the table names the bone, for the error
    glm::vec3 offset;   // camera position from the framed bone
    float yaw;          // degrees the camera turns about the up axis
    float fieldOfView;
};

struct IconTable {
    int size = 0;
    // The list tiles' colour: drawn behind the item, then made clear in the sprite.
    glm::u8vec4 backdrop{0};
    Framing hair, outfit, hat, trick;
};

IconTable readTable(const std::string& dataDir) {
    const engine::AssetReader r(dataDir + "/tables/itemIcons.json");
    const engine::AssetReader::Json j = r.open();
    r.allow(j, {"size", "backdrop", "shots"}, "");
    IconTable t;
    const auto size =
        j.contains("size") ? engine::wholeIn(j["size"], 1, maxIconSize) : std::nullopt;
    if (!size)
        r.fail("size", j.contains("size")
                           ? engine::outOfRange(j["size"], 1, maxIconSize, "a whole number")
                           : "expected the icons' size in pixels");
    t.size = static_cast<int>(*size);
    if (!j.contains("backdrop")) r.fail("backdrop", "expected a colour");
    t.backdrop = glm::u8vec4(glm::round(r.color(j, "backdrop", glm::vec4(0.0f), "") * 255.0f));
    if (!j.contains("shots") || !j["shots"].is_object()) r.fail("shots", "expected an object");
    const auto& shots = j["shots"];
    r.allow(shots, {"hair", "outfit", "hat", "trick"}, "shots");
    const auto framing = [&](const char* key) {
        const std::string at = engine::AssetReader::join("shots", key);
        if (!shots.contains(key) || !shots[key].is_object()) r.fail(at, "expected an object");
        const auto& s = shots[key];
        r.allow(s, {"bone", "offset", "yaw", "fieldOfView"}, at);
        Framing f;
        f.bone = r.text(s, "bone", at);
        f.field = r.file() + ": " + engine::AssetReader::join(at, "bone");
        if (!s.contains("offset"))
            r.fail(engine::AssetReader::join(at, "offset"), "expected 3 numbers");
        f.offset = r.vec<3>(s["offset"], engine::AssetReader::join(at, "offset"));
        f.yaw = r.number(s, "yaw", 0.0f, at);
        const std::string fovAt = engine::AssetReader::join(at, "fieldOfView");
        if (!s.contains("fieldOfView") || !engine::numberIn(s["fieldOfView"], 1.0, 179.0))
            r.fail(fovAt, s.contains("fieldOfView")
                              ? engine::outOfRange(s["fieldOfView"], 1.0, 179.0, "degrees")
                              : "expected degrees from 1 to 179");
        f.fieldOfView = static_cast<float>(s["fieldOfView"].get<double>());
        return f;
    };
    t.hair = framing("hair");
    t.outfit = framing("outfit");
    t.hat = framing("hat");
    t.trick = framing("trick");
    return t;
}

engine::Object& need(engine::Object& root, const std::string& path) {
    engine::Object* o = root.find(path);
    if (!o) throw std::runtime_error("the character preview has no " + path);
    return *o;
}

engine::Bitmap cleared(engine::Bitmap b, glm::u8vec4 backdrop) {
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
    Studio(const std::string& dataDir, const IconTable& table)
        : table_(table),
          runtime_({dataDir, ":memory:"}),
          context_({table.size, table.size}),
          renderer_(dataDir) {
        engine::Engine& e = runtime_.engine();
        e.input().setScreenSize({table.size, table.size});
        preview_ = &runtime_.loader().instantiate("CharacterPreview", e);
        runtime_.step();
        camera_ = &need(*preview_, "Camera");
        auto* cam = camera_->getComponent<engine::Camera>();
        if (!cam) throw std::runtime_error("the character preview's camera has no Camera");
        cam->setEnabled(true);
        cam->overlay = false;
        cam->clearFlags = engine::CameraClear::SolidColor;
        const glm::u8vec4 b = table.backdrop;
        cam->backgroundColor = engine::Color32{b.r, b.g, b.b, b.a};
        model_ = need(*preview_, "Character").child(0);
        engine::Object& model = *model_;
        engine::Object& head = need(model, game::CharacterLoader::headPath);
        hair_ = &need(head, "Hair");
        hat_ = &need(head, "Hat");
        outfit_ = &need(model, "Model");
    }

    // The diver in this hair, outfit and hat, seen from the framing around its bone.
    void shoot(const std::string& file, const engine::SkinnedMesh& hair,
               const engine::SkinnedMesh& outfit, const engine::SkinnedMesh& hat,
               const Framing& framing) {
        game::CharacterManager::setMesh(*hair_, hair);
        game::CharacterManager::setMesh(*outfit_, outfit);
        game::CharacterManager::setMesh(*hat_, hat);
        const engine::Object* bone = model_->find(framing.bone);
        if (!bone) throw std::runtime_error(framing.field + ": the diver has no " + framing.bone);
        camera_->transform().setPosition(bone->transform().position() + framing.offset);
        camera_->transform().setEulerAngles(glm::vec3(0.0f, framing.yaw, 0.0f));
        camera_->getComponent<engine::Camera>()->fieldOfView = framing.fieldOfView;
        context_.bind();
        renderer_.render(runtime_.engine(), {table_.size, table_.size});
        engine::writePng(file, cleared(context_.read(), table_.backdrop));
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
        shoot(file, m.hairs.back(), m.outfits.front(), m.hats.front(), table_.trick);
        for (auto& [bone, r] : rest) bone->transform().setLocalRotation(r);
    }

    engine::SceneLoader& loader() { return runtime_.loader(); }

  private:
    const IconTable& table_;
    diver::Runtime runtime_;
    engine::OffscreenContext context_;
    engine::Renderer renderer_;
    engine::Object* preview_ = nullptr;
    engine::Object* model_ = nullptr;
    engine::Object* camera_ = nullptr;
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
        const IconTable table = readTable(data);
        Studio studio(data, table);
        const game::CharacterManager& m = game::CharacterManager::shared();
        const std::string out = data + "/sprites/";
        // Each item alone on the starter look: the plain outfit, no hat, the starter hair.
        const auto& plainOutfit = m.outfits.front();
        const auto& noHat = m.hats.front();
        const auto& starterHair = m.hairs.back();
        for (size_t i = 0; i < m.hairs.size(); ++i)
            studio.shoot(out + "iconHair" + std::to_string(i) + ".png", m.hairs[i], plainOutfit,
                         noHat, table.hair);
        for (size_t i = 0; i < m.outfits.size(); ++i)
            studio.shoot(out + "iconOutfit" + std::to_string(i) + ".png", starterHair, m.outfits[i],
                         noHat, table.outfit);
        for (size_t i = 0; i < m.hats.size(); ++i)
            studio.shoot(out + "iconHat" + std::to_string(i) + ".png", m.hatHairs.front(),
                         plainOutfit, m.hats[i], table.hat);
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
