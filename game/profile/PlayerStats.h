#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/common/Profile.h"
#include "game/common/PushButton.h"
#include "game/profile/GivenField.h"

namespace game {

// The statistics panel: the lifetime totals and the three dive stats with their bars.
class PlayerStats : public engine::Component {
  public:
    static constexpr int maxLevel = 12;

    // The face of a full stat's add button, named in the panel's data.
    std::string tickSprite;
    // The filled segments' colours by level band (1 to 3, to 6, to 9, to 12), named in the
    // panel's data.
    Given<engine::Color32> redColor, orangeColor, yellowColor, greenColor;
    // A full stat's add button's size while it shows `tickSprite`.
    Given<glm::vec2> tickSize;
    // The upgrade dialog's segments before its levels are coloured.
    Given<engine::Color32> fadedColor;
    // The next level costs this many coins per current level; a price past int's range stops at
    // the top.
    Given<int> pricePerLevel;

    static void describe(engine::TypeBuilder<PlayerStats>& t) {
        t.field("tickSprite", &PlayerStats::tickSprite)
            .field("redColor", &PlayerStats::redColor)
            .field("orangeColor", &PlayerStats::orangeColor)
            .field("yellowColor", &PlayerStats::yellowColor)
            .field("greenColor", &PlayerStats::greenColor)
            .field("tickSize", &PlayerStats::tickSize, 0, 100000)
            .field("fadedColor", &PlayerStats::fadedColor)
            .field("pricePerLevel", &PlayerStats::pricePerLevel, 0, 1000000);
    }

    void start() override { onLoadPlayerStats(); }
    void onLoadPlayerStats();
    // The number text of a total; below 1,000 a float keeps its half (12.5).
    static std::string convertNumb(float value);
    // The colour of every filled segment at a level; nullptr above 12.
    const engine::Color32* bandColor(int level) const;
};

// The stat of a stat row ("Jump" reads the jump power).
Profile::Stat statOf(const std::string& rowName);

// A stat row's "+": opens the upgrade dialog for its row.
class PlayerStatsAdd : public PushButton {
  public:
    // The stat of the dialog opened last; empty until one was opened.
    static std::string menuName;
    static void resetStatics() { menuName.clear(); }
    static void describe(engine::TypeBuilder<PlayerStatsAdd>& t) { describeButton(t); }

    void loadStatistics();
    void updateLanguage();

  protected:
    Form form() const override { return Form::P; }
    void onAction() override;
};

// The dialog's "Buy" and "Cancel".
class StatsButtons : public PushButton {
  public:
    static void describe(engine::TypeBuilder<StatsButtons>& t) { describeButton(t); }

  protected:
    Form form() const override { return Form::P; }
    void onAction() override;
};

}  // namespace game
