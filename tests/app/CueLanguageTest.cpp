/*
 * Checks the two steps that pick a voice set: WantedCueLanguages turns the locale variables into
 * an ordered list of names, and ChooseCueLanguage returns the first of them that is installed.
 * Both get their input as arguments, so neither the environment nor the disk matters here.
 */
#include "applogic/CueLanguage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(CueLanguage, TheLanguagesWantedComeFromLanguageThenTheMessagesLocale)
{
    // The first variable is a colon-separated list and its languages come first. Of the other
    // three, the first that is neither null nor empty adds its one locale, so C there hides a
    // later de_DE. A regional name is followed by its plain language: pt_BR gives pt-br, then pt.
    struct Case {
        LocaleVariables locale;
        std::vector<std::string> wanted;
    } const cases[] = {
        {{}, {}},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, {"de-de", "de"}},
        {{nullptr, nullptr, "fr_CA.UTF-8", "de_DE.UTF-8"}, {"fr-ca", "fr"}},
        {{nullptr, "it_IT", "fr_CA.UTF-8", "de_DE.UTF-8"}, {"it-it", "it"}},
        {{"pt_BR:es", nullptr, nullptr, "de_DE@euro"}, {"pt-br", "pt", "es", "de-de", "de"}},
        {{"", nullptr, "", "sv_SE"}, {"sv-se", "sv"}},
        // C and POSIX name no language; the program's own cues are spoken.
        {{nullptr, "C", nullptr, "de_DE"}, {}},
        {{nullptr, nullptr, nullptr, "POSIX"}, {}},
        // Locale names that the voice sets spell otherwise.
        {{"zh_CN:nn_NO:iw:in", nullptr, nullptr, nullptr}, {"zh-cn", "cmn", "nn-no", "nb", "iw", "he", "in", "id"}},
        // Nothing in a variable can lead out of the voices folder.
        {{"../../etc:de", nullptr, nullptr, "x/y"}, {"de"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WantedCueLanguages(c.locale), c.wanted)
            << (c.locale.language ? c.locale.language : "-") << " / " << (c.locale.lang ? c.locale.lang : "-");
    }
}

TEST(CueLanguage, TheFirstInstalledSetIsChosen)
{
    const std::set<std::string> installed = {"de", "pt", "cmn"};
    const auto isInstalled = [&](const std::string& name) { return installed.count(name) > 0; };
    // The regional pt-br is not installed, but plain pt is still tried before de.
    EXPECT_EQ(ChooseCueLanguage({"pt_BR:de", nullptr, nullptr, nullptr}, isInstalled), "pt");
    EXPECT_EQ(ChooseCueLanguage({"ja:de", nullptr, nullptr, nullptr}, isInstalled), "de");
    EXPECT_EQ(ChooseCueLanguage({nullptr, nullptr, nullptr, "zh_TW.UTF-8"}, isInstalled), "cmn");
    // An empty name means that no wanted set is installed.
    EXPECT_EQ(ChooseCueLanguage({"en_GB", nullptr, nullptr, "ja_JP"}, isInstalled), "");
}

}  // namespace
