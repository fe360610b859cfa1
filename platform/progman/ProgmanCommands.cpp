/*
 * Turns the text of an execute into a list of commands, or into nothing at all: one malformed
 * command discards those parsed before it. The text is read once from left to right, and the
 * helpers move a single index that the main loop passes by reference, so each one must leave it
 * exactly where the next expects it.
 */
#include "platform/progman/ProgmanCommands.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void SkipBlanks(std::string_view text, std::size_t& at)
{
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
}

// Blanks around an argument go, but not those inside its quotes, which
// span [keepFrom, keepTo) of the text.
std::string Trimmed(const std::string& text, std::size_t keepFrom, std::size_t keepTo)
{
    // For ` "My App" ` the text is one blank, six characters and one blank, with keepFrom 1 and
    // keepTo 7, so just the outer blanks go. Without quotes the bounds are npos and 0, which
    // leaves both ends open to trimming.
    std::size_t first = 0;
    while (first < keepFrom && first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    std::size_t last = text.size();
    while (last > keepTo && last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// The arguments from just after '(' to the matching ')', which at is left on.
std::optional<std::vector<std::string>> ParseArguments(std::string_view text, std::size_t& at)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    std::size_t keepFrom = std::string::npos;
    std::size_t keepTo = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            quoted = !quoted;
            // The quotes themselves are not stored, so these are positions in current. With
            // several quoted stretches the span runs from the first quote to the last.
            keepFrom = std::min(keepFrom, current.size());
            keepTo = current.size();
        } else if (c == ',' || c == ')') {
            if (quoted) {
                current += c;
                continue;
            }
            args.push_back(Trimmed(current, keepFrom, keepTo));
            current.clear();
            keepFrom = std::string::npos;
            keepTo = 0;
            if (c == ')') {
                // `()` gives one empty argument, not an empty list.
                return args;
            }
        } else if (!quoted && (c == '(' || c == '[' || c == ']')) {
            return std::nullopt;
        } else {
            current += c;
        }
    }
    // An unclosed quote ends here too, as it takes in the closing parenthesis.
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ProgmanCommand>> ParseProgmanCommands(std::string_view text)
{
    std::vector<ProgmanCommand> commands;
    std::size_t at = 0;
    for (;;) {
        SkipBlanks(text, at);
        // A NUL between commands ends the text, and whatever follows it is ignored.
        if (at == text.size() || text[at] == '\0') {
            break;
        }
        if (text[at] != '[') {
            return std::nullopt;
        }
        ProgmanCommand command;
        for (++at; at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) != 0); ++at) {
            command.name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        }
        SkipBlanks(text, at);
        if (command.name.empty() || at == text.size()) {
            return std::nullopt;
        }
        if (text[at] == '(') {
            ++at;
            auto args = ParseArguments(text, at);
            if (!args) {
                return std::nullopt;
            }
            command.args = std::move(*args);
            ++at;  // the ')'
            SkipBlanks(text, at);
        }
        if (at == text.size() || text[at] != ']') {
            return std::nullopt;
        }
        ++at;
        commands.push_back(std::move(command));
    }
    if (commands.empty()) {
        // Blank text counts as malformed, so Execute answers 0 for it.
        return std::nullopt;
    }
    return commands;
}
