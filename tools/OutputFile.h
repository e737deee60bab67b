#pragma once
// The installer being written. Bytes go to a temporary file next to the
// output; Commit() renames it into place. Until then the output path is
// untouched, and the temporary file is removed when the object dies without
// a commit, or when the process is interrupted (SIGINT, SIGTERM, SIGHUP) once
// InstallInterruptCleanup() has run.
#include <cstdint>
#include <string>
#include <vector>

namespace vepack {

class OutputFile {
public:
    // Throws VepackError naming the output when the temporary file cannot be
    // created. Writes that would make the file `sizeLimit` bytes or longer
    // fail before anything is written.
    OutputFile(const std::string& path, std::uint64_t sizeLimit);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const void* data, std::size_t length);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    void WriteZeros(std::size_t length);
    // Throws the size-limit error unless `length` more bytes stay below the
    // limit.
    void CheckFits(std::uint64_t length) const;

    std::uint64_t Size() const { return m_ullSize; }
    const std::string& Path() const { return m_strPath; }

    // Flushes, closes and renames the temporary file to the output path.
    void Commit();

private:
    void Flush();
    void Discard();

    std::string m_strPath;
    std::string m_strTempPath;
    int m_fd = -1;
    std::uint64_t m_ullLimit;
    std::uint64_t m_ullSize = 0;
    std::vector<char> m_buffer;
    std::size_t m_nBuffered = 0;
};

// Removes the temporary file of a pack interrupted by a signal.
void InstallInterruptCleanup();

}  // namespace vepack
