#include "tools/IndexText.h"

#include "tools/Utf16.h"
#include "tools/VepackError.h"

namespace vepack {

const char kCodePageKey[] = "CodePage";

namespace {

const char kLineEnd[] = "\r\n";

void AppendLine(std::string& text, const std::string& line) {
    text += line;
    text += kLineEnd;
}

void AppendEntry(std::string& text, std::size_t number, const IndexEntry& entry) {
    AppendLine(text, "[FileInfo" + std::to_string(number) + "]");
    AppendLine(text, "index=" + std::to_string(entry.index));
    AppendLine(text, "filepos=" + std::to_string(entry.filepos));
    AppendLine(text, "filesourcelen=" + std::to_string(entry.filesourcelen));
    AppendLine(text, "fileziplen=" + std::to_string(entry.fileziplen));
    AppendLine(text, "relativepath=" + entry.relativepath);
    AppendLine(text, "filename=" + entry.filename);
}

}  // namespace

std::string BuildIndexText(const std::vector<IndexEntry>& entries, int codePage) {
    std::string text;
    AppendLine(text, "[FileCount]");
    AppendLine(text, "Count=" + std::to_string(entries.size()));
    if (codePage != 0) AppendLine(text, std::string(kCodePageKey) + "=" + std::to_string(codePage));
    for (std::size_t number = 0; number < entries.size(); ++number) AppendEntry(text, number, entries[number]);
    const auto units = Utf8ToUtf16(text);
    if (!units) throw VepackError("index text: a file name is not valid UTF-8");
    return "\xFF\xFE" + Utf16ToLittleEndianBytes(*units);
}

}  // namespace vepack
