/*
 * Opens chests in the menu, from the press on "Open" to collecting the reward. ChestButtons lowers
 * the stored count, rearranges the panel and starts ChestReward, whose routine draws and stores
 * the reward, plays a spin of icons and then shows the result. isSpinning is shared with
 * ChestBack, which ignores the back key until the spin ends. Collecting, by button or back key,
 * goes through onCollectChest, which returns the panel to its chest view.
 */
#include "game/profile/Chests.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/AudioController.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/SceneLookup.h"
#include "game/dive/StatsLoader.h"
#include "game/menu/MenuButtons.h"
#include "game/menu/RewardNotes.h"
#include "game/profile/CharacterLoader.h"
#include "game/profile/ListParts.h"
#include "game/profile/UnpricedOutfits.h"
#include "game/services/ADLoader.h"

namespace game {

DIVER_COMPONENT(ChestReward);
DIVER_COMPONENT(ChestButtons);
DIVER_COMPONENT(ChestBack);

namespace {

constexpr engine::Color32 kChestsLeft{71, 208, 75, 255};
constexpr engine::Color32 kNoChests{224, 46, 28, 255};

// A linked object wins over the one tagged "Audio". Null when there is no holder or it has no
// AudioController, in which case playClip stays silent.
AudioController* audioOf(const engine::Handle<engine::Object>& audioOBJ) {
    engine::Object* holder =
        audioOBJ ? audioOBJ.get() : engine::Engine::current().findWithTag("Audio");
    return holder ? holder->getComponent<AudioController>() : nullptr;
}

// The clip is passed as a pointer to member, so it is read only once a controller has been found.
void playClip(const engine::Handle<engine::Object>& audioOBJ,
              engine::ClipRef AudioController::*clip, float pitch, float volume, float life) {
    if (AudioController* audio = audioOf(audioOBJ))
        audio->playAudio("ButtonDown", audio->*clip, pitch, volume, life);
}

}  // namespace

// Returns ascending indices whose flag is 0: flags 1, 0, 0, 1 give {1, 2}. Unpriced outfits are
// left out, so a chest neither draws them nor shows them in the spin.
std::vector<int> unownedItems(Item item, int count) {
    engine::Prefs& prefs = engine::Prefs::instance();
    std::vector<int> out;
    for (int n = 0; n < count; ++n) {
        if (item == Item::Outfit && isUnpricedOutfit(n)) continue;
        if (Profile(prefs).owned(itemWord(item), n) == 0) out.push_back(n);
    }
    return out;
}

// The loader's owned indices and the three lists are refreshed independently; a null argument or a
// missing part skips just that piece.
void redrawOwnedItems(engine::Object* characterLoader, engine::Object* characterLabels) {
    if (auto* loader = characterLoader ? characterLoader->getComponent<CharacterLoader>() : nullptr)
        loader->onLoadGOT();
    if (!characterLabels) return;
    if (auto* o = characterLabels->find("AppearanceLabel"))
        if (auto* l = o->getComponent<AppearanceLoader>()) l->onLoadAppearance();
    if (auto* o = characterLabels->find("HatsLabel"))
        if (auto* l = o->getComponent<HatsLoader>()) l->onLoadHats();
    if (auto* o = characterLabels->find("OutfitLabel"))
        if (auto* l = o->getComponent<OutfitLoader>()) l->onLoadOutfits();
}

void ChestReward::describe(engine::TypeBuilder<ChestReward>& t) {
    t.field("characterLoader", &ChestReward::characterLoader)
        .field("statsLoader", &ChestReward::statsLoader)
        .optionalField("audioOBJ", &ChestReward::audioOBJ)
        .field("characterLabels", &ChestReward::characterLabels)
        .field("outfitSprite", &ChestReward::outfitSprite)
        .field("hatSprite", &ChestReward::hatSprite)
        .field("headSprite", &ChestReward::headSprite)
        .field("hairs", &ChestReward::hairs)
        .field("outfit", &ChestReward::outfit)
        .field("hats", &ChestReward::hats)
        .method("onChestReward", &ChestReward::onChestReward);
}

void ChestReward::onChestReward() {
    startRoutine(onChestRewardSlot());
}

// Returns a reference to an element of icons or to fallback, so both must outlive its use; here
// they are members of ChestReward. The fallback appears once nothing of that kind is left.
const std::string& ChestReward::spinIcon(const std::vector<std::string>& icons, Item item,
                                         const std::string& fallback) const {
    const std::vector<int> left = unownedItems(item, static_cast<int>(icons.size()));
    if (left.empty()) return fallback;
    return icons[left[engine::random().range(0, static_cast<int>(left.size()))]];
}

ChestReward::Draw ChestReward::drawReward() {
    engine::Prefs& prefs = engine::Prefs::instance();
    engine::Random& rng = engine::random();
    struct Kind {
        Item item;
        const std::vector<std::string>* icons;
        int choose;
    };
    const Kind kinds[] = {
        {Item::Hair, &hairs, 2}, {Item::Hat, &hats, 3}, {Item::Outfit, &outfit, 4}};
    Draw draw;
    // Gives 1 to 4. 1 means diamonds; any other value only means "an item", because the kind is
    // drawn again below from those that still have something to win.
    draw.choose = rng.range(1, 5);
    if (draw.choose != 1) {
        // If all hats are owned, only hair and outfits enter this list, so a draw cannot land on a
        // kind with nothing left.
        std::vector<std::pair<const Kind*, std::vector<int>>> open;
        for (const Kind& k : kinds) {
            std::vector<int> left = unownedItems(k.item, static_cast<int>(k.icons->size()));
            if (!left.empty()) open.emplace_back(&k, std::move(left));
        }
        if (open.empty()) {
            // Everything is owned, so the reward turns into diamonds. The diamond test below has
            // to stay after this block to catch this case too.
            draw.choose = 1;
        } else {
            const auto& [kind, left] = open[rng.range(0, static_cast<int>(open.size()))];
            const int n = left[rng.range(0, static_cast<int>(left.size()))];
            // Replaces the first draw with the kind really won, keeping choose and sprite in
            // agreement.
            draw.choose = kind->choose;
            draw.sprite = (*kind->icons)[n];
            Profile(prefs).setOwned(itemWord(kind->item), n);
        }
    }
    if (draw.choose == 1) {
        // Gives 5 to 10 diamonds; the saturating add keeps a very large balance from overflowing.
        draw.diamonds = rng.range(5, 11);
        Profile(prefs).setDiamonds(engine::saturatingAdd(Profile(prefs).diamonds(), draw.diamonds));
    }
    return draw;
}

// Shows one icon at a time: 0 is diamonds, 1 an outfit, 2 a hat, 3 a hair style. A counter beyond
// the existing children shows nothing.
void ChestReward::showSpinFrame(engine::Object& icons, int counter) {
    for (size_t c = 0; c < icons.childCount(); ++c) icons.child(c)->setActive(false);
    if (counter < static_cast<int>(icons.childCount())) {
        engine::Object& shown = *icons.child(counter);
        shown.setActive(true);
        if (counter == 1) setImageSprite(shown, spinIcon(outfit, Item::Outfit, outfitSprite));
        if (counter == 2) setImageSprite(shown, spinIcon(hats, Item::Hat, hatSprite));
        if (counter == 3) setImageSprite(shown, spinIcon(hairs, Item::Hair, headSprite));
    }
    if (counter == 0 || counter == 2)
        playClip(audioOBJ, &AudioController::woosh1, 1.0f, 1.0f, 0.3f);
}

// As ownership is stored first, spinIcon no longer counts the won item as unowned, and its icon is
// not drawn from the unowned ones during the spin.
engine::Routine ChestReward::onChestRewardSlot() {
    engine::Services::instance().analytics().logEvent("chest_open", {{"type", "Menu"}});
    // The draw is stored before the spin, so leaving during the spin loses nothing.
    const Draw draw = drawReward();

    engine::Object& icons = need(object(), "Icons");
    engine::Object& won = need(object(), "Reward");
    // The amount text and its shade are nested under the first icon; either may be null, and both
    // stay hidden until the result is known.
    engine::Object* amount = icons.childCount() > 0 && icons.child(0)->childCount() > 0
                                 ? icons.child(0)->child(0)
                                 : nullptr;
    engine::Object* amountShade = amount && amount->childCount() > 0 ? amount->child(0) : nullptr;
    won.setActive(false);
    show(amount, false);
    show(amountShade, false);
    isSpinning = true;
    int counter = 0;
    // 50 frames of 0.05 game seconds make a spin of 2.5 seconds, with the counter running 0, 1, 2,
    // 3 and round again.
    for (int i = 0; i < 50; ++i) {
        showSpinFrame(icons, counter);
        counter = (counter + 1) % 4;
        co_await engine::gameSeconds(0.05);
    }

    isSpinning = false;
    for (size_t c = 0; c < icons.childCount(); ++c) icons.child(c)->setActive(false);
    if (draw.choose == 1) {
        if (icons.childCount() > 0) icons.child(0)->setActive(true);
        show(amount, true);
        show(amountShade, true);
        setText(amount, std::to_string(draw.diamonds));
        setText(amountShade, std::to_string(draw.diamonds));
    } else {
        won.setActive(true);
        setImageSprite(won, draw.sprite);
    }
    show(object().find("Collect"), true);
    // Climbs from the reward through "Label" to the panel, to show the back button that the "Open"
    // press hid.
    engine::Object* panel = object().parent() ? object().parent()->parent() : nullptr;
    show(panel ? panel->find("BackButton") : nullptr, true);
    if (auto* stats = statsLoader ? statsLoader->getComponent<StatsLoader>() : nullptr)
        stats->updateMoney();
    // Waits until the result is visible, so the menu's lists do not reveal the item during the
    // spin.
    redrawOwnedItems(characterLoader.get(), characterLabels.get());
    ADLoader::onCountInterstitial();
    playClip(audioOBJ, &AudioController::gift, 1.0f, 0.2f, 0.7f);
}

// The parent's animator rests while "Open" is held, and onPressEnded starts it again.
void ChestButtons::onPressTaken() {
    if (object().name() != "Open") return;
    if (auto* anim = needParent(object()).getComponent<engine::Animator>()) anim->setEnabled(false);
}

void ChestButtons::onPressEnded() {
    if (object().name() != "Open") return;
    if (auto* anim = needParent(object()).getComponent<engine::Animator>()) anim->setEnabled(true);
}

void ChestButtons::onAction() {
    if (object().name() == "Collect") {
        playClick(0.7f, 1.0f);
        onCollectChest();
        return;
    }
    // "Open", under the panel's "Label".
    engine::Object& label = needParent(object());
    engine::Object& panel = needParent(label);
    Profile profile;
    // Stops at 0: 3 becomes 2, and 0 stays 0. It is stored before the note on the menu's chest
    // button is updated.
    const int chests = std::max(profile.chests() - 1, 0);
    profile.setChests(chests);
    if (engine::Object* menu = panel.parent())
        if (engine::Object* button = menu->find("ChestButton"))
            if (auto* note = button->getComponent<ChestNote>()) note->onUpdateNote();
    engine::Object& amount = need(label, "Icons/Icon/Amount");
    setImageColor(&amount, chests > 0 ? kChestsLeft : kNoChests);
    setText(amount.find("Text"), std::to_string(chests));
    show(panel.find("BackButton"), false);
    show(label.find("Icons"), false);
    object().setActive(false);
    engine::Object& reward = need(label, "Reward");
    reward.setActive(true);
    // "Collect" stays hidden until the spin ends, which also makes onCollectChest do nothing
    // before then.
    show(reward.find("Collect"), false);
    needComponent<ChestReward>(reward).onChestReward();
    playClick(0.7f, 1.0f);
}

void ChestButtons::onCollectChest() {
    // ChestBack calls this without knowing whether a reward is showing; a hidden "Collect" means
    // there is nothing to collect.
    if (object().name() != "Collect" || !object().activeInHierarchy()) return;
    engine::Object& reward = needParent(object());
    engine::Object& label = needParent(reward);
    show(reward.find("Reward"), false);
    reward.setActive(false);
    show(label.find("Icons"), true);
    engine::Object* text = label.find("Icons/Icon/Amount/Text");
    auto* t = text ? text->getComponent<engine::Text>() : nullptr;
    // The remaining count is read back from the text written on "Open". "2" shows the button
    // again; "0", a missing text or one that does not parse keeps it hidden.
    const std::optional<int> left = t ? parseMoney(t->text) : std::nullopt;
    show(label.find("Open"), left && *left > 0);
}

void ChestBack::update() {
    if (!backKeyPressed()) return;
    engine::Object& reward = need(object(), "Label/Reward");
    // Closing now would interrupt the routine's display, so the key is ignored until the spin is
    // over.
    if (needComponent<ChestReward>(reward).isSpinning) return;
    // A reward on show is collected first, so the panel is back in its chest view when it opens
    // next.
    if (engine::Object* collect = reward.find("Collect"))
        if (auto* buttons = collect->getComponent<ChestButtons>()) buttons->onCollectChest();
    object().setActive(false);
    playClip(audioOBJ, &AudioController::click1, engine::random().range(0.5f, 0.7f), 0.7f, 0.3f);
}

}  // namespace game
