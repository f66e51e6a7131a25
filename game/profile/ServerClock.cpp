/*
 * Turns the date endpoint's answer into calendar fields, converts such fields to and from seconds,
 * and keeps the last gift time in the profile. The answer and the stored keys pass through
 * `GiftTime::valid` before they are returned, which the conversion to seconds relies on. The
 * endpoint's address is read from the data folder on first use and kept per folder.
 */
#include "game/profile/ServerClock.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/render/RenderData.h"
#include "engine/scene/DataError.h"
#include "engine/scene/JsonFile.h"
#include "game/common/Profile.h"

namespace game {

namespace {

// Keeps empty pieces and returns at least one, so "4::09" gives "4", "" and "09". The pieces are
// views into `text` and last as long as its characters do.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t at = text.find(sep);
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return out;
        text.remove_prefix(at + 1);
    }
}

std::optional<int> pieceNumber(std::string_view piece) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!piece.empty() && space(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && space(piece.back())) piece.remove_suffix(1);
    // Nine characters at most keep the value within int: 999999999 fits, while ten digits might
    // not.
    if (piece.empty() || piece.size() > 9) return std::nullopt;
    int value = 0;
    auto [stop, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must use up the whole piece: "12a" stops at the "a" and gives nothing.
    if (ec != std::errc() || stop != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<GiftTime> parseServerTime(std::string_view answer) {
    const auto halves = split(answer, '/');
    if (halves.size() < 2) return std::nullopt;
    const auto date = split(halves[0], '-');
    const auto clock = split(halves[1], ':');
    if (date.size() < 3 || clock.size() < 3) return std::nullopt;
    // The answer puts month and day ahead of the year; this puts the pieces in the order of
    // `fields` below, and the two arrays must stay in step.
    const std::string_view pieces[] = {date[2], date[0], date[1], clock[0], clock[1], clock[2]};
    GiftTime t;
    int* fields[] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
    for (int i = 0; i < 6; ++i) {
        const std::optional<int> n = pieceNumber(pieces[i]);
        if (!n) return std::nullopt;
        *fields[i] = *n;
    }
    if (!t.valid()) return std::nullopt;
    return t;
}

// Needs a valid time: day 31 in a 30-day month would slip to the first of the next month instead
// of failing.
std::chrono::sys_seconds secondsOf(const GiftTime& t) {
    using namespace std::chrono;
    const year_month_day date =
        year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)};
    return sys_days(date) + hours(t.hour) + minutes(t.minute) + seconds(t.second);
}

GiftTime timeOf(std::chrono::sys_seconds at) {
    using namespace std::chrono;
    // Rounds down to midnight, for times before 1970 too, so the rest is 0 to 86399 seconds and
    // splits into a clock time.
    const sys_days date = floor<days>(at);
    const year_month_day ymd(date);
    const hh_mm_ss<seconds> clock(at - date);
    return {static_cast<int>(ymd.year()),
            static_cast<int>(unsigned(ymd.month())),
            static_cast<int>(unsigned(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

std::optional<GiftTime> storedGiftTime() {
    const GiftTime t = GiftTime::fromFields(Profile().giftTime());
    if (!t.valid()) return std::nullopt;
    return t;
}

void storeGiftTime(const GiftTime& t) {
    Profile().setGiftTime(t.fields());
}

const std::string& dateEndpointUrl() {
    static std::map<std::string, std::string> byDir;
    const std::string dir = engine::renderDataDir();
    auto it = byDir.find(dir);
    // A folder without the file is remembered as well, with an empty address, so a file added
    // later is not seen during the same run.
    if (it != byDir.end()) return it->second;
    const std::string file = dir + "/services/dateEndpoint.json";
    std::string url;
    if (std::filesystem::exists(file)) {
        const auto j = engine::readJsonFile<nlohmann::json>(file);
        // The key is looked up after the value is known to be an object that holds it. The throw
        // comes before the address is stored, so a later call reads the file again.
        if (!j.is_object() || !j.contains("url") || !j["url"].is_string())
            throw engine::DataError({{file, "", "url", "expected the endpoint address as a text"}});
        url = j["url"].get<std::string>();
    }
    // The returned reference stays good as the map grows, since std::map does not move its
    // elements.
    return byDir.emplace(dir, url).first->second;
}

}  // namespace game
