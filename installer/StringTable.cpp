/*
 * Holds the installer's texts in a constant table that FindText scans by number and LoadText
 * copies from. FindText returns the table's own text, valid for the whole run, whereas LoadText
 * without a buffer returns shared storage that the next such call overwrites.
 */
#include "installer/StringTable.h"

#include <cstring>

const char* const kInstallerCaption = "Pipwik Installation";

namespace {

struct TextEntry {
    int id;
    const char* text;
};

// Not all entries are messages: 508 is a dotted name looked up in the script and 510 is the
// script's file name, so rewording them changes what is found.
constexpr TextEntry kTexts[] = {
    {500, "Cannot find the TNSETUP.INF file necessary to run Pipwik Install; check to ensure that the file is on "
          "the default path."},
    {501, "Insufficient memory to run Pipwik Install; close one or more Windows applications to increase "
          "available memory and try again."},
    {502, "app.copy.appstuff"},
    {503, "Insufficient disk space; exit Install and delete one or more files to increase available disk space.\n"},
    {504, "disks"},
    {505, "Pipwik installation is not yet complete.\nAre you sure you want to exit Install ?"},
    {506, "Install Error"},
    {507, "needed.space.minspace"},
    {508, "needed.space.maxbar"},
    {509, "Insufficent disk space on\nspecified destination drive."},
    {510, "tnsetup.inf"},
    {511, "data.defdir"},
    {512, "Pipwik installation complete."},
    {20000, "DOS Error #%d"},
    {20002, "File not found; unable to copy file"},
    {20003, "Path not found; unable to copy file"},
    {20004, "Too many open files"},
    {20005, "Access denied; unable to copy file"},
    {20008, "Insufficient memory"},
    {20015, "Disk drive invalid"},
    {20029, "Write error; unable to copy file"},
    {20032, "Network error; unable to copy file"},
};

// Includes the terminating zero, leaving room for 249 characters.
constexpr std::size_t kSharedTextSize = 250;
char g_sharedText[kSharedTextSize];

}  // namespace

const char* FindText(int id)
{
    for (const TextEntry& entry : kTexts) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}

char* LoadText(int id, char* buffer, std::size_t size)
{
    if (!buffer) {
        buffer = g_sharedText;
        size = kSharedTextSize;
    }
    // Without this exit, size - 1 below would wrap to a huge value.
    if (size == 0) {
        return buffer;
    }
    const char* text = FindText(id);
    const std::size_t length = text ? std::strlen(text) : 0;
    const std::size_t take = length < size - 1 ? length : size - 1;
    // An unknown number leaves text null, which must not reach memcpy; with size 4, "disks" is cut
    // to "dis".
    if (take > 0) {
        std::memcpy(buffer, text, take);
    }
    buffer[take] = '\0';
    return buffer;
}
