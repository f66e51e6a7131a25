#pragma once

#include <string>

namespace game {

// The ads settings asset (data/services/<name>.json): which unit identifiers the holder uses.
class ADManager {
  public:
    bool testing = true;
    std::string interstitialID;
    std::string rewardedVideoID;
    std::string bannerID;
    std::string testInterstitialID;
    std::string testRewardedVideoID;
    std::string testBannerID;

    // The reward kind of the next rewarded video: "Gift-30min" or "Quest"; empty at start.
    static inline std::string rewardChoose;

    static void resetStatics() { rewardChoose.clear(); }

    // Reads <dataDir>/services/<name>.json; throws engine::DataError naming the file, the field
    // and the value of every problem.
    static ADManager load(const std::string& dataDir, const std::string& name);
    // The asset of the running game's data folder, read once per name.
    static const ADManager& shared(const std::string& name);
};

}  // namespace game
