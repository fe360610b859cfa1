#pragma once
// The command language of the program manager's DDE service: one or more
// commands, each a name and its arguments in brackets, such as
// [AddItem(C:\APP\APP.EXE,"My App",,0)]. Names compare case-insensitively;
// arguments are separated by commas, and double quotes group an argument
// that holds commas or brackets (the quotes are not part of it).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProgmanCommand {
    std::string name;  // in lower case
    std::vector<std::string> args;
};

// The commands of an execute, or none when the text is not well formed.
std::optional<std::vector<ProgmanCommand>> ParseProgmanCommands(std::string_view text);
