#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "tests/support/TempDir.h"

namespace {

using engine::Prefs;

TEST(Prefs, MissingKeysReadAsZeroOrTheGivenDefault) {
    Prefs prefs;
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat("Flips")), 0u);
    EXPECT_EQ(prefs.getInt("Coins", 7), 7);
    EXPECT_EQ(prefs.getFloat("Flips", 2.5f), 2.5f);
    EXPECT_FALSE(prefs.hasKey("Coins"));
}

TEST(Prefs, ReadsSeeWritesBeforeAnyCommit) {
    Prefs prefs;
    prefs.setInt("Coins", 40);
    prefs.setInt("Coins", prefs.getInt("Coins") + 2);
    prefs.setFloat("Flips", 1.5f);
    EXPECT_EQ(prefs.getInt("Coins"), 42);
    EXPECT_EQ(prefs.getFloat("Flips"), 1.5f);
    EXPECT_TRUE(prefs.hasKey("Flips"));
    prefs.commit();  // in memory: nothing to write, nothing lost
    EXPECT_EQ(prefs.getInt("Coins"), 42);
}

TEST(Prefs, AKeyHasOneTypeAndTheOtherReadsTheDefault) {
    Prefs prefs;
    prefs.setFloat("k", 3.0f);
    EXPECT_EQ(prefs.getInt("k"), 0);
    EXPECT_EQ(prefs.getInt("k", -5), -5);
    EXPECT_EQ(prefs.getFloat("k"), 3.0f);
    EXPECT_TRUE(prefs.hasKey("k"));

    prefs.setInt("k", 3);
    EXPECT_EQ(prefs.getFloat("k", 9.0f), 9.0f);
    EXPECT_EQ(prefs.getInt("k"), 3);
    ASSERT_EQ(prefs.values().size(), 1u);
    EXPECT_FALSE(prefs.values().at("k").isFloat);
}

TEST(Prefs, DeleteKeyAndDeleteAll) {
    Prefs prefs;
    prefs.setInt("a", 1);
    prefs.setFloat("b", 2.0f);
    prefs.setInt("c", 3);
    prefs.deleteKey("b");
    prefs.deleteKey("never-written");
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_EQ(prefs.getFloat("b", 8.0f), 8.0f);
    EXPECT_EQ(prefs.values().size(), 2u);

    prefs.deleteAll();
    EXPECT_TRUE(prefs.values().empty());
    prefs.setInt("a", 5);
    EXPECT_EQ(prefs.getInt("a"), 5);
}

TEST(Prefs, ValuesAreSortedByKey) {
    Prefs prefs;
    for (const char* key : {"b", "C", "a", "B"}) prefs.setInt(key, 1);
    std::string order;
    for (const auto& [key, value] : prefs.values()) order += key;
    EXPECT_EQ(order, "BCab");
}

TEST(Prefs, JsonPrintsIntsAsIntegersAndFloatsInShortestExactForm) {
    Prefs prefs;
    prefs.setInt("Coins", 120);
    prefs.setInt("Low", -2147483647 - 1);
    prefs.setFloat("Flips", 0.1f);
    prefs.setFloat("Whole", 2.0f);
    prefs.setFloat("Neg0", -0.0f);
    prefs.setInt("say \"hi\"\n", 1);
    EXPECT_EQ(prefs.toJson(),
              R"({"Coins":120,"Flips":0.1,"Low":-2147483648,"Neg0":-0.0,"Whole":2.0,)"
              R"("say \"hi\"\n":1})");
}

TEST(Prefs, JsonFloatsParseBackToTheSameBits) {
    const float awkward[] = {0.1f,
                             1.0f / 3.0f,
                             16777217.0f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::lowest(),
                             -1.17549421e-38f};
    Prefs prefs;
    for (std::size_t n = 0; n < std::size(awkward); ++n) {
        prefs.setFloat("f" + std::to_string(n), awkward[n]);
    }
    const auto parsed = nlohmann::json::parse(prefs.toJson());
    for (std::size_t n = 0; n < std::size(awkward); ++n) {
        const auto& value = parsed.at("f" + std::to_string(n));
        ASSERT_TRUE(value.is_number_float()) << value;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value.get<float>()),
                  std::bit_cast<std::uint32_t>(awkward[n]))
            << "f" << n << " printed as " << value;
    }
}

// Sets or clears an environment variable for the length of a scope.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Prefs, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/me", "/data/me/diver/prefs.sqlite"},
        {std::nullopt, "/home/me/.local/share/diver/prefs.sqlite"},
        {"", "/home/me/.local/share/diver/prefs.sqlite"},
        {"relative/dir", "/home/me/.local/share/diver/prefs.sqlite"},
    };
    EnvVar home("HOME", "/home/me");
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Prefs::defaultPath(), c.expected) << "XDG_DATA_HOME=" << c.xdg.value_or("unset");
    }
}

TEST(Prefs, InstanceIsTheInstalledStoreElseTheDefaultFile) {
    test::TempDir dir;
    EnvVar xdg("XDG_DATA_HOME", dir.path().string());

    Prefs mine;
    Prefs::setInstance(&mine);
    EXPECT_EQ(&Prefs::instance(), &mine);
    EXPECT_FALSE(std::filesystem::exists(dir.file("diver")));

    Prefs::setInstance(nullptr);
    Prefs& fallback = Prefs::instance();
    EXPECT_NE(&fallback, &mine);
    EXPECT_EQ(fallback.path(), dir.file("diver/prefs.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(fallback.path()));
    EXPECT_EQ(&Prefs::instance(), &fallback);
}

}  // namespace
