/*
 * Draws one icon for each hair, outfit, hat and trick by dressing or posing the game's own
 * character preview and photographing it off screen. renderIcons() reads the framing table, builds
 * one Studio and sends every item through it. The studio's single model is reused, so each shot
 * sets all three worn meshes, and a pose is undone after its picture. The background is drawn in
 * one flat colour and made transparent afterwards, which needs that colour to come back from the
 * renderer unchanged. Bad data ends the run with an exception that names the place.
 */
#include "tools/itemicons/IconStudio.h"

#include <glm/gtc/quaternion.hpp>

#include "app/runtime/Runtime.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/Object.h"
#include "engine/render/AssetReader.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NumberRange.h"
#include "game/dive/FlipIndex.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/CharacterManager.h"

namespace itemicons {

namespace {

// Upper limit of the icon size in pixels; the range check runs before the value is narrowed to
// int.
constexpr long long maxIconSize = 1024;

// Where the camera stands for one kind of item, relative to a bone, so the shot follows the model.
struct Framing {
    std::string bone;   // from the diver's model
    std::string field;  // where the table names the bone, for the error
    glm::vec3 offset;   // camera position from the framed bone
    float yaw;          // degrees the camera turns about the up axis
    float fieldOfView;
    // Degrees a trick's diver leans the way the trick spins, turned the way it faces.
    float lean = 0.0f;
};

// The checked contents of itemIcons.json. The Studio keeps a reference to it, so it has to outlive
// the Studio.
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
    // A missing size and one out of range both end up as nullopt; the message below tells them
    // apart. The dereference after it relies on fail() not returning.
    const auto size =
        j.contains("size") ? engine::wholeIn(j["size"], 1, maxIconSize) : std::nullopt;
    if (!size)
        r.fail("size", j.contains("size")
                           ? engine::outOfRange(j["size"], 1, maxIconSize, "a whole number")
                           : "expected the icons' size in pixels");
    t.size = static_cast<int>(*size);
    if (!j.contains("backdrop")) r.fail("backdrop", "expected a colour");
    // Rounded, because a product just under 51 would be cut to 50, and cleared() compares this
    // colour exactly.
    t.backdrop = glm::u8vec4(glm::round(r.color(j, "backdrop", glm::vec4(0.0f), "") * 255.0f));
    if (!j.contains("shots") || !j["shots"].is_object()) r.fail("shots", "expected an object");
    const auto& shots = j["shots"];
    r.allow(shots, {"hair", "outfit", "hat", "trick"}, "shots");
    // Reads one shot. Only the trick's list of keys has "lean"; for the other kinds the value
    // stays 0. The yaw may be left out and is then 0, while the offset and the field of view are
    // required.
    const auto framing = [&](const char* key, bool leans) {
        const std::string at = engine::AssetReader::join("shots", key);
        if (!shots.contains(key) || !shots[key].is_object()) r.fail(at, "expected an object");
        const auto& s = shots[key];
        if (leans)
            r.allow(s, {"bone", "offset", "yaw", "fieldOfView", "lean"}, at);
        else
            r.allow(s, {"bone", "offset", "yaw", "fieldOfView"}, at);
        Framing f;
        f.bone = r.text(s, "bone", at);
        // Kept for later: whether the bone exists can be told only in the studio, where the model
        // is loaded.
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
        f.lean = r.number(s, "lean", 0.0f, at);
        return f;
    };
    t.hair = framing("hair", false);
    t.outfit = framing("outfit", false);
    t.hat = framing("hat", false);
    t.trick = framing("trick", true);
    return t;
}

// Looks up a part that the preview has to have, so that a renamed object fails with its path
// instead of as a null pointer later.
engine::Object& need(engine::Object& root, const std::string& path) {
    engine::Object* o = root.find(path);
    if (!o) throw std::runtime_error("the character preview has no " + path);
    return *o;
}

// Works on its own copy. The match covers red, green and blue but not alpha, and is exact: a pixel
// one step off in one channel stays as drawn.
engine::Bitmap cleared(engine::Bitmap b, glm::u8vec4 backdrop) {
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const glm::u8vec4 c = b.at(x, y);
            if (c.r == backdrop.r && c.g == backdrop.g && c.b == backdrop.b)
                b.set(x, y, glm::u8vec4(0));
        }
    return b;
}

// A trick: its name for errors, its pose, and the way it faces and spins.
struct Trick {
    std::string item;
    // Borrowed from the diver prefab, which has to stay alive while the trick is drawn.
    const engine::PoseRig* rig;
    bool frontFacing, forwardSpinning;
};

// Holds the running game, the off-screen context and the dressed model for all shots. The members
// are built in the order they are declared, so the context exists before the renderer and is
// destroyed after it.
class Studio {
  public:
    Studio(const std::string& dataDir, const IconTable& table)
        : dataDir_(dataDir),
          table_(table),
          runtime_({dataDir, ":memory:"}),
          context_({table.size, table.size}),
          renderer_(dataDir) {
        engine::Engine& e = runtime_.engine();
        // Same size as the off-screen picture and the render call, so all three agree on a square
        // view.
        e.input().setScreenSize({table.size, table.size});
        preview_ = &runtime_.loader().instantiate("CharacterPreview", e);
        runtime_.step();
        camera_ = &need(*preview_, "Camera");
        auto* cam = camera_->getComponent<engine::Camera>();
        if (!cam) throw std::runtime_error("the character preview's camera has no Camera");
        // The preview's camera is set up here to fill the whole picture with the backdrop colour,
        // the one that cleared() looks for.
        cam->setEnabled(true);
        cam->overlay = false;
        cam->clearFlags = engine::CameraClear::SolidColor;
        const glm::u8vec4 b = table.backdrop;
        cam->backgroundColor = engine::Color32{b.r, b.g, b.b, b.a};
        // The body is the first child of "Character"; the bones and the worn parts are looked up
        // below it.
        model_ = need(*preview_, "Character").child(0);
        engine::Object& model = *model_;
        engine::Object& head = need(model, game::CharacterLoader::headPath);
        hair_ = &need(head, "Hair");
        hat_ = &need(head, "Hat");
        outfit_ = &need(model, "Model");
    }

    // An item whose figure does not read, or one of whose pieces names no shape or mesh file,
    // would draw blank: it fails naming the item, the figure's file, the piece and the field.
    void check(const std::string& item, const engine::SkinnedMesh& mesh) const {
        // The try block covers both a figure that does not read and the error thrown below for an
        // unknown shape, so each gets the item in front, as in "hairs[3] (character/Hair3): ".
        try {
            const engine::FigureData& figure = mesh.require();
            for (size_t i = 0; i < figure.parts.size(); ++i) {
                const engine::FigurePart& p = figure.parts[i];
                if (!engine::MeshLibrary::exists(dataDir_, p.mesh))
                    throw engine::DataError(
                        {{engine::BoneFigure::figureFile(dataDir_, mesh.name()),
                          "piece " + std::to_string(i) + " (" + p.slot + ")", "mesh",
                          "no shape or mesh file named \"" + p.mesh + "\""}});
            }
        } catch (const engine::DataError& e) {
            throw std::runtime_error(item + ": " + e.what());
        }
    }

    // The diver in this hair, outfit and hat, seen from the framing around its bone.
    engine::Bitmap shoot(const engine::SkinnedMesh& hair, const engine::SkinnedMesh& outfit,
                         const engine::SkinnedMesh& hat, const Framing& framing) {
        // All three are set for every shot, so nothing worn in the last picture stays on.
        game::CharacterManager::setMesh(*hair_, hair);
        game::CharacterManager::setMesh(*outfit_, outfit);
        game::CharacterManager::setMesh(*hat_, hat);
        const engine::Object* bone = model_->find(framing.bone);
        if (!bone) throw std::runtime_error(framing.field + ": the diver has no " + framing.bone);
        // The bone's position is read here, after any pose was applied. The offset is added along
        // the world's axes and the yaw then turns the camera on the spot, without moving it round
        // the figure.
        camera_->transform().setPosition(bone->transform().position() + framing.offset);
        camera_->transform().setEulerAngles(glm::vec3(0.0f, framing.yaw, 0.0f));
        camera_->getComponent<engine::Camera>()->fieldOfView = framing.fieldOfView;
        context_.bind();
        renderer_.render(runtime_.engine(), {table_.size, table_.size});
        return cleared(context_.read(), table_.backdrop);
    }

    // The diver in the starter look, posed by the rig, seen from the side: turned the way the
    // trick faces and leaning the way it spins, so tricks of one pose still tell apart.
    engine::Bitmap shootPose(const Trick& trick, const game::CharacterManager& m) {
        // The rotations before the pose, put back at the end so that the next trick starts from
        // the same stance.
        std::vector<std::pair<engine::Object*, glm::quat>> rest;
        for (size_t i = 0; i < trick.rig->pose.size(); ++i) {
            const std::string& name = trick.rig->pose[i].bone;
            engine::Object* bone = model_->find(name);
            if (!bone)
                throw std::runtime_error(trick.item + ": PoseRig.pose[" + std::to_string(i) +
                                         "].bone: the diver has no bone " + name);
            rest.emplace_back(bone, bone->transform().localRotation());
            bone->transform().setLocalRotation(trick.rig->pose[i].rotation);
        }
        engine::Object* hips = model_->find(table_.trick.bone);
        if (!hips)
            throw std::runtime_error(table_.trick.field + ": the diver has no " +
                                     table_.trick.bone);
        // Taken after the pose, so turn and lean come on top of the posed rotation.
        const glm::quat held = hips->transform().localRotation();
        // With a lean of 20 in the table, a forward trick leans by 20 degrees and a backward one
        // by -20.
        const float lean =
            glm::radians(trick.forwardSpinning ? table_.trick.lean : -table_.trick.lean);
        const float turn = trick.frontFacing ? 0.0f : glm::pi<float>();
        // The product applies from right to left: the pose, then the lean about x, then the half
        // turn about y. The lean is thus turned along with a diver who faces the other way.
        hips->transform().setLocalRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) *
                                           glm::angleAxis(lean, glm::vec3(1, 0, 0)) * held);
        engine::Bitmap picture =
            shoot(m.hairs.back(), m.outfits.front(), m.hats.front(), table_.trick);
        // The hips go back first and the posed bones after, so hips that are part of the pose also
        // end at their rotation from before it.
        hips->transform().setLocalRotation(held);
        for (auto& [bone, r] : rest) bone->transform().setLocalRotation(r);
        return picture;
    }

    engine::SceneLoader& loader() { return runtime_.loader(); }

  private:
    std::string dataDir_;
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

// The pictures come in a fixed order: hairs, outfits, hats, then tricks. The trick numbers below
// depend on the first three lists being complete.
std::vector<Icon> renderIcons(const std::string& dataDir) {
    const IconTable table = readTable(dataDir);
    Studio studio(dataDir, table);
    const game::CharacterManager& m = game::CharacterManager::shared();
    const std::string look = dataDir + "/profile/CharacterManager.json: ";
    std::vector<Icon> icons;
    // Each item alone on the starter look: the plain outfit, no hat, the starter hair.
    const auto& plainOutfit = m.outfits.front();
    const auto& noHat = m.hats.front();
    const auto& starterHair = m.hairs.back();
    // Draws one whole list. The index names both the sprite and the item, so hair 3 becomes
    // "iconHair3" and "hairs[3]". Each figure is checked before it is worn, as it would otherwise
    // draw blank.
    const auto items = [&](const char* sprite, const char* list,
                           const std::vector<engine::SkinnedMesh>& meshes, const auto& wear) {
        for (size_t i = 0; i < meshes.size(); ++i) {
            const std::string item =
                std::string(list) + "[" + std::to_string(i) + "] (" + meshes[i].name() + ")";
            studio.check(look + item, meshes[i]);
            icons.push_back({sprite + std::to_string(i), item, wear(meshes[i])});
        }
    };
    items("iconHair", "hairs", m.hairs, [&](const engine::SkinnedMesh& hair) {
        return studio.shoot(hair, plainOutfit, noHat, table.hair);
    });
    items("iconOutfit", "outfits", m.outfits, [&](const engine::SkinnedMesh& outfit) {
        return studio.shoot(starterHair, outfit, noHat, table.outfit);
    });
    items("iconHat", "hats", m.hats, [&](const engine::SkinnedMesh& hat) {
        // Hats are shown over the first of the hat hairs, not over the starter hair.
        return studio.shoot(m.hatHairs.front(), plainOutfit, hat, table.hat);
    });
    // The tricks are the diver's rigs that carry a trick's flags.
    const auto diver = studio.loader().buildPrefab("Diver");
    const std::string rigsPath = "Body/Player/Rigs";
    const engine::Object* rigs = diver->find(rigsPath);
    if (!rigs) throw std::runtime_error("the diver prefab has no " + rigsPath);
    for (const auto& rig : rigs->children())
        if (const auto* flags = rig->getComponent<game::FlipIndex>())
            if (const auto* pose = rig->getComponent<engine::PoseRig>()) {
                const std::string item = "the diver prefab's " + rigsPath + "/" + rig->name();
                // Counts the tricks so far: with 55 hairs, 89 outfits and 30 hats, the first trick
                // finds 174 icons and gets 0. A rig without flags or without a pose uses up no
                // number, and reordering the rigs renames the icons.
                const size_t n = icons.size() - m.hairs.size() - m.outfits.size() - m.hats.size();
                icons.push_back(
                    {"iconTrick" + std::to_string(n), item,
                     studio.shootPose({item, pose, flags->frontFacing(), flags->forwardSpinning()},
                                      m)});
            }
    return icons;
}

}  // namespace itemicons
