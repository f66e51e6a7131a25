#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/platform/Notifications.h"

namespace game {

struct NotificationText {
    std::string title;
    std::string text;
};

// What the notification scheduler sends (data/services/notifications.json): the channel, the
// icons, the timings and the texts of each system language.
struct NotificationSettings {
    struct Texts {
        std::array<NotificationText, 3> comeBack;
        NotificationText gift;
    };

    engine::NotificationChannel channel;
    std::string smallIcon;
    std::string giftIcon;
    double resetSeconds = 5.0;
    std::array<int, 3> comeBackHours{};
    int giftMinutes = 30;
    // By two-letter language code; "en" is always there.
    std::map<std::string, Texts> texts;

    // The texts of a system language; English for any language without its own.
    const Texts& textsFor(const std::string& languageCode) const;

    // Reads <dataDir>/services/notifications.json; throws engine::DataError naming the file, the
    // field and the value of every problem.
    static NotificationSettings load(const std::string& dataDir);
    // The settings of the running game's data folder, read once.
    static const NotificationSettings& shared();
};

}  // namespace game
