#pragma once
// Opening a file the way the game does, for the tool's commands: through the
// document and the framework's open, with the framework's messages.

#include "model/dotsDoc.h"

#include <cstdint>
#include <string>
#include <vector>

// Opens path as a drawing (open kind 1) into doc; false with the
// framework's message in error when the file is refused.
bool OpenDrawing(CdotsDoc& doc, const std::string& path, std::string& error);

// The first count bytes of the file (fewer when it is shorter), or false with
// the framework's message when it cannot be read. Pictures may run to
// hundreds of megabytes; the commands read only the bytes they look at.
bool ReadFileStart(const std::string& path, std::size_t count, std::vector<std::uint8_t>& bytes, std::string& error);

// Prints the message of a refusal on standard error, naming the file unless
// the message already does.
void ReportFailure(const std::string& path, const std::string& message);
