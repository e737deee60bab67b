#include "install/Installation.h"

#include "base/CreateDirectoryPath.h"
#include "base/FilePath.h"
#include "base/VEInstallLog.h"
#include "install/InstallSequence.h"
#include "package/PackageExtraction.h"

namespace {

const int kTaskInstall = 1;
const DWORD kModulePathUnits = 2048;

}  // namespace

Installation::Installation() : Installation(&RunInstallSequence) {}

Installation::Installation(InstallSequenceFn sequence) : m_pSink(nullptr), m_pSequence(sequence) {}

Installation::~Installation() {
    m_fileLog.Close();
}

int Installation::SetInstallDir(const char* path) {
    if (!path) return 1;
    m_strInstallDir = VEStringW(path);
    if (!EndsWithBackslash(m_strInstallDir)) m_strInstallDir += L'\\';
    if (!IsExistingFile(m_strInstallDir)) CreateDirectoryPath(m_strInstallDir);
    OpenInstallLog(m_fileLog, m_strInstallDir);
    return 0;
}

void Installation::WriteLog(const VEStringW& message) {
    WriteInstallLogLine(m_fileLog, message);
}

void Installation::WriteLogRaw(const char* text) {
    WriteInstallLogRaw(m_fileLog, text);
}

void Installation::SetPackagePath(const wchar_t* path) {
    m_strPackagePath = path;
}

VEStringW Installation::PackagePath() const {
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
        return m_pSequence ? m_pSequence(*this) : 0;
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
