#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/FakeAds.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeNotifications.h"
#include "engine/platform/FakeReview.h"
#include "engine/platform/Services.h"
#include "tests/support/TempDir.h"
#include "tests/support/TouchFixture.h"

namespace servicestest {

// A headless game on a store file that outlives each run, with every outside service faked.
class ServicesFixture : public test::TouchFixture {
  protected:
    void SetUp() override { relaunch(); }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Services::restoreDefaults();
    }

    // A new run of the game on the same store, with fresh fakes.
    void relaunch() {
        rt.reset();
        engine::Services::restoreDefaults();
        engine::MainThreadQueue& queue = engine::Services::instance().queue();
        ads = std::make_unique<engine::FakeAds>(queue);
        analytics = std::make_unique<engine::FakeAnalytics>(queue);
        notes = std::make_unique<engine::FakeNotifications>();
        review = std::make_unique<engine::FakeReview>(queue);
        engine::Services::install({.ads = ads.get(),
                                   .analytics = analytics.get(),
                                   .notifications = notes.get(),
                                   .review = review.get()});
        diver::RuntimeOptions opts;
        opts.prefsPath = dir.file("prefs.sqlite");
        rt = std::make_unique<diver::Runtime>(opts);
    }

    // Plays the launch scene until its animation has brought the menu.
    void launchToMenu() {
        rt->loadScene("Launch");
        for (int f = 0; f < 400 && engine().activeSceneName() != "Menu"; ++f) frame();
        ASSERT_EQ(engine().activeSceneName(), "Menu");
        frame();
    }

    // Launches, answers the consent with the accept button, and lets the holder make its first
    // requests.
    void wakeAdsHolder() {
        launchToMenu();
        tap("Consent/GDPR/Panel/Accept/Button");
        frame();
    }

    engine::Object& at(const std::string& path) override {
        engine::Object* o = engine().find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }

    test::TempDir dir;
    std::unique_ptr<engine::FakeAds> ads;
    std::unique_ptr<engine::FakeAnalytics> analytics;
    std::unique_ptr<engine::FakeNotifications> notes;
    std::unique_ptr<engine::FakeReview> review;
};

}  // namespace servicestest
