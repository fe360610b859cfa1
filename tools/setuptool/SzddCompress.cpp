/*
 * Compresses bytes into an SZDD file image, and files by way of that image. The compressor walks
 * the input once; at each step it looks for the longest earlier run of the same bytes through hash
 * chains, then emits either a match or one literal. Positions passed are entered in the chains
 * after the search, so a search finds earlier data only. The group writer packs the items behind
 * their control bytes, and the file function writes the result once it is complete.
 */
#include "tools/setuptool/SzddCompress.h"

#include "platform/core/AtomicFile.h"
#include "platform/win16/SzddFormat.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

namespace setuptool {
namespace {

constexpr std::size_t kWindow = 4096;
// A match stores its length less 3 in four bits, hence the range 3 to 18.
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
// The expander writes its first byte at this window position.
constexpr std::size_t kStartPosition = kWindow - 16;
// A match may reach back this far: its bytes are then still in the window
// when the expander copies them, even while the copy itself runs on.
constexpr std::size_t kMaxDistance = kWindow - kMaxMatch - 1;
constexpr std::size_t kHashSize = 1 << 14;
// Bounds the candidates tried per position, so repetitive input cannot make the search very slow,
// at the price of sometimes missing a longer match.
constexpr int kMaxChain = 48;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Reads three bytes, so callers make sure that many remain. Different bytes may share a hash;
// FindLongest compares the data itself, so that costs time but not correctness.
std::size_t Hash(const unsigned char* p)
{
    return ((static_cast<std::size_t>(p[0]) << 10) ^ (static_cast<std::size_t>(p[1]) << 5) ^ p[2]) & (kHashSize - 1);
}

// Items go out in groups of eight behind a control byte whose bit i (from
// the lowest) is 1 for a literal and 0 for a match.
class CGroupWriter {
public:
    explicit CGroupWriter(std::vector<unsigned char>* out) : m_out(out) {}

    void Literal(unsigned char c)
    {
        Begin();
        (*m_out)[m_control] |= static_cast<unsigned char>(1u << m_items);
        m_out->push_back(c);
        ++m_items;
    }

    void Match(std::size_t windowPosition, std::size_t length)
    {
        Begin();
        // The low eight bits of the position go first, then its top four bits beside the length.
        // Position 0xABC with length 5 becomes BC A2.
        m_out->push_back(static_cast<unsigned char>(windowPosition & 0xFF));
        m_out->push_back(static_cast<unsigned char>(((windowPosition >> 4) & 0xF0) | (length - kMinMatch)));
        ++m_items;
    }

private:
    void Begin()
    {
        // A group is opened only when an item needs it, so no empty control byte trails the data.
        // Its place is kept as an index because growing the vector may move the bytes.
        if (m_items == 8 || m_control == kNoGroup) {
            m_control = m_out->size();
            m_out->push_back(0);
            m_items = 0;
        }
    }

    static constexpr std::size_t kNoGroup = std::numeric_limits<std::size_t>::max();
    std::vector<unsigned char>* m_out;
    std::size_t m_control = kNoGroup;
    int m_items = 0;
};

struct Match {
    std::size_t length = 0;
    std::size_t from = 0;
};

Match FindLongest(const unsigned char* data, std::size_t size, std::size_t i, const std::vector<std::uint32_t>& head,
                  const std::vector<std::uint32_t>& prev)
{
    Match best;
    const std::size_t limit = std::min(kMaxMatch, size - i);
    std::uint32_t candidate = head[Hash(data + i)];
    for (int chain = 0; chain < kMaxChain && candidate != kNone; ++chain) {
        // Chains run from newest to oldest, so the rest are farther still. The limit of 4077 also
        // means the candidate's slot in the 4096-entry prev table has not been reused yet.
        if (i - candidate > kMaxDistance) {
            break;
        }
        std::size_t n = 0;
        // The run may go past i into the bytes being matched. In aaaaaa, the match at 1 starts
        // from 0 and has length 5, since the expander copies byte by byte.
        while (n < limit && data[candidate + n] == data[i + n]) {
            ++n;
        }
        // Strictly greater, so the nearest of equally long matches is kept.
        if (n > best.length) {
            best = {n, candidate};
            if (n == limit) {
                break;
            }
        }
        const std::uint32_t next = prev[candidate % kWindow];
        if (next == kNone || next >= candidate) {
            break;
        }
        candidate = next;
    }
    return best;
}

}  // namespace

bool SzddCompress(const unsigned char* data, std::size_t size, unsigned char lastChar, std::vector<unsigned char>* out)
{
    if (size > std::numeric_limits<std::uint32_t>::max() - kWindow) {
        return false;
    }
    // Drops old contents and leaves room for the header, which is filled in below; the items are
    // appended behind it. Empty input yields the header alone.
    out->assign(tansy::kSzddHeaderSize, 0);
    out->reserve(tansy::kSzddHeaderSize + size + size / 8 + 16);
    tansy::SzddHeader header;
    header.mode = tansy::kSzddModeA;
    header.lastChar = lastChar;
    header.length = static_cast<std::uint32_t>(size);
    tansy::FormatSzddHeader(header, out->data());

    std::vector<std::uint32_t> head(kHashSize, kNone);
    std::vector<std::uint32_t> prev(kWindow, kNone);
    auto insert = [&](std::size_t at) {
        // The last two positions cannot start a match, and hashing them would read past the end.
        if (at + kMinMatch <= size) {
            const std::size_t h = Hash(data + at);
            prev[at % kWindow] = head[h];
            head[h] = static_cast<std::uint32_t>(at);
        }
    };
    CGroupWriter writer(out);
    std::size_t i = 0;
    while (i < size) {
        Match m;
        if (i + kMinMatch <= size) {
            m = FindLongest(data, size, i, head, prev);
        }
        if (m.length >= kMinMatch) {
            // Turns an input offset into a window position: offset 0 is 4080, and offset 16 wraps
            // round to 0.
            writer.Match((kStartPosition + m.from) % kWindow, m.length);
            // Positions inside the match are entered too, so later matches can start there.
            for (std::size_t k = 0; k < m.length; ++k) {
                insert(i + k);
            }
            i += m.length;
        } else {
            writer.Literal(data[i]);
            insert(i);
            ++i;
        }
    }
    return true;
}

bool SzddCompressFile(const std::string& in, const std::string& out, std::string* error)
{
    std::ifstream input(in, std::ios::binary);
    if (!input) {
        *error = "cannot open " + in + ": " + std::strerror(errno);
        return false;
    }
    // The input is read whole before the output is written, so both names may be the same file.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (input.bad()) {
        *error = "cannot read " + in;
        return false;
    }
    const std::size_t slash = in.find_last_of('/');
    const std::string name = slash == std::string::npos ? in : in.substr(slash + 1);
    const unsigned char lastChar = name.empty() ? 0 : static_cast<unsigned char>(name.back());
    std::vector<unsigned char> packed;
    if (!SzddCompress(data.data(), data.size(), lastChar, &packed)) {
        *error = in + " is too large for the compressed format";
        return false;
    }
    // A new file put in place only when whole: a full disk or a cut write
    // keeps the old output, and a link at the output's name is replaced.
    int failure = 0;
    if (!tansy::WriteFileAtomically(
            out, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()), &failure)) {
        *error = "cannot write " + out + ": " + (tansy::IsDiskFullError(failure) ? "disk full" : std::strerror(failure));
        return false;
    }
    return true;
}

}  // namespace setuptool
