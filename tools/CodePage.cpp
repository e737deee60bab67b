#include "tools/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

#include "tools/VepackError.h"

namespace vepack {

namespace {

class IconvHandle {
public:
    IconvHandle(const std::string& to, const std::string& from)
        : m_handle(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle() {
        if (IsOpen()) iconv_close(m_handle);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_handle; }

private:
    iconv_t m_handle;
};

std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

const char kReplacementCharacter[] = "\xEF\xBF\xBD";

}  // namespace

CodePage::CodePage(int number) : m_nNumber(number), m_strIconvName("CP" + std::to_string(number)) {
    IconvHandle probe(m_strIconvName, "UTF-8");
    if (number <= 0 || !probe.IsOpen()) {
        throw VepackError("unknown code page " + std::to_string(number));
    }
}

std::optional<std::string> CodePage::Encode(const std::string& utf8, std::string* unrepresentable) const {
    IconvHandle converter(m_strIconvName, "UTF-8");
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    while (true) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof(buffer);
        // A final call with no input flushes any shift state.
        const std::size_t result = inLeft ? iconv(converter.Get(), &in, &inLeft, &outPtr, &outLeft)
                                          : iconv(converter.Get(), nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (result != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) break;
            continue;
        }
        if (errno == E2BIG) continue;
        if (unrepresentable) {
            const std::size_t length = std::min(inLeft, Utf8SequenceLength(static_cast<unsigned char>(*in)));
            unrepresentable->assign(in, length);
        }
        return std::nullopt;
    }
    return out;
}

std::string CodePage::Decode(const std::string& bytes) const {
    IconvHandle converter("UTF-8", m_strIconvName);
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof(buffer);
        const std::size_t result = iconv(converter.Get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += kReplacementCharacter;
            ++in;
            --inLeft;
        }
    }
    return out;
}

}  // namespace vepack
