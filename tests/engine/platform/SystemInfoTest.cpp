#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

TEST(SystemInfoTest, LanguageCodeTakesTheLeadingTwoLetters) {
    struct Case {
        const char* locale;
        const char* code;
    };
    for (const Case& c :
         {Case{"de_DE.UTF-8", "de"}, Case{"pt-BR", "pt"}, Case{"FR", "fr"}, Case{"it@euro", "it"},
          Case{"es", "es"}, Case{"C", ""}, Case{"C.UTF-8", ""}, Case{"POSIX", ""}, Case{"deu", ""},
          Case{"", ""}, Case{"1a", ""}}) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(SystemInfo::languageCode(c.locale), c.code);
    }
}

TEST(SystemInfoTest, LanguageFollowsTheEnvironmentUnlessOverridden) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "it_IT.UTF-8", 1);
    EXPECT_EQ(SystemInfo::language(), "it");
    setenv("LANG", "C", 1);
    EXPECT_EQ(SystemInfo::language(), "en");
    SystemInfo::overrideLanguage("de");
    EXPECT_EQ(SystemInfo::language(), "de");
    SystemInfo::overrideLanguage(std::nullopt);
    EXPECT_EQ(SystemInfo::language(), "en");
    EXPECT_EQ(SystemInfo::appVersion(), "1.0.0");
}

}  // namespace
}  // namespace engine
