/*
 * Passes the ad calls on to inner_, which tracks the loads and sends the events, and draws
 * placeholders on top. Showing an ad opens a card and sets its end time; poll() later closes it,
 * and only then does inner_ run the interstitial's show or the end of the rewarded video. Banner
 * calls mostly just record what is wanted, and poll() brings the strip into line with that. So
 * poll() has to keep running for a card to close or a strip to appear.
 */
#include "engine/platform/WindowAds.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Above every canvas of the game, so nothing draws over it and nothing below takes the finger.
constexpr int kCardOrder = 1000;
// One below the card, so a card that opens while a banner shows covers the strip.
constexpr int kStripOrder = 999;

// Returns the new transform so that callers can set what is not a parameter here: label() moves
// it, setStrip() changes its pivot.
RectTransform& fill(Object& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    return rect;
}

// Spans the parent's width at y from its middle. The height is one and a half times the font size:
// 96 gives a row of 144.
void label(Object& parent, const char* name, const std::string& text, int size, float y) {
    Object& o = parent.createChild(name);
    fill(o, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, static_cast<float>(size) * 1.5f})
        .anchoredPosition = {0.0f, y};
    auto& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = TextAlignment::MiddleCentre;
    t.raycastTarget = false;
}

// A canvas of its own, kept across scene loads: an ad outlives the scene that asked for it.
Object* overlay(const char* name, int order) {
    Engine* engine = Engine::currentOrNull();
    // Without an engine there is nothing to draw on; callers get nullptr and leave their handle
    // empty.
    if (!engine) return nullptr;
    Object& root = engine->createObject(name);
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortOrder = order;
    engine->dontDestroyOnLoad(root);
    return &root;
}

// Accepts an empty handle, or one whose object is already gone. The handle ends up empty in each
// case, which setStrip() relies on to tell whether a strip is up.
void remove(Handle<Object>& object) {
    if (Object* o = object.get()) {
        o->setActive(false);
        if (Engine* engine = o->engine()) engine->destroy(*o);
    }
    object.reset();
}

double now() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->clock().seconds() : 0.0;
}

}  // namespace

WindowAds::WindowAds(MainThreadQueue& queue, std::ostream& log) : inner_(queue, log), log_(log) {}

// Both roots are kept across scene loads, so they have to be removed here. An open card goes
// without closeCard(), so its closing events are not sent from here.
WindowAds::~WindowAds() {
    remove(card_);
    remove(strip_);
}

void WindowAds::initialize(std::function<void()> onInitialized) {
    inner_.initialize(std::move(onInitialized));
}

AdHandle WindowAds::createBanner(const std::string& adUnitId, BannerSize size,
                                 AdPosition position) {
    // Only the banner created last drives the strip; calls for an earlier one still reach inner_
    // but change nothing on screen. Size and position go to inner_ alone, as the strip has one
    // fixed look.
    banner_ = inner_.createBanner(adUnitId, size, position);
    return banner_;
}

void WindowAds::loadBanner(AdHandle banner, const AdRequest& request) {
    inner_.loadBanner(banner, request);
    // A banner shows once loaded unless it was hidden.
    if (banner == banner_) bannerWanted_ = true;
}

void WindowAds::showBanner(AdHandle banner) {
    inner_.showBanner(banner);
    // Only notes the wish; the strip itself appears at the next poll().
    if (banner == banner_) bannerWanted_ = true;
}

void WindowAds::hideBanner(AdHandle banner) {
    inner_.hideBanner(banner);
    if (banner == banner_) {
        bannerWanted_ = false;
        setStrip(false);
    }
}

void WindowAds::destroyBanner(AdHandle banner) {
    inner_.destroyBanner(banner);
    if (banner == banner_) {
        banner_ = 0;
        bannerWanted_ = false;
        setStrip(false);
    }
}

AdHandle WindowAds::createInterstitial(const std::string& adUnitId, InterstitialListener listener) {
    return inner_.createInterstitial(adUnitId, std::move(listener));
}

void WindowAds::loadInterstitial(AdHandle interstitial, const AdRequest& request) {
    inner_.loadInterstitial(interstitial, request);
}

bool WindowAds::isInterstitialLoaded(AdHandle interstitial) const {
    return inner_.isInterstitialLoaded(interstitial);
}

// One card at a time: a show asked for while one is up shows nothing.
bool WindowAds::cardAlreadyOpen(const char* what) {
    if (cardOpen_) log_ << "ads: a card already shows; no " << what << " shown\n";
    return cardOpen_;
}

void WindowAds::showInterstitial(AdHandle interstitial) {
    if (cardAlreadyOpen("interstitial")) return;
    if (!inner_.isInterstitialLoaded(interstitial)) {
        inner_.showInterstitial(interstitial);  // logs that nothing is shown
        return;
    }
    log_ << "ads: interstitial " << interstitial << " shows as a placeholder card\n";
    // inner_ is not told to show yet: its show would send the events now, while the card has only
    // just opened. closeCard() makes that call.
    openCard(interstitial);
}

void WindowAds::destroyInterstitial(AdHandle interstitial) {
    inner_.destroyInterstitial(interstitial);
}

void WindowAds::setRewardedVideoListener(RewardedVideoListener listener) {
    inner_.setRewardedVideoListener(std::move(listener));
}

void WindowAds::loadRewardedVideo(const AdRequest& request, const std::string& adUnitId) {
    inner_.loadRewardedVideo(request, adUnitId);
}

bool WindowAds::isRewardedVideoLoaded() const {
    return inner_.isRewardedVideoLoaded();
}

void WindowAds::showRewardedVideo() {
    if (cardAlreadyOpen("rewarded video")) return;
    if (!inner_.isRewardedVideoLoaded()) {
        inner_.showRewardedVideo();
        return;
    }
    log_ << "ads: rewarded video shows as a placeholder card\n";
    // The video starts with the card; the next one may load while it shows.
    inner_.startRewardedVideo();
    // 0 stands for the rewarded video, so closeCard() ends the video instead of showing an
    // interstitial.
    openCard(0);
}

void WindowAds::openCard(AdHandle interstitial) {
    cardOpen_ = true;
    cardInterstitial_ = interstitial;
    // A card opened at 12.0 s on the engine's clock ends at 15.0 s and closes in the first poll()
    // at or after that.
    cardEnds_ = now() + cardSeconds;
    Object* root = overlay("AdPlaceholder", kCardOrder);
    if (!root) return;
    Object& card = root->createChild("Card");
    fill(card, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    card.addComponent<Image>().color = {32, 32, 40, 255};
    label(card, "Title", "AD PLACEHOLDER", 96, 120.0f);
    label(card, "Kind", interstitial ? "interstitial" : "rewarded video", 56, 0.0f);
    // The text is fixed and does not follow cardSeconds; change both together.
    label(card, "Note", "closes by itself in 3 s", 44, -110.0f);
    card_ = root;
}

void WindowAds::closeCard() {
    cardOpen_ = false;
    remove(card_);
    // The stand-in's own show sends the events a network sends when an ad closes.
    if (cardInterstitial_ != 0) {
        // Asked again because destroyInterstitial() can be called while the card is up; if the ad
        // no longer counts as loaded, the show is skipped.
        if (inner_.isInterstitialLoaded(cardInterstitial_))
            inner_.showInterstitial(cardInterstitial_);
    } else {
        // Completes the startRewardedVideo() made when the card opened.
        inner_.endRewardedVideo();
    }
    cardInterstitial_ = 0;
}

void WindowAds::setStrip(bool shown) {
    // poll() calls this every time, so it acts only on a change. If no engine was there to draw
    // on, strip_ stays empty and the next poll() tries again.
    if (shown == static_cast<bool>(strip_)) return;
    if (!shown) {
        remove(strip_);
        return;
    }
    Object* root = overlay("AdBanner", kStripOrder);
    if (!root) return;
    Object& strip = root->createChild("Strip");
    RectTransform& rect = fill(strip, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 150.0f});
    // With the pivot on the lower edge the whole height of 150 lies above the bottom of the
    // screen; a centred pivot would push 75 of it below.
    rect.pivot = {0.5f, 0.0f};
    strip.addComponent<Image>().color = {200, 200, 200, 255};
    Object& text = strip.createChild("Label");
    fill(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    auto& t = text.addComponent<Text>();
    t.text = "banner placeholder";
    t.fontSize = 44;
    t.color = {40, 40, 40, 255};
    t.alignment = TextAlignment::MiddleCentre;
    t.raycastTarget = false;
    strip_ = root;
}

void WindowAds::poll() {
    inner_.poll();
    if (cardOpen_ && now() >= cardEnds_) closeCard();
    // The loaded banner shows while it is wanted; hiding it takes the strip away at once.
    setStrip(bannerWanted_ && banner_ != 0);
}

}  // namespace engine
