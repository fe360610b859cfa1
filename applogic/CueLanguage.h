#pragma once
// Which language's cues the game speaks. Beside the program's own cues the
// build can install a set per language in voices/LANG (voices/de/7.WAV);
// the game speaks the set of the language the user asked the desktop for,
// and the program directory's own cues when no such set is installed.

#include <functional>
#include <string>
#include <vector>

// The locale variables that name the user's language, as the environment
// holds them (null when unset).
struct LocaleVariables {
    const char* language = nullptr;    // LANGUAGE: "de_AT:de:en", most wanted first
    const char* lcAll = nullptr;       // LC_ALL
    const char* lcMessages = nullptr;  // LC_MESSAGES
    const char* lang = nullptr;        // LANG
};

LocaleVariables LocaleVariablesFromEnvironment();

// The names of cue sets to look for, most wanted first: every entry of
// LANGUAGE, then the language of the messages locale (LC_ALL, else
// LC_MESSAGES, else LANG). "pt_BR.UTF-8" asks for "pt-br", then "pt".
std::vector<std::string> WantedCueLanguages(const LocaleVariables& locale);

// The first wanted language whose set is installed, or "" for none.
std::string ChooseCueLanguage(const LocaleVariables& locale,
                              const std::function<bool(const std::string&)>& isInstalled);
