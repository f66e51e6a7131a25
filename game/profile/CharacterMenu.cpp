/*
 * Runs the character menu: its buttons, the turning preview model and the back key. A press
 * changes the preview model and stores the choice in Profile, so that later loads show the same
 * look. The helpers at the top find the panel, the rotate area and the loader from any object
 * inside the menu, and the classes depend on them rather than on stored links. Opening a list
 * hides the main page, and CharacterBackSteps reverses that. CharacterRotate shares the static
 * MenuButtons::isHovering latch with the menu's buttons.
 */
#include "game/profile/CharacterMenu.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/menu/MenuButtons.h"
#include "game/profile/CharacterBackSteps.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/CharacterManager.h"
#include "game/profile/ItemLists.h"
#include "game/profile/Look.h"

namespace game {

DIVER_COMPONENT(CharacterButtons);
DIVER_COMPONENT(ColorizeButton);
DIVER_COMPONENT(RandomCharacter);
DIVER_COMPONENT(CharacterRotate);
DIVER_COMPONENT(CharacterBack);

namespace {

constexpr const char* subMenuButtons[] = {"RandomButton", "TricksButton",     "HatsButton",
                                          "GenderButton", "AppearanceButton", "OutfitButton"};
constexpr const char* listLabels[] = {"AppearanceLabel", "HatsLabel", "OutfitLabel", "TricksLabel"};

// The icons also hold state: switchGender reads IconMan to learn the current gender, so both must
// change together.
void showGenderIcons(engine::Object& menu, bool male) {
    need(menu, "GenderButton/IconMan").setActive(male);
    need(menu, "GenderButton/IconWoman").setActive(!male);
}

}  // namespace

// Climbs from the object itself, so passing the panel returns it at once. If nothing above
// matches, the panel is looked up below the object instead.
engine::Object& characterMenuOf(engine::Object& inMenu) {
    for (engine::Object* o = &inMenu; o; o = o->parent())
        if (o->name() == "CharacterMenu") return *o;
    return need(inMenu, "CharacterMenu");
}

CharacterRotate& characterRotateOf(engine::Object& inMenu) {
    return need<CharacterRotate>(characterMenuOf(inMenu), "Label/CharacterRotate");
}

// Goes from the preview model up to its parent, the character object. Null when the model handle
// is empty, the model has no parent or the parent has no loader.
CharacterLoader* menuCharacterLoader(engine::Object& inMenu) {
    engine::Object* model = characterRotateOf(inMenu).playerOBJ.get();
    engine::Object* character = model ? model->parent() : nullptr;
    return character ? character->getComponent<CharacterLoader>() : nullptr;
}

void showSubMenu(engine::Object& menu, bool shown) {
    for (const char* b : subMenuButtons) need(menu, b).setActive(shown);
}

bool characterListOpen(engine::Object& menu) {
    // Tests each list's own flag, not its parents', and treats a missing list as closed.
    for (const char* name : listLabels)
        if (engine::Object* l = menu.find(std::string("Label/") + name); l && l->activeSelf())
            return true;
    return false;
}

// The object's name selects the action, so renaming a button in the scene disconnects it; an
// unmatched name still plays the click.
void CharacterButtons::onAction() {
    const std::string& name = object().name();
    if (name == "GenderButton") {
        switchGender();
    } else if (name == "ResetRotation") {
        characterRotateOf(object()).resetPlayer();
    } else if (name == "AppearanceButton") {
        openList("AppearanceLabel");
    } else if (name == "HatsButton") {
        openList("HatsLabel");
    } else if (name == "OutfitButton") {
        openList("OutfitLabel");
    } else if (name == "TricksButton") {
        openList("TricksLabel");
    } else if (name == "RandomButton") {
        needComponent<RandomCharacter>(object()).onRandomCharacter();
    }
    playClick(0.8f, 1.1f);
}

void CharacterButtons::switchGender() {
    engine::Object& menu = characterMenuOf(object());
    CharacterRotate& rotate = characterRotateOf(object());
    engine::Object* model = rotate.playerOBJ.get();
    // A visible IconMan means the look is male now, so this press turns it female.
    const bool toFemale = need(menu, "GenderButton/IconMan").activeSelf();
    showGenderIcons(menu, !toFemale);
    if (model && model->parent())
        CharacterManager::changeGender(toFemale ? 1 : 0, *model->parent());
    // Two numberings meet here: changeGender takes 0 for male and 1 for female, while the profile
    // stores 1 and 2.
    Profile().setGender(toFemale ? 2 : 1);
    auto& outfits = need<OutfitLoader>(menu, "Label/OutfitLabel");
    outfits.onLoadGender();
    // The starter outfit follows the gender; any other outfit stays.
    const CharacterManager& cm = CharacterManager::shared();
    const int n = static_cast<int>(cm.outfits.size());
    const int worn = Profile().worn(Profile::outfitItem);
    int next = worn;
    // The last two outfits are the starter pair. With 89 outfits, 87 becomes 88 and 88 becomes 87;
    // both tests read worn, not next, so the second cannot undo the first.
    if (worn == n - 2) next = n - 1;
    if (worn == n - 1) next = n - 2;
    if (next != worn) {
        Profile().setWorn(Profile::outfitItem, next);
        if (engine::Object* body = model ? model->find("Model") : nullptr)
            CharacterManager::ChangeSkinnedMesh(*body, cm.outfits[static_cast<size_t>(next)]);
        // OutfitsBack restores this mesh when a list is left, so without the update it would put
        // the previous starter outfit back on the model.
        outfits.selectedOBJ = cm.outfits[static_cast<size_t>(next)];
    }
}

// Does the reverse of onBackCharacterMenu: whatever is hidden here must be shown again there, and
// the back button's sprite changes from close to back.
void CharacterButtons::openList(const char* listName) {
    engine::Object& menu = characterMenuOf(object());
    showSubMenu(menu, false);
    need(menu, "Label/CharacterRotate").setActive(false);
    need(menu, "Label/Character").setActive(false);
    need(menu, std::string("Label/") + listName).setActive(true);
    CharacterRotate& rotate = characterRotateOf(object());
    rotate.resetPlayer();
    needComponent<engine::Image>(need(menu, "BackButton")).sprite = rotate.back;
}

void ColorizeButton::onAction() {
    const CharacterManager& cm = CharacterManager::shared();
    // An explicitly linked model wins; otherwise the menu's preview model is used.
    engine::Object* model =
        playerOBJ ? playerOBJ.get() : characterRotateOf(object()).playerOBJ.get();
    if (!model) return;
    // Stored colours run from 1 to count. With 3 skins the steps are 1, 2, 3, 1, and a stored
    // value outside that range, such as 0 or 7, restarts at 1.
    auto next = [](int v, size_t count) {
        return v >= 1 && v < static_cast<int>(count) ? v + 1 : 1;
    };
    if (object().name() == "ColorizeSkin") {
        const int v = next(Profile().skinColor(), cm.skinColor.size());
        CharacterManager::setMaterial(need(*model, "Model"),
                                      cm.skinColor[static_cast<size_t>(v - 1)]);
        Profile().setSkinColor(v);
    } else if (object().name() == "ColorizeHair") {
        const int v = next(Profile().hairColor(), cm.hairColor.size());
        const engine::Material& m = cm.hairColor[static_cast<size_t>(v - 1)];
        CharacterManager::setMaterial(
            need(*model, std::string(CharacterLoader::headPath) + "/Hair"), m);
        CharacterManager::setMaterial(need(*model, "Eyebrows"), m);
        Profile().setHairColor(v);
    }
    playClick(0.8f, 1.1f);
}

// Draws gender, colours, outfit, hat and hair in that order, storing each as it goes. The gender
// has to be stored before the outfit, because the starter swap below reads it back.
void RandomCharacter::onRandomCharacter() {
    CharacterLoader* loader = characterLoader ? characterLoader->getComponent<CharacterLoader>()
                                              : menuCharacterLoader(object());
    const PreviewModel model = PreviewModel::of(object());
    if (!loader || !model.root) return;
    engine::Object& menu = characterMenuOf(object());
    const CharacterManager& cm = CharacterManager::shared();
    engine::Random& rnd = engine().random();
    engine::Prefs& p = engine::Prefs::instance();

    // The upper bound of range is exclusive: this gives 0 or 1, and the colour draws add 1 to the
    // size to include the last colour.
    const int g = rnd.range(0, 2);
    CharacterManager::changeGender(g, loader->object());
    Profile(p).setGender(g == 1 ? 2 : 1);
    showGenderIcons(menu, g == 0);

    const int s = rnd.range(1, static_cast<int>(cm.skinColor.size()) + 1);
    CharacterManager::setMaterial(*model.body, cm.skinColor[static_cast<size_t>(s - 1)]);
    Profile(p).setSkinColor(s);
    const int c = rnd.range(1, static_cast<int>(cm.hairColor.size()) + 1);
    CharacterManager::setMaterial(*model.hair, cm.hairColor[static_cast<size_t>(c - 1)]);
    if (engine::Object* brows = model.root->find("Eyebrows"))
        CharacterManager::setMaterial(*brows, cm.hairColor[static_cast<size_t>(c - 1)]);
    Profile(p).setHairColor(c);

    // Returns an item index, not a position: with owned {0, 4, 7}, position 1 gives 4. The list
    // must not be empty, which each caller checks first.
    auto pick = [&](const std::vector<int>& owned) {
        return owned[static_cast<size_t>(rnd.range(0, static_cast<int>(owned.size())))];
    };
    // A part whose owned list is empty keeps what it wears.
    if (!loader->indexOutfit.empty()) {
        const int o = pick(loader->indexOutfit);
        // The list's children must stand in the same order as the outfits array, as the item index
        // is used directly as the child index.
        engine::Object* entry =
            need(menu, "Label/OutfitLabel/ScrollRect/Content").child(static_cast<size_t>(o));
        // 0 leaves the hair style visible and 1 hides it; a missing entry counts as hiding.
        Profile(p).setOutfitHair(entry && entryWithHair(*entry) ? 0 : 1);
        CharacterManager::ChangeSkinnedMesh(*model.body, cm.outfits[static_cast<size_t>(o)]);
        Profile(p).setWorn(Profile::outfitItem, o);
        const int n = static_cast<int>(cm.outfits.size());
        // A starter outfit drawn for the other gender is replaced by its partner: of 89 outfits,
        // 87 drawn with stored gender 2 becomes 88, and 88 with gender 1 becomes 87.
        if (o == n - 2 && Profile(p).gender() == 2) {
            CharacterManager::ChangeSkinnedMesh(*model.body,
                                                cm.outfits[static_cast<size_t>(n - 1)]);
            Profile(p).setWorn(Profile::outfitItem, n - 1);
        } else if (o == n - 1 && Profile(p).gender() == 1) {
            CharacterManager::ChangeSkinnedMesh(*model.body,
                                                cm.outfits[static_cast<size_t>(n - 2)]);
            Profile(p).setWorn(Profile::outfitItem, n - 2);
        }
    }
    if (!loader->indexHats.empty()) {
        const int t = pick(loader->indexHats);
        engine::Object* entry =
            need(menu, "Label/HatsLabel/ScrollRect/Content").child(static_cast<size_t>(t));
        Profile(p).setHatHair(entry && entryWithHair(*entry) ? 0 : 1);
        CharacterManager::setMesh(*model.hat, cm.hats[static_cast<size_t>(t)]);
        Profile(p).setWorn(Profile::hatItem, t);
    }
    if (!loader->indexHairs.empty())
        Profile(p).setWorn(Profile::hairItem, pick(loader->indexHairs));
    // Comes after the hat flag, outfit flag and hair index are stored, since together they decide
    // which hair is shown. The lists are reloaded last, once the whole look is in the profile.
    model.showSavedHair();
    need<AppearanceLoader>(menu, "Label/AppearanceLabel").onLoadAppearance();
    need<HatsLoader>(menu, "Label/HatsLabel").onLoadHats();
    need<OutfitLoader>(menu, "Label/OutfitLabel").onLoadOutfits();
}

void CharacterRotate::stepBack(engine::Object& backButton) {
    CharacterBackSteps(needComponent<MenuButtons>(backButton)).onBackCharacterMenu();
}

void CharacterRotate::resetPlayer() {
    if (engine::Object* p = playerOBJ.get())
        p->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

unsigned CharacterRotate::pointerEvents() const {
    return engine::PointerEvent::Down | engine::PointerEvent::Up | engine::PointerEvent::Drag;
}

// The start position is recorded even when something else holds the latch, so a drag still
// measures from this press.
void CharacterRotate::onPointerDown(const engine::PointerEvent& event) {
    lastX_ = event.position.x;
    if (MenuButtons::isHovering) return;
    MenuButtons::isHovering = true;
    holdsLatch_ = true;
}

void CharacterRotate::onPointerUp(const engine::PointerEvent&) {
    // Only the press that took the latch may release it; otherwise lifting here would free a latch
    // held by another control.
    if (holdsLatch_) MenuButtons::isHovering = false;
    holdsLatch_ = false;
}

void CharacterRotate::onBeginDrag(const engine::PointerEvent& event) {
    lastX_ = event.position.x;
}

void CharacterRotate::onDrag(const engine::PointerEvent& event) {
    // Each event turns the model by the movement since the last one. At sensitivity 10, moving 10
    // units right gives axis 1 and a turn of about -4.36; the minus sign sets the direction. A
    // sensitivity of 0 would divide by zero.
    const float axis = (event.position.x - lastX_) / sensitivity;
    lastX_ = event.position.x;
    if (engine::Object* p = playerOBJ.get())
        p->transform().rotate(glm::vec3(0.0f, 1.0f, 0.0f), axis * 250.0f * -0.017453292f,
                              engine::Space::Self);
}

// Climbs from the model to the character object and then to its parent, and switches every camera
// under that. A broken link anywhere ends it quietly.
void CharacterBack::showPreview(bool shown) {
    engine::Object* area = object().find("Label/CharacterRotate");
    auto* rotate = area ? area->getComponent<CharacterRotate>() : nullptr;
    engine::Object* model = rotate ? rotate->playerOBJ.get() : nullptr;
    engine::Object* preview = model && model->parent() ? model->parent()->parent() : nullptr;
    if (!preview) return;
    for (auto* cam : preview->getComponentsInChildren<engine::Camera>()) cam->setEnabled(shown);
}

void CharacterBack::update() {
    if (!backKeyPressed()) return;
    engine::Object& menu = object();
    // One key press does one step: with a list open it returns to the main page, and only a
    // further press closes the menu.
    if (characterListOpen(menu))
        CharacterBackSteps(need<MenuButtons>(menu, "BackButton")).onBackCharacterMenu();
    else
        menu.setActive(false);
    playRandomClick(audioOBJ, 0.5f, 0.7f);
    characterRotateOf(menu).resetPlayer();
}

}  // namespace game
