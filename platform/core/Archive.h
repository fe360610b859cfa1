#pragma once
// Files and the archive over them. A CArchive reads or writes little-endian
// values, bytes and strings over a CFile; every failure is thrown as a
// CArchiveException whose cause the framework turns into its message.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tansy {

class CHeldFileReads;

class CArchiveException {
public:
    enum Cause { none = 0, generic = 1, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    Cause m_cause;
};

// A file that cannot be opened, read or written (the framework reports it
// with its own file messages).
class CFileException {
public:
    enum Cause { none = 0, generic, fileNotFound, badPath, accessDenied, diskFull, endOfFile };

    CFileException(Cause cause, std::string path) : m_cause(cause), m_fileName(std::move(path)) {}
    Cause m_cause;
    std::string m_fileName;
};

// Reads up to count bytes at offset of the host file open on fd, without
// moving its position; a read error is thrown as CFileException for path.
std::size_t ReadHostFileAt(int fd, const std::string& path, std::uint64_t offset, void* buffer, std::size_t count);

// Reads at offsets, which some files offer beside their stream: a reader of
// a large block can then have several threads each read its own part of the
// block straight from the file, at once.
class CPositionalReads {
public:
    // Reads up to count bytes at offset (from the start of the file)
    // without moving the position; returns how many were read (fewer at the
    // end). Safe to call from several threads at once.
    virtual std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const = 0;
    // Moves the position to offset, so that the stream goes on after what
    // was read at offsets.
    virtual void Seek(std::uint64_t offset) = 0;
    // The same reads on a handle of their own that outlives this file, for
    // a reader that finishes the file later; null when there can be none.
    virtual std::unique_ptr<CHeldFileReads> Hold() const;

protected:
    ~CPositionalReads() = default;
};

// A byte stream with a position, as the archive needs it.
class CFile {
public:
    virtual ~CFile() = default;
    // Reads up to count bytes; returns how many were read (0 at the end).
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes all bytes or throws CFileException.
    virtual void Write(const void* buffer, std::size_t count) = 0;
    virtual std::uint64_t GetLength() const = 0;
    virtual std::uint64_t GetPosition() const = 0;
    // The path the file was opened with (empty for memory files).
    virtual std::string GetFilePath() const { return {}; }
    // The file's reads at offsets; null for a file that has none.
    virtual CPositionalReads* PositionalReads() { return nullptr; }
};

class CAtomicFile;

// A host file opened for reading, or the new contents of a host file: these
// go to a new file that Commit puts in the old one's place, so that a failed
// or interrupted write leaves the old file whole.
class CDiskFile final : public CFile, private CPositionalReads {
public:
    enum Mode { modeRead, modeReplace };
    CDiskFile(const std::string& hostPath, Mode mode);  // throws CFileException
    ~CDiskFile() override;
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::uint64_t GetLength() const override;
    std::uint64_t GetPosition() const override;
    std::string GetFilePath() const override { return m_path; }
    // A file opened for reading reads at offsets; new contents do not.
    CPositionalReads* PositionalReads() override { return m_replacement ? nullptr : this; }
    // Puts the new contents in place of the file (modeReplace); throws
    // CFileException, the old file untouched, on failure. Contents that are
    // never committed are discarded.
    void Commit();

private:
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const override;
    void Seek(std::uint64_t offset) override;
    std::unique_ptr<CHeldFileReads> Hold() const override;

    std::unique_ptr<CAtomicFile> m_replacement;
    int m_fd = -1;
    std::string m_path;
    std::uint64_t m_position = 0;
};

// Bytes in memory: what tests, fuzzers and the clipboard read and write.
class CMemFile final : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<std::uint8_t> bytes, std::string path = {})
        : m_bytes(std::move(bytes)), m_path(std::move(path))
    {
    }
    CMemFile(const std::uint8_t* data, std::size_t size, std::string path = {})
        : m_bytes(data, data + size), m_path(std::move(path))
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::uint64_t GetLength() const override { return m_bytes.size(); }
    std::uint64_t GetPosition() const override { return m_position; }
    std::string GetFilePath() const override { return m_path; }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::string m_path;
    std::size_t m_position = 0;
};

// The archive keeps no buffer of its own: its position is always its
// file's, so a reader may go to the file (its reads at offsets, say) and
// the archive goes on from wherever the file then stands.
class CArchive {
public:
    enum Mode { load = 1, store = 0 };
    CArchive(CFile* file, Mode mode) : m_file(file), m_mode(mode) {}

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_file; }
    // The path of the document being read or written: the file's own (a
    // save reports the document's path, not that of the new file behind
    // it), unless one was set for bytes in memory that stand for a file.
    std::string GetFilePath() const { return m_filePath.empty() ? m_file->GetFilePath() : m_filePath; }
    void SetFilePath(std::string path) { m_filePath = std::move(path); }

    // Reads up to count bytes and returns how many were read; a short count
    // is not an error here (the caller decides).
    std::size_t Read(void* buffer, std::size_t count);
    void Write(const void* buffer, std::size_t count);

    // Whole values; a file that ends inside one throws endOfFile.
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDWord();
    std::int32_t ReadLong() { return static_cast<std::int32_t>(ReadDWord()); }
    void WriteByte(std::uint8_t v);
    void WriteWord(std::uint16_t v);
    void WriteDWord(std::uint32_t v);
    void WriteLong(std::int32_t v) { WriteDWord(static_cast<std::uint32_t>(v)); }

    // Reads exactly count bytes or throws endOfFile.
    void ReadExact(void* buffer, std::size_t count);

    // Writes the characters of text without terminator or length.
    void WriteString(const std::string& text);
    // Reads at most maxChars characters, stopping at (and consuming) a
    // carriage return or a line feed.
    std::string ReadString(std::size_t maxChars);

private:
    CFile* m_file;
    Mode m_mode;
    std::string m_filePath;
};

}  // namespace tansy
