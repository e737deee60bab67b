#include "tools/PackageLister.h"

#include <iomanip>

#include "tools/ConfigText.h"
#include "tools/ProductDescription.h"
#include "tools/StubImage.h"

namespace vepack {

namespace {

void ListConfiguration(const PackageReader& reader, std::ostream& out) {
    const CodePage& codePage = reader.TextCodePage();
    const auto fields = SplitConfigText(reader.ConfigText(), codePage);
    const auto& names = ProductDescription::FieldNames();
    out << "configuration (code page " << codePage.Number()
        << (reader.CodePageRecorded() ? ", as recorded in the index" : "") << "):\n";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out << "  " << std::left << std::setw(18) << names[i] << fields[i] << "\n";
    }
}

void ListEntries(const PackageReader& reader, std::ostream& out) {
    const IndexEntry stub = reader.Entry(0);
    const std::string version = StubVersion(reader.Installer());
    out << "stub: " << stub.filename << ", " << stub.filesourcelen << " bytes, "
        << (version.empty() ? "no version recorded" : "installer stub version " + version) << "\n";
    out << std::right << std::setw(12) << "size" << std::setw(12) << "compressed" << std::setw(8) << "chunks"
        << "  path\n";
    std::uint64_t total = 0, compressed = 0;
    for (std::int32_t number = 1; number < reader.Count(); ++number) {
        const IndexEntry entry = reader.Entry(number);
        out << std::setw(12) << entry.filesourcelen << std::setw(12) << entry.fileziplen << std::setw(8)
            << reader.ChunkCount(number) << "  " << entry.relativepath << entry.filename << "\n";
        total += std::uint64_t(entry.filesourcelen);
        compressed += std::uint64_t(entry.fileziplen);
    }
    out << std::setw(12) << total << std::setw(12) << compressed << std::setw(8) << ""
        << "  " << std::max(0, reader.Count() - 1) << " files\n";
}

}  // namespace

void ListPackage(const PackageReader& reader, std::ostream& out) {
    ListConfiguration(reader, out);
    ListEntries(reader, out);
}

}  // namespace vepack
