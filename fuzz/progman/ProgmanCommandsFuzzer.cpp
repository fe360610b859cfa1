// Reads arbitrary bytes as an execute sent to the program manager: every
// input is either refused or read as commands whose names are plain words.

#include "platform/progman/ProgmanCommands.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto commands = ParseProgmanCommands(std::string_view(reinterpret_cast<const char*>(data), size));
    if (commands) {
        for (const ProgmanCommand& command : *commands) {
            if (command.name.empty()) {
                std::abort();
            }
            for (const char c : command.name) {
                if (!std::isalnum(static_cast<unsigned char>(c))) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
