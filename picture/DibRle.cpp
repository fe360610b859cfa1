/*
 * Expands run-length codes by moving a cursor over a zeroed canvas of indices. ExpandRle reads the
 * codes in byte pairs and drives CRleCanvas, which clips what falls outside; literal stretches go
 * through PutLiterals, which returns where the next code starts.
 */
#include "picture/DibRle.h"

#include <algorithm>

namespace {

class CRleCanvas {
public:
    CRleCanvas(int width, int height, bool fourBit)
        : m_width(width), m_height(height), m_fourBit(fourBit),
          m_indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
    {
    }

    bool Done() const { return m_y >= m_height; }
    void EndOfLine()
    {
        m_x = 0;
        ++m_y;
    }
    // Only the column is clamped. The row may pass the last one, which Done and Put both test for.
    void Delta(int dx, int dy)
    {
        m_x = std::min(m_x + dx, m_width);
        m_y += dy;
    }
    // Two pixel values packed as a 4-bit pair alternate; an 8-bit value repeats.
    void Put(std::uint8_t value, int k)
    {
        if (m_x < m_width && m_y < m_height) {
            // A 4-bit run of 5 with value 0x12 gives 1, 2, 1, 2, 1.
            const std::uint8_t v = m_fourBit ? ((k & 1) != 0 ? value & 0x0F : value >> 4) : value;
            m_indices[static_cast<std::size_t>(m_y) * static_cast<std::size_t>(m_width) + m_x] = v;
        }
        // The cursor stops at the row's end, so an overlong run does not spill into the next row.
        m_x = std::min(m_x + 1, m_width);
    }
    std::vector<std::uint8_t> Take() { return std::move(m_indices); }

private:
    int m_width;
    int m_height;
    bool m_fourBit;
    int m_x = 0;
    int m_y = 0;
    std::vector<std::uint8_t> m_indices;
};

// Absolute mode: count literal pixels, the data padded to 16 bits. Data cut
// short gives the pixels that are there; returns the new read position.
std::size_t PutLiterals(std::span<const std::uint8_t> data, std::size_t i, int count, bool fourBit, CRleCanvas& canvas)
{
    const std::size_t bytes = fourBit ? (static_cast<std::size_t>(count) + 1) / 2 : static_cast<std::size_t>(count);
    for (int k = 0; k < count; ++k) {
        const std::size_t at = i + (fourBit ? static_cast<std::size_t>(k) / 2 : static_cast<std::size_t>(k));
        if (at >= data.size()) {
            return data.size();
        }
        canvas.Put(data[at], fourBit ? k : 0);
    }
    // Five 4-bit pixels take 3 bytes and one of padding, so the position moves by 4.
    return i + bytes + (bytes & 1);
}

}  // namespace

std::vector<std::uint8_t> ExpandRle(std::span<const std::uint8_t> data, int width, int height, bool fourBit)
{
    CRleCanvas canvas(width, height, fourBit);
    std::size_t i = 0;
    // The position may step past the end over absent padding; this test then ends the loop.
    while (i + 1 < data.size() && !canvas.Done()) {
        const int count = data[i];
        const std::uint8_t value = data[i + 1];
        i += 2;
        // A count of 0 marks an escape, whose second byte selects the action below.
        if (count > 0) {
            for (int k = 0; k < count; ++k) {
                canvas.Put(value, k);
            }
            continue;
        }
        switch (value) {
        case 0:
            canvas.EndOfLine();
            break;
        case 1:
            return canvas.Take();
        case 2:
            if (i + 1 >= data.size()) {
                return canvas.Take();
            }
            canvas.Delta(data[i], data[i + 1]);
            i += 2;
            break;
        default:
            i = PutLiterals(data, i, value, fourBit, canvas);
            break;
        }
    }
    return canvas.Take();
}
