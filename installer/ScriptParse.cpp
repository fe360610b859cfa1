#include "installer/SetupScript.h"

#include <new>

std::vector<char> SetupScript;

namespace {

constexpr char kEndOfFile = 0x1A;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineSpace(char c)
{
    return IsBlank(c) || c == '\n' || c == '\r';
}

bool EndsComment(char c)
{
    return c == '\n' || c == '\r' || c == '\0' || c == kEndOfFile;
}

// One pass over the bytes. The file's last byte is never examined: a script
// ends with a line break or with the end-of-file byte, so nothing of its
// content is lost, and a last line without a break loses its last character
// exactly as the installer always did.
class CScriptParser {
public:
    CScriptParser(const char* raw, std::size_t count, std::vector<char>* out)
        : m_raw(raw), m_last(count == 0 ? 0 : count - 1), m_out(out)
    {
    }

    void Run()
    {
        std::size_t i = 0;
        while (i < m_last) {
            i = Handle(i);
        }
        m_out->push_back('\0');
        m_out->push_back('\0');
        m_out->push_back(kEndOfFile);
    }

private:
    // Handles the byte at i and returns the index of the next byte to handle.
    std::size_t Handle(std::size_t i)
    {
        const char c = m_raw[i];
        if (c == ';') {
            // A comment runs to the end of the line even inside quotes.
            ++i;
            while (i < m_last && !EndsComment(m_raw[i])) {
                ++i;
            }
            return i;
        }
        if (IsBlank(c)) {
            if (m_inQuotes) {
                m_out->push_back(c);
            }
            return i + 1;
        }
        if (c == '\r') {
            return i + 1;
        }
        if (c == '"') {
            m_inQuotes = !m_inQuotes;
            m_out->push_back(c);
            return i + 1;
        }
        if (c == '\n') {
            return EndLine(i + 1);
        }
        m_out->push_back(c);
        return i + 1;
    }

    std::size_t EndLine(std::size_t i)
    {
        while (i < m_last && IsLineSpace(m_raw[i])) {
            ++i;
        }
        const char next = i < m_last ? m_raw[i] : '\0';
        if (next != ';') {
            m_out->push_back('\0');
        }
        if (next == '[') {
            m_out->push_back('\0');
        }
        m_inQuotes = false;
        return i;
    }

    const char* m_raw;
    std::size_t m_last;
    std::vector<char>* m_out;
    bool m_inQuotes = false;
};

}  // namespace

bool ParseScriptText(const char* raw, std::size_t count)
{
    try {
        std::size_t headers = 0;
        for (std::size_t i = 0; i < count; ++i) {
            headers += raw[i] == '[' ? 1 : 0;
        }
        std::vector<char> block;
        // At most the file, one byte more for each header, and the end.
        block.reserve(count + headers + 3);
        CScriptParser(raw, count, &block).Run();
        SetupScript.swap(block);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
