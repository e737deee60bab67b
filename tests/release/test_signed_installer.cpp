// An installer signed with Authenticode after packing (osslsigncode, a
// self-signed code-signing certificate): the signature covers the whole
// package and verifies, the host tool reads the signed file, and the real
// installer installs from it, both of its readers ending the package where
// the certificate table begins. A package altered after signing fails the
// signature check and fails in the engine with its failure report.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "base/VEFileEx.h"
#include "package/InstallSink.h"
#include "package/InstallerFile.h"
#include "tests/e2e/DialogStandIn.h"
#include "tests/package/InstallTestSupport.h"
#include "tests/release/ReleaseInstallers.h"

namespace {

struct HostCheck {
    const char* name;
    bool succeeds;
};

const HostCheck kHostChecks[] = {
    {"osslsigncode-verify-signed", true},
    {"vepack-verify-signed", true},
    {"vepack-list-signed", true},
    {"vepack-extract-signed", true},
    // the change after signing is visible to the signature check, and to
    // the package's own check values
    {"osslsigncode-verify-tampered", false},
    {"vepack-verify-tampered", false},
};

DWORD PackageEndOf(const std::wstring& path, DWORD* size) {
    VEFileEx file;
    if (!file.Open(path.c_str(), VEFileEx::kRead | VEFileEx::kOpenExisting)) return INVALID_FILE_SIZE;
    *size = file.GetSize();
    return static_cast<DWORD>(InstallerFile(file).PackageEnd());
}

void ExpectSameFiles(const std::wstring& expected, const std::wstring& actual) {
    const std::vector<std::wstring> files = ListFiles(expected);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files, ListFiles(actual));
    for (const std::wstring& file : files)
        EXPECT_TRUE(ReadBytes(expected + L"\\" + file) == ReadBytes(actual + L"\\" + file)) << ToAnsi(file);
}

class SignedInstaller : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InstallersWerePrepared())
            << "no prepared installers: build the host tree's vepack first (./test.sh does)";
        EndCrashesWithoutDialog();
        m_folder = NewTempFolder();
    }
    void TearDown() override {
        if (!m_folder.empty()) RemoveTree(m_folder);
    }

    std::wstring m_folder;
};

}  // namespace

TEST_F(SignedInstaller, HostToolsVerifyTheSignatureAndReadThePackage) {
    const std::map<std::string, int> statuses = RecordedStatuses();
    for (const HostCheck& check : kHostChecks) {
        const auto found = statuses.find(check.name);
        ASSERT_NE(statuses.end(), found) << check.name << " did not run";
        EXPECT_EQ(check.succeeds, found->second == 0) << check.name << " ended with " << found->second << ":\n"
                                                      << RecordedOutput(check.name);
    }
}

TEST_F(SignedInstaller, ThePackageEndsWhereTheCertificateTableBegins) {
    DWORD unsignedSize = 0, signedSize = 0;
    EXPECT_EQ(PackageEndOf(PreparedPath(L"setup.exe"), &unsignedSize), unsignedSize);
    const DWORD end = PackageEndOf(PreparedPath(L"signed.exe"), &signedSize);
    EXPECT_LT(end, signedSize) << "no certificate table at the end of the signed installer";
    // the package ends on an 8-byte boundary, so signing added no padding
    // between the package and the table
    EXPECT_EQ(unsignedSize, end);
    EXPECT_EQ(0u, unsignedSize % 8);
}

TEST_F(SignedInstaller, VepackExtractsEveryFileOfTheSignedInstaller) {
    ExpectSameFiles(PreparedPath(L"tree"), PreparedPath(L"extracted"));
}

TEST_F(SignedInstaller, InstallsThroughItsDialog) {
    const std::wstring dir = m_folder + L"\\signed product\\";
    ForgetEarlierInstallation();
    const DialogInstallation installation = InstallThroughDialog(PreparedPath(L"signed.exe"), dir);
    ASSERT_TRUE(installation.dialogShown);
    // start-up read the configuration text before the certificate table: the
    // proposed directory ends with the product code
    const std::wstring codeFolder = std::wstring(L"\\") + kPreparedProductCode + L"\\";
    const std::wstring& proposed = installation.proposedDirectory;
    EXPECT_TRUE(proposed.size() > codeFolder.size() &&
                proposed.compare(proposed.size() - codeFolder.size(), codeFolder.size(), codeFolder) == 0)
        << "proposed " << ToAnsi(proposed);
    EXPECT_EQ(FinishedCaption(), installation.outcome);
    EXPECT_TRUE(installation.ended);
    ExpectSameFiles(PreparedPath(L"tree\\data"), dir + L"data");
    EXPECT_TRUE(ReadBytes(PreparedPath(L"tree\\prod.ini")) == ReadBytes(dir + L"prod.ini"));
}

TEST_F(SignedInstaller, APackageAlteredAfterSigningFailsInTheEngine) {
    const std::wstring dir = m_folder + L"\\tampered\\";
    const InstallOutcome outcome = RunInstallation(PreparedPath(L"tampered.exe"), dir);
    ASSERT_TRUE(outcome.started);
    ASSERT_TRUE(outcome.ended);
    std::vector<int> codes;
    for (const RecordedReport& report : outcome.reports)
        if (report.code != kReportProgress) codes.push_back(report.code);
    // one failure report, for the first file's damaged chunk; no completion
    EXPECT_EQ(std::vector<int>{kReportDecompressFailed}, codes);
}
