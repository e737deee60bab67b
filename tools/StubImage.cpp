#include "tools/StubImage.h"

#include "VeVersion.h"
#include "tools/PackageEnd.h"
#include "tools/PeImage.h"

namespace vepack {

namespace {

bool HasMarker(const std::map<std::string, std::string>& strings) {
    const auto marker = strings.find(VE_STUB_MARKER_KEY);
    return marker != strings.end() && marker->second == VE_STUB_MARKER_VALUE;
}

std::string ProductVersion(const std::map<std::string, std::string>& strings) {
    const auto version = strings.find("ProductVersion");
    return version == strings.end() ? std::string() : version->second;
}

}  // namespace

StubInspection InspectStub(const ByteSource& file) {
    StubInspection inspection;
    const auto headers = ReadPeHeaders(file);
    if (!headers) return inspection;
    inspection.imageEnd = headers->imageEnd;
    const auto strings = ReadVersionStrings(file, *headers);
    if (!HasMarker(strings)) {
        inspection.kind = StubKind::kForeign;
        return inspection;
    }
    inspection.version = ProductVersion(strings);
    const SecurityDirectory security = FindSecurityDirectory(file);
    const std::uint64_t end = PackageEndFor(file.Size(), security);
    inspection.signedStub = end < file.Size();
    if (end < headers->imageEnd) {
        inspection.kind = StubKind::kTruncated;
    } else if (end > headers->imageEnd) {
        inspection.kind = StubKind::kCarriesPackage;
    } else {
        inspection.kind = StubKind::kBare;
    }
    return inspection;
}

std::string StubProblem(const std::string& name, const StubInspection& inspection) {
    switch (inspection.kind) {
    case StubKind::kBare:
        return {};
    case StubKind::kNotPe:
        return name + ": the stub is not a PE file (\"MZ\", e_lfanew and \"PE\\0\\0\" expected)";
    case StubKind::kForeign:
        return name + ": not an installer stub of this project (its version resource has no " VE_STUB_MARKER_KEY
                      " marker); use the setupstub.exe built with vepack";
    case StubKind::kTruncated:
        return name + ": the stub is cut short: " + std::to_string(inspection.imageEnd) +
               " bytes expected from its sections";
    case StubKind::kCarriesPackage:
        return name + ": the stub already carries data after its image (" + std::to_string(inspection.imageEnd) +
               " bytes): an installer, not a bare stub";
    }
    return name + ": not a stub";
}

std::string StubVersion(const ByteSource& installer) {
    const auto headers = ReadPeHeaders(installer);
    if (!headers) return {};
    const auto strings = ReadVersionStrings(installer, *headers);
    return HasMarker(strings) ? ProductVersion(strings) : std::string();
}

}  // namespace vepack
