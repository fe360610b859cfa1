#pragma once
// The one place that decides whether a picture may be allocated. Every size
// read from a file passes through here before any pixel memory exists, with
// the arithmetic done in 64 bits so that no product can overflow.

#include <cstddef>
#include <cstdint>
#include <optional>

// The largest picture accepted: 16384 pixels on a side and 256 MiB of
// pixels in the device bitmap (which is the largest form a picture takes).
inline constexpr std::int64_t kMaxPictureSide = 16384;
#ifdef PW_FUZZING_LIMITS
// Under the fuzzers every input runs instrumented and must take milliseconds;
// a tiny run-length or GIF file may ask for a picture of the full size, whose
// pixel work would take minutes there, so the fuzzing build allows less.
inline constexpr std::uint64_t kMaxPictureBytes = 4ULL * 1024 * 1024;
#else
inline constexpr std::uint64_t kMaxPictureBytes = 256ULL * 1024 * 1024;
#endif
// A colour table's byte length must fit in 16 bits.
inline constexpr std::uint32_t kMaxColorEntries = 0xFFFF / 4;

struct DibGeometry {
    int width = 0;
    int height = 0;              // rows, always positive
    bool topDown = false;        // the header's height was negative
    std::size_t stride = 0;      // bytes a row, padded to 4
    std::size_t imageBytes = 0;  // stride x height
};

// The geometry of a width x height picture (height negative for top-down
// rows) at bitCount bits per pixel, or none when it is empty or too large.
std::optional<DibGeometry> CheckDibGeometry(std::int64_t width, std::int64_t height, std::uint32_t bitCount);
