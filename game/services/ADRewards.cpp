// What a watched rewarded video pays: the kind named in ADManager::rewardChoose.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/InterfaceSounds.h"
#include "game/common/Profile.h"
#include "game/common/RewardListFaces.h"
#include "game/services/ADLoader.h"
#include "game/services/ADManager.h"
#include "game/services/GiftTime.h"

namespace game {

namespace {

// A reward never fails over a sound: without a sound object it pays silently.
void playRewardSound(const engine::Handle<engine::Object>& audioOBJ) {
    if (audioOBJ || engine::Engine::current().findWithTag("Audio")) playGiftSound(audioOBJ);
}

bool giftMinus30() {
    Profile profile;
    const GiftTime t = GiftTime::fromFields(profile.giftTime());
    const std::optional<GiftTime> earlier = t.minus(std::chrono::minutes(30));
    if (!earlier) return false;
    profile.setGiftTime(earlier->fields());
    return true;
}

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Replaces a shown amount by its multiple; a text that is not a whole number stays as it is.
template <class Scale>
void scaleText(engine::Object* object, Scale scale) {
    engine::Text* text = object ? object->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    if (auto n = wholeNumber(text->text)) text->text = std::to_string(scale(*n));
}

template <class Scale>
void scaleAmount(engine::Object& amount, Scale scale) {
    scaleText(&amount, scale);
    scaleText(amount.find("Text"), scale);
}

// The face of a used "Multiply" button, from the level reward's list beside its popup.
void greyOut(engine::Object& button) {
    engine::Object* parent = button.parent();
    engine::Object* grandparent = parent ? parent->parent() : nullptr;
    engine::Object* content = grandparent ? grandparent->find("Content") : nullptr;
    const RewardListFaces* list = content ? content->getComponent<RewardListFaces>() : nullptr;
    if (auto* image = button.getComponent<engine::Image>(); image && list)
        image->sprite = list->greyNote;
}

bool questMultiply() {
    engine::Object* button = engine::Engine::current().findWithTag("QuestAD");
    if (!button) return false;
    greyOut(*button);
    engine::Object* parent = button->parent();
    auto active = [&](const char* name) -> engine::Object* {
        engine::Object* o = parent ? parent->find(name) : nullptr;
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    if (engine::Object* coins = active("CoinAmount")) {
        scaleAmount(*coins, [](std::int64_t n) {
            // Single precision and the default rounding: a half goes to the even neighbour.
            return static_cast<std::int64_t>(std::nearbyint(static_cast<float>(n) * 1.25f));
        });
    } else if (engine::Object* diamonds = active("DiamondAmount")) {
        scaleAmount(*diamonds, [](std::int64_t n) { return n * 2; });
    } else if (engine::Object* chests = active("ChestAmount")) {
        scaleAmount(*chests, [](std::int64_t n) { return n * 2; });
    }
    return true;
}

}  // namespace

void ADLoader::HandleRewardBasedVideoRewarded() {
    bool paid = false;
    if (ADManager::rewardChoose == "Gift-30min")
        paid = giftMinus30();
    else if (ADManager::rewardChoose == "Quest")
        paid = questMultiply();
    if (paid) playRewardSound(audioOBJ);
}

}  // namespace game
