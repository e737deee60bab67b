// Installs a package made by the host package writer (vepack): the writer
// and the installer must agree on every byte of the layout.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "install/Installation.h"
#include "tests/package/InstallHarness.h"

namespace {

TEST(VepackPackage, InstallsEveryFileOfTheTree) {
    const char* work = getenv("VE_VEPACK_WORK");
    ASSERT_NE(work, nullptr);
    const std::wstring folder = UnixToWinePath(work);
    const std::wstring installer = folder + L"\\setup.exe";
    ASSERT_TRUE(IsFile(installer)) << "no installer packed: build the host tree's vepack first (VE_HOST_VEPACK)";
    const std::wstring tree = folder + L"\\tree\\";
    const std::vector<std::wstring> files = ListFiles(tree);
    ASSERT_EQ(files.size(), 5u);

    InstallHarness h;
    h.packagePath = installer;
    EXPECT_EQ(h.Run(), 0);

    for (const std::wstring& file : files) {
        SCOPED_TRACE(std::string(file.begin(), file.end()));
        ASSERT_TRUE(IsFile(h.installDir + file));
        EXPECT_TRUE(ReadBytes(h.installDir + file) == ReadBytes(tree + file));
    }
    const std::vector<RecordedReport> reports = h.sink.Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().chunkLength, kTotalsMarker);
    EXPECT_EQ(reports.back().code, kReportFinished);
    long long written = 0;
    for (size_t i = 1; i + 1 < reports.size(); ++i) written += reports[i].chunkLength;
    EXPECT_EQ(written, reports.front().fileLength);
}

}  // namespace
