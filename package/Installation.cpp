#include "package/Installation.h"

#include "base/VEInstallLog.h"
#include "package/InstallSequence.h"
#include "package/PackageExtraction.h"

namespace {

const int kTaskInstall = 1;
const DWORD kModulePathUnits = 2048;

bool IsNonDirectory(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

Installation::Installation() : m_pSink(nullptr) {}

Installation::~Installation() {
    m_fileLog.Close();
}

int Installation::SetInstallDir(const char* path) {
    if (!path) return 1;
    m_strInstallDir = VEStringW(path);
    if (m_strInstallDir.IsEmpty() || m_strInstallDir.GetAt(m_strInstallDir.GetLength() - 1) != L'\\')
        m_strInstallDir += L'\\';
    if (!IsNonDirectory(m_strInstallDir)) CreateDirectoryPath(m_strInstallDir);
    OpenInstallLog(m_fileLog, m_strInstallDir);
    return 0;
}

void Installation::WriteLog(const VEStringW& message) {
    WriteInstallLogLine(m_fileLog, message);
}

void Installation::SetPackagePath(const wchar_t* path) {
    m_strPackagePath = path;
}

VEStringW Installation::GetPackagePath() const {
    if (!m_strPackagePath.IsEmpty()) return m_strPackagePath;
    wchar_t path[kModulePathUnits] = {};
    GetModuleFileNameW(nullptr, path, kModulePathUnits);
    path[kModulePathUnits - 1] = 0;
    return VEStringW(path);
}

void Installation::Report(int code, void* payload) {
    if (m_pSink) m_pSink->OnInstallMsg(code, payload);
}

unsigned Installation::Run(_THREADPARAM* param) {
    if (param && param->nTask == kTaskInstall) Install(param);
    return 0;
}

int Installation::Install(_THREADPARAM* param) {
    try {
        int extracted;
        {
            PackageExtraction extraction(*this, param);
            extracted = extraction.Run();
        }
        if (extracted != 0) return extracted;
        return RunInstallSequence(*this);
    } catch (...) {
        // The report itself may fail the same way (allocation); the worker
        // must end quietly then rather than take the process down.
        try {
            Report(kReportException, nullptr);
        } catch (...) {
        }
        return kReportException;
    }
}
