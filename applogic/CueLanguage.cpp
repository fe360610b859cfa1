/*
 * Turns the desktop's locale variables into an ordered list of set names and picks the first one
 * the caller's test accepts. Every locale string goes through AddLocale, which normalises it and
 * appends to one shared list, so the order of the calls is the order of preference. Only one
 * function reads the environment; the others work on the struct they are given.
 */
#include "applogic/CueLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

// Locale names that differ from the names the voice sets are built under.
std::string SetNameOf(const std::string& language)
{
    if (language == "zh") {
        return "cmn";
    }
    if (language == "no" || language == "nn") {
        return "nb";
    }
    if (language == "iw") {
        return "he";
    }
    if (language == "in") {
        return "id";
    }
    return language;
}

bool IsSetName(const std::string& name)
{
    // The empty check is needed because all_of is true for an empty range. Digits fail, so
    // "es-419" is dropped while its language "es" stays.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || c == '-';
    });
}

// "pt_BR.UTF-8@euro" asks for "pt-br", then "pt". "C" and "POSIX" ask for
// nothing: they name no language.
void AddLocale(std::string_view locale, std::vector<std::string>& out)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return;
    }
    std::string name(locale);
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    // The region is cut off before the mapping: "zh_TW" gives "zh-tw", then "cmn". For "de" both
    // names are equal and the duplicate check below keeps one.
    const std::string language = SetNameOf(name.substr(0, name.find('-')));
    for (const std::string& wanted : {name, language}) {
        // Only plain names: a locale variable must not lead out of voices/.
        if (IsSetName(wanted) && std::find(out.begin(), out.end(), wanted) == out.end()) {
            out.push_back(wanted);
        }
    }
}

}  // namespace

LocaleVariables LocaleVariablesFromEnvironment()
{
    // The pointers belong to the environment, so a later setenv may invalidate them.
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

std::vector<std::string> WantedCueLanguages(const LocaleVariables& locale)
{
    std::vector<std::string> out;
    if (locale.language) {
        std::string_view list(locale.language);
        while (!list.empty()) {
            const auto colon = list.find(':');
            AddLocale(list.substr(0, colon), out);
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    for (const char* messages : {locale.lcAll, locale.lcMessages, locale.lang}) {
        // An empty variable counts as unset, but the first non-empty one ends the search, even a
        // "C" that adds nothing.
        if (messages && *messages) {
            AddLocale(messages, out);
            break;
        }
    }
    return out;
}

std::string ChooseCueLanguage(const LocaleVariables& locale,
                              const std::function<bool(const std::string&)>& isInstalled)
{
    for (const std::string& language : WantedCueLanguages(locale)) {
        if (isInstalled(language)) {
            return language;
        }
    }
    return {};
}
