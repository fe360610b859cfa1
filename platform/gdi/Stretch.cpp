#include "platform/gdi/Stretch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tansy {
namespace {

// Which source pixels one target pixel takes along one axis: [first, last).
struct CSourceSpan {
    int first;
    int last;
};

// Along an axis that shrinks, source pixel s lands on target pixel
// floor(s * targetLength / sourceLength), so each target pixel gathers a run
// of one or more source pixels and every source pixel is read exactly once.
// Along an axis that grows (or keeps its length), target pixel d shows
// source pixel floor(d * sourceLength / targetLength).
std::vector<CSourceSpan> AxisSpans(int sourceStart, int sourceLength, int targetLength)
{
    std::vector<CSourceSpan> spans(static_cast<std::size_t>(targetLength));
    const std::int64_t sl = sourceLength;
    const std::int64_t tl = targetLength;
    for (std::int64_t d = 0; d < tl; ++d) {
        int first = 0;
        int last = 0;
        if (tl < sl) {
            first = static_cast<int>((d * sl + tl - 1) / tl);
            last = static_cast<int>(((d + 1) * sl + tl - 1) / tl);
        } else {
            first = static_cast<int>(d * sl / tl);
            last = first + 1;
        }
        spans[static_cast<std::size_t>(d)] = {sourceStart + first, sourceStart + last};
    }
    return spans;
}

// The AND of the source rows [first, last) over the columns the target
// needs, into a row buffer; a single row is used in place. Up to four rows
// are combined in one pass, so that each source pixel is read once and the
// buffer is written once per four rows.
const std::uint32_t* CombineRows(const CBitmap& source, CSourceSpan rows, int x0, int width,
                                 std::vector<std::uint32_t>& buffer)
{
    const std::uint32_t* row = source.Scanline(rows.first) + x0;
    if (rows.last - rows.first == 1) {
        return row;
    }
    std::uint32_t* __restrict acc = buffer.data();
    bool started = false;
    for (int y = rows.first; y < rows.last; y += 4) {
        const int n = std::min(4, rows.last - y);
        const std::uint32_t* __restrict r0 = source.Scanline(y) + x0;
        const std::uint32_t* __restrict r1 = source.Scanline(y + (n > 1 ? 1 : 0)) + x0;
        const std::uint32_t* __restrict r2 = source.Scanline(y + (n > 2 ? 2 : 0)) + x0;
        const std::uint32_t* __restrict r3 = source.Scanline(y + (n > 3 ? 3 : 0)) + x0;
        if (!started) {
            for (int i = 0; i < width; ++i) {
                acc[i] = r0[i] & r1[i] & r2[i] & r3[i];
            }
            started = true;
        } else {
            for (int i = 0; i < width; ++i) {
                acc[i] &= r0[i] & r1[i] & r2[i] & r3[i];
            }
        }
    }
    return acc;
}

// Target pixels that each take the same number of source columns, which
// reductions to a half or a quarter do: a fixed inner loop the compiler
// can unroll.
template <int kColumns> void CombineFixedColumns(const std::uint32_t* row, int d0, int d1, std::uint32_t* out)
{
    for (int d = d0; d < d1; ++d) {
        const std::uint32_t* in = row + static_cast<std::ptrdiff_t>(d) * kColumns;
        std::uint32_t v = in[0];
        for (int k = 1; k < kColumns; ++k) {
            v &= in[k];
        }
        out[d] = v;
    }
}

// One target row from a combined source row (indices relative to x0).
void CombineColumns(const std::uint32_t* row, const std::vector<CSourceSpan>& columns, int x0, int d0, int d1,
                    int uniform, std::uint32_t* out)
{
    switch (uniform) {
    case 2:
        CombineFixedColumns<2>(row, d0, d1, out);
        return;
    case 4:
        CombineFixedColumns<4>(row, d0, d1, out);
        return;
    case 8:
        CombineFixedColumns<8>(row, d0, d1, out);
        return;
    default:
        break;
    }
    for (int d = d0; d < d1; ++d) {
        const CSourceSpan span = columns[static_cast<std::size_t>(d)];
        std::uint32_t v = row[span.first - x0];
        for (int x = span.first + 1; x < span.last; ++x) {
            v &= row[x - x0];
        }
        out[d] = v;
    }
}

// The common length of every column span that starts where the previous
// one ended, or 0 when they differ.
int UniformSpan(const std::vector<CSourceSpan>& columns, int x0)
{
    const int length = columns.front().last - columns.front().first;
    int expected = x0;
    for (const CSourceSpan& span : columns) {
        if (span.first != expected || span.last - span.first != length) {
            return 0;
        }
        expected = span.last;
    }
    return length;
}

// An enlarged row: each target pixel repeats its source pixel.
void RepeatColumns(const std::uint32_t* row, const std::vector<CSourceSpan>& columns, int x0, int d0, int d1,
                   std::uint32_t* out)
{
    for (int d = d0; d < d1; ++d) {
        out[d] = row[columns[static_cast<std::size_t>(d)].first - x0];
    }
}

}  // namespace

bool StretchBlackOnWhite(const CBitmap& source, const RECT& sourceRect, CBitmap& target, const RECT& targetRect)
{
    const int sw = sourceRect.Width();
    const int sh = sourceRect.Height();
    const int tw = targetRect.Width();
    const int th = targetRect.Height();
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) {
        return false;
    }
    if (sourceRect.left < 0 || sourceRect.top < 0 || sourceRect.right > source.Width() ||
        sourceRect.bottom > source.Height()) {
        return false;
    }
    // Only the target pixels inside the target bitmap are computed.
    const int d0 = std::clamp(-targetRect.left, 0, tw);
    const int d1 = std::clamp(target.Width() - targetRect.left, 0, tw);
    const int r0 = std::clamp(-targetRect.top, 0, th);
    const int r1 = std::clamp(target.Height() - targetRect.top, 0, th);
    if (d0 >= d1 || r0 >= r1) {
        return true;
    }
    const std::vector<CSourceSpan> columns = AxisSpans(sourceRect.left, sw, tw);
    const std::vector<CSourceSpan> rows = AxisSpans(sourceRect.top, sh, th);
    const bool sameWidth = (sw == tw);
    const bool widening = (tw > sw);
    const int uniform = widening ? 0 : UniformSpan(columns, sourceRect.left);
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(sw));
    const std::uint32_t* previousOut = nullptr;
    CSourceSpan previousRows{-1, -1};
    for (int r = r0; r < r1; ++r) {
        const CSourceSpan span = rows[static_cast<std::size_t>(r)];
        std::uint32_t* out = target.Scanline(targetRect.top + r) + targetRect.left;
        if (previousOut != nullptr && span.first == previousRows.first && span.last == previousRows.last) {
            // An enlarged row repeats the one above it.
            std::memcpy(out + d0, previousOut + d0, static_cast<std::size_t>(d1 - d0) * 4);
        } else {
            const std::uint32_t* combined = CombineRows(source, span, sourceRect.left, sw, buffer);
            if (sameWidth) {
                std::memcpy(out + d0, combined + d0, static_cast<std::size_t>(d1 - d0) * 4);
            } else if (widening) {
                RepeatColumns(combined, columns, sourceRect.left, d0, d1, out);
            } else {
                CombineColumns(combined, columns, sourceRect.left, d0, d1, uniform, out);
            }
        }
        previousOut = out;
        previousRows = span;
    }
    return true;
}

}  // namespace tansy
