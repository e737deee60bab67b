#include "tools/PackageVerifier.h"

#include "tools/IndexNameCheck.h"

namespace vepack {

VerifyResult VerifyPackage(const PackageReader& reader, const WarningSink& warn, const WarningSink& error) {
    if (!reader.HasEndMarker() && warn) warn("warning: the end marker is not \"AABBCCDD\"");
    RefuseBadIndexNames(reader, error);
    VerifyResult result;
    for (std::int32_t number = 1; number < reader.Count(); ++number) {
        const RecordSummary summary = reader.ReadRecord(number, nullptr);
        if (summary.payloadBytes != std::uint64_t(reader.Entry(number).fileziplen) && warn) {
            warn("warning: " + reader.Describe(number) + ": fileziplen " +
                 std::to_string(reader.Entry(number).fileziplen) + " differs from the payload sum " +
                 std::to_string(summary.payloadBytes));
        }
        ++result.files;
        result.sourceBytes += summary.sourceBytes;
    }
    return result;
}

}  // namespace vepack
