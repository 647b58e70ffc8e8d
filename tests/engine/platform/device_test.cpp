/*
 * Checks what the device layer reports about the machine and what it lets out of the program: the
 * system language, the platform kind, vibration and web links. The language cases rewrite the
 * process's locale variables under a guard that restores them, while the link cases swap in an
 * opener that records addresses instead of opening them. Captured log lines show what happened
 * where a call has no visible effect.
 */
#include "toy/platform/device.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "toy/core/log.h"

namespace toy {
namespace {

// Sets the locale variables for one test and puts the previous values back.
class LocaleEnvironment {
public:
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    // Keeps copies, since a later setenv may invalidate the pointer getenv returned. A variable
    // that was not set gets no entry, which tells the destructor to unset it rather than leave it
    // empty.
    LocaleEnvironment() {
        for (const char* name : kVariables)
            if (const char* value = std::getenv(name)) saved_[name] = value;
    }
    ~LocaleEnvironment() {
        for (const char* name : kVariables) {
            const auto it = saved_.find(name);
            it != saved_.end() ? setenv(name, it->second.c_str(), 1) : unsetenv(name);
        }
    }
    // Variables the map doesn't name are unset, so neither the machine's own locale nor the
    // previous case leaks into this one. An empty value is still set, which is a case of its own
    // below.
    void set(const std::map<std::string, std::string>& values) {
        for (const char* name : kVariables) {
            const auto it = values.find(name);
            it != values.end() ? setenv(name, it->second.c_str(), 1) : unsetenv(name);
        }
    }

private:
    std::map<std::string, std::string> saved_;
};

TEST(DeviceTest, SystemLanguageComesFromTheFirstLocaleVariableThatNamesOne) {
    struct Case {
        std::map<std::string, std::string> env;
        SystemLanguage want;
    };
    // Taken together the rows fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, where an empty
    // value, C and C.UTF-8 name no language and the search goes on. With LANGUAGE=it:en,
    // LC_ALL=de_DE and LANG=en_US the first entry of LANGUAGE wins, giving Italian.
    const Case cases[] = {
        {{{"LANG", "es_ES.UTF-8"}}, SystemLanguage::Spanish},
        {{{"LANG", "pt_BR.UTF-8"}}, SystemLanguage::Portuguese},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, SystemLanguage::French},
        {{{"LANG", "en_US"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "de_DE"}}, SystemLanguage::German},
        {{{"LANG", "en_US"}, {"LC_ALL", "de_DE"}, {"LANGUAGE", "it:en"}}, SystemLanguage::Italian},
        {{{"LANG", "es_ES"}, {"LANGUAGE", ""}}, SystemLanguage::Spanish},
        {{{"LANG", "es_ES"}, {"LC_ALL", "C"}}, SystemLanguage::Spanish},
        {{{"LANG", "es_ES"}, {"LC_ALL", "C.UTF-8"}}, SystemLanguage::Spanish},
        {{{"LANG", "sr_RS@latin"}}, SystemLanguage::Serbian},
        {{{"LANG", "nb_NO.UTF-8"}}, SystemLanguage::Norwegian},
        {{{"LANG", "EN-gb"}}, SystemLanguage::English},
        {{{"LANG", "eo"}}, SystemLanguage::Unknown},
        {{{"LANG", "POSIX"}}, SystemLanguage::Unknown},
        {{}, SystemLanguage::Unknown},
    };
    LocaleEnvironment environment;
    // One device serves all the cases, so the language must be read from the environment at each
    // call and not kept from the first.
    Device device;
    for (const auto& c : cases) {
        environment.set(c.env);
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(languageName(device.systemLanguage()), std::string(languageName(c.want))) << shown;
    }
}

TEST(DeviceTest, EveryLanguageRoundTripsThroughItsNameAndCode) {
    // Relies on the enum's values running without gaps from 1 to Vietnamese as the last; a
    // language added after it would not be tested. Two languages sharing a name or code would fail
    // here, as only one could come back.
    for (int i = 1; i <= int(SystemLanguage::Vietnamese); ++i) {
        const auto language = SystemLanguage(i);
        EXPECT_EQ(languageFromName(languageName(language)), language) << languageName(language);
        EXPECT_EQ(languageFromLocale(isoCode(language)), language) << isoCode(language);
    }
    EXPECT_STREQ(isoCode(SystemLanguage::Spanish), "es");
    EXPECT_EQ(languageFromName("Klingon"), SystemLanguage::Unknown);
}

TEST(DeviceTest, DesktopHasNoAppsAndVibratesAsALogLineWithoutHaptics) {
    Device device;
    EXPECT_EQ(Device::detectPlatformKind(), PlatformKind::Desktop);
    EXPECT_EQ(device.platformKind(), PlatformKind::Desktop);
    EXPECT_TRUE(device.installedApps().empty());
    EXPECT_FALSE(device.isAppInstalled("com.example.toys"));

    // Devices can be counted only while SDL's haptic subsystem is up. On a machine that has one
    // the rest is skipped, since vibrating would not take the log-line path.
    const bool haptics = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (haptics) GTEST_SKIP() << "this machine has a haptic device";
    LogCapture log;
    device.vibrate(25);
    device.vibrate(0);
    device.vibrate(-5);
    // One line from three calls: zero and negative durations are dropped silently. The assertion
    // stops the test before the indexing below if there is no line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.lines()[0].text, "Vibrate 25 ms (no haptic device)");
}

TEST(DeviceTest, OnlyPlainWebLinksReachTheLinkOpenerAndWithoutOneNothingOpens) {
    Device device;
    LogCapture log;
    EXPECT_FALSE(device.openLink("https://example.org/"));  // no opener: tests open nothing
    EXPECT_EQ(log.count("not opened", LogLevel::Info), 1);

    std::vector<std::string> opened;
    // Set before the refused addresses are tried, so one that slipped through would show up in the
    // list.
    device.setLinkOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "example.org", "", "https://example.org/ --new-window",
          "https://example.org/\nrm", "-https://x", "https://example.org/\x7f"}) {
        const std::string url = refused;
        EXPECT_FALSE(device.openLink(url)) << url;
    }
    EXPECT_TRUE(opened.empty());
    // One warning for each of the eight entries above; the number has to change with the list.
    // Three of them are web addresses spoiled only by a space, a newline or a DEL character.
    EXPECT_EQ(log.count("not a web link", LogLevel::Warning), 8);
    EXPECT_TRUE(device.openLink("https://example.org/toys?id=1"));
    EXPECT_TRUE(device.openLink("http://example.org/"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/toys?id=1", "http://example.org/"}));
}

}  // namespace
}  // namespace toy
