#include "platform/progman/ProgmanCommands.h"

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

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The arguments from just after '(' to the matching ')', which at is left on.
std::optional<std::vector<std::string>> ParseArguments(std::string_view text, std::size_t& at)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    bool wasQuoted = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            quoted = !quoted;
            wasQuoted = true;
        } else if (quoted) {
            current += c;
        } else if (c == ',' || c == ')') {
            args.push_back(wasQuoted ? current : Trimmed(current));
            current.clear();
            wasQuoted = false;
            if (c == ')') {
                return args;
            }
        } else if (c == '(' || c == '[' || c == ']') {
            return std::nullopt;
        } else {
            current += c;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ProgmanCommand>> ParseProgmanCommands(std::string_view text)
{
    std::vector<ProgmanCommand> commands;
    std::size_t at = 0;
    for (;;) {
        SkipBlanks(text, at);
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
        return std::nullopt;
    }
    return commands;
}
