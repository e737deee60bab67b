#pragma once
// Random-access reading of an installer file (or of bytes in memory, for
// tests).
#include <cstdint>
#include <string>

namespace vepack {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // True when all `length` bytes at `offset` were read.
    virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const = 0;
    // Name for messages.
    virtual const std::string& Name() const = 0;
};

class FileByteSource : public ByteSource {
public:
    // Throws VepackError naming the file when it cannot be opened.
    explicit FileByteSource(const std::string& path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    std::uint64_t Size() const override { return m_ullSize; }
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const override;
    const std::string& Name() const override { return m_strPath; }

private:
    std::string m_strPath;
    int m_fd = -1;
    std::uint64_t m_ullSize = 0;
};

class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::string bytes, std::string name = "memory")
        : m_bytes(std::move(bytes)), m_strName(std::move(name)) {}

    std::uint64_t Size() const override { return m_bytes.size(); }
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const override;
    const std::string& Name() const override { return m_strName; }

private:
    std::string m_bytes;
    std::string m_strName;
};

}  // namespace vepack
