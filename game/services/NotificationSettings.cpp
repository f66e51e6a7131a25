/*
 * Reads the notification settings from JSON and checks them field by field, collecting the
 * problems so that one load reports them together. load() either returns settings whose fields all
 * passed or throws, so code that gets a NotificationSettings from it need not check again. The
 * data check registered here runs the same load and then looks for the icon files as well. The
 * game itself goes through shared(), which keeps the result by data folder.
 */
#include "game/services/NotificationSettings.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/platform/LibnotifyNotifications.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/DataError.h"
#include "engine/scene/DataRoot.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/common/FolderCache.h"

namespace game {

namespace {

using SortedJson = nlohmann::json;

// The constant exists for its initialiser, which registers the check while the program's statics
// are being set up.
const bool notificationSettingsRegistered = engine::DataChecks::addFileCheck(
    {"services/notifications.json"},
    [](engine::SceneLoader& loader, std::vector<engine::DataProblem>& problems) {
        NotificationSettings s;
        try {
            s = NotificationSettings::load(loader.dataDir());
        } catch (const engine::DataError& e) {
            // The settings were not assigned, so there are no icon names to look up.
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
            return;
        }
        // The desktop shows each icon from its file; without one the notification has none.
        const std::pair<const char*, const std::string*> icons[] = {{"smallIcon", &s.smallIcon},
                                                                    {"giftIcon", &s.giftIcon}};
        for (const auto& [field, name] : icons) {
            const std::string file =
                engine::LibnotifyNotifications::iconFile(loader.dataDir(), *name);
            if (!std::filesystem::is_regular_file(file))
                problems.push_back({loader.dataDir() + "/services/notifications.json", "", field,
                                    "no icon file " + file + " for \"" + *name + "\""});
        }
    });

// Past these the times overflow the scheduler's clock, or mean nothing to a player.
constexpr double maxResetSeconds = 24 * 60 * 60;
// 7 * 24 * 60 = 10080 minutes, the limit quoted when giftMinutes is refused.
constexpr double maxGiftMinutes = 7 * 24 * 60;
constexpr int maxComeBackHours = 365 * 24;

// Notes problems instead of throwing at the first one. After a bad value, string() and number()
// leave their output as it was, and reading goes on with the next field.
struct SettingsReader {
    std::string file;
    std::vector<engine::DataProblem> problems;

    void bad(const std::string& path, const std::string& field, const std::string& reason) {
        problems.push_back({file, path, field, reason});
    }
    static std::string shown(const SortedJson* j) { return j ? engine::shownJson(*j) : "nothing"; }
    // Gives nullptr both for a missing key and for a j that is no object, so callers handle the
    // two alike. The pointer leads into the parsed document and holds only as long as that does.
    static const SortedJson* at(const SortedJson& j, const std::string& key) {
        return j.is_object() && j.contains(key) ? &j[key] : nullptr;
    }
    void string(const SortedJson& j, const std::string& path, const std::string& key,
                std::string& out) {
        const SortedJson* v = at(j, key);
        if (v && v->is_string() && !v->get<std::string>().empty())
            out = v->get<std::string>();
        else
            bad(path, key, "expected a non-empty text, got " + shown(v));
    }
    // Takes whole and fractional numbers; 0 is refused and the limit itself is accepted. The
    // message prints the limit without its fraction, so limits should be whole.
    void number(const SortedJson& j, const std::string& key, double& out, double most) {
        const SortedJson* v = at(j, key);
        if (v && v->is_number() && v->get<double>() > 0.0 && v->get<double>() <= most)
            out = v->get<double>();
        else
            bad("", key,
                "expected a number above 0 and at most " +
                    std::to_string(static_cast<long long>(most)) + ", got " + shown(v));
    }
    void pair(const SortedJson* j, const std::string& path, NotificationText& out) {
        if (j && j->is_array() && j->size() == 2 && (*j)[0].is_string() && (*j)[1].is_string()) {
            out = {(*j)[0].get<std::string>(), (*j)[1].get<std::string>()};
            // A pair with an empty half falls through to the report below. It has already been
            // copied to out by then, which does no harm because load() throws on any noted
            // problem.
            if (!out.title.empty() && !out.text.empty()) return;
        }
        bad(path, "", "expected [title, text], two non-empty texts, got " + shown(j));
    }
};

}  // namespace

// The fallback relies on load() having refused a file without "en"; on settings filled in another
// way, at() throws std::out_of_range when it is missing.
const NotificationSettings::Texts& NotificationSettings::textsFor(
    const std::string& languageCode) const {
    auto found = texts.find(languageCode);
    return found != texts.end() ? found->second : texts.at("en");
}

NotificationSettings NotificationSettings::load(const std::string& dataDir) {
    SettingsReader r{dataDir + "/services/notifications.json", {}};
    NotificationSettings s;
    const SortedJson j = engine::readJsonFile<SortedJson>(r.file);
    // Thrown at once: without an object there are no fields to go through.
    if (!j.is_object()) throw engine::DataError({{r.file, "", "", "not a JSON object"}});

    const SortedJson* channel = SettingsReader::at(j, "channel");
    if (!channel || !channel->is_object()) {
        r.bad("", "channel", "expected an object with id, name, description and importance");
    } else {
        r.string(*channel, "channel", "id", s.channel.id);
        r.string(*channel, "channel", "name", s.channel.name);
        r.string(*channel, "channel", "description", s.channel.description);
        const SortedJson* importance = SettingsReader::at(*channel, "importance");
        if (importance && importance->is_number_integer())
            s.channel.importance = importance->get<int>();
        else
            r.bad("channel", "importance",
                  "expected a whole number, got " + SettingsReader::shown(importance));
    }
    r.string(j, "", "smallIcon", s.smallIcon);
    r.string(j, "", "giftIcon", s.giftIcon);
    r.number(j, "resetSeconds", s.resetSeconds, maxResetSeconds);
    // number() fills a double, so the value passes through one and the cast drops any fraction:
    // 30.9 becomes 30.
    double giftMinutes = 0.0;
    r.number(j, "giftMinutes", giftMinutes, maxGiftMinutes);
    s.giftMinutes = static_cast<int>(giftMinutes);
    const SortedJson* hours = SettingsReader::at(j, "comeBackHours");
    // Exactly three, since the array has a place for each come-back reminder and the scheduler
    // reads all of them.
    if (hours && hours->is_array() && hours->size() == 3) {
        for (size_t i = 0; i < 3; ++i) {
            if ((*hours)[i].is_number_integer() && (*hours)[i].get<int>() > 0 &&
                (*hours)[i].get<int>() <= maxComeBackHours)
                s.comeBackHours[i] = (*hours)[i].get<int>();
            else
                r.bad("comeBackHours[" + std::to_string(i) + "]", "",
                      "expected whole hours from 1 to " + std::to_string(maxComeBackHours) +
                          ", got " + engine::shownJson((*hours)[i]));
        }
    } else {
        r.bad("", "comeBackHours",
              "expected three whole numbers, got " + SettingsReader::shown(hours));
    }

    const SortedJson* texts = SettingsReader::at(j, "texts");
    if (!texts || !texts->is_object()) {
        r.bad("", "texts", "expected an object of languages");
    } else {
        for (auto& [code, row] : texts->items()) {
            const std::string path = "texts/" + code;
            Texts t;
            // A row that is no object gives nullptr here and for "gift", so it is reported as two
            // missing entries.
            const SortedJson* comeBack = SettingsReader::at(row, "comeBack");
            if (comeBack && comeBack->is_array() && comeBack->size() == 3) {
                for (size_t i = 0; i < 3; ++i)
                    r.pair(&(*comeBack)[i], path + "/comeBack[" + std::to_string(i) + "]",
                           t.comeBack[i]);
            } else {
                r.bad(path, "comeBack", "expected three [title, text] pairs");
            }
            r.pair(SettingsReader::at(row, "gift"), path + "/gift", t.gift);
            // Stored even when a text was bad. The load fails anyway, and a faulty "en" row is
            // then not reported as missing on top of its own problem.
            s.texts[code] = std::move(t);
        }
        if (!s.texts.count("en")) r.bad("", "texts", "the English texts \"en\" are missing");
    }
    // Comes after the last field, so the error carries the whole list and no partly filled
    // settings are returned.
    if (!r.problems.empty()) throw engine::DataError(std::move(r.problems));
    return s;
}

const NotificationSettings& NotificationSettings::shared() {
    // Asked for at every call, because the folder is the key under which the settings are kept.
    const std::string dir = engine::dataRoot();
    return perFolder<NotificationSettings>(dir, [&] { return load(dir); });
}

}  // namespace game
