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

TEST(SystemInfoTest, TheLanguageVariablesTakeTheUsualPrecedence) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;  // nullptr: not set
        const char* code;
    };
    const Case cases[] = {
        {nullptr, "de_DE.UTF-8", nullptr, "en_US.UTF-8", "de"},
        {nullptr, nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "fr"},
        {nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "it"},
        {"pt_BR:es", "de_DE.UTF-8", nullptr, "en_US.UTF-8", "pt"},
        {"C:es", nullptr, nullptr, "en_US.UTF-8", "es"},  // the first usable entry
        {"", "de_DE.UTF-8", nullptr, nullptr, "de"},      // set but empty: skipped
        {nullptr, "", nullptr, "es_ES", "es"},
        {nullptr, "C", nullptr, "de_DE.UTF-8", "en"},  // the first set decides, "C" too
        {nullptr, nullptr, nullptr, "it_IT", "it"},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(SystemInfo::language(), c.code)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
    for (const char* name : names) unsetenv(name);
}

}  // namespace
}  // namespace engine
