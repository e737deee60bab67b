#include "tests/actions/TestActionContext.h"

#include "base/CreateDirectoryPath.h"
#include "base/FilePath.h"
#include "base/VEInstallLog.h"

TestActionContext::~TestActionContext() {
    m_log.Close();
}

void TestActionContext::OpenInstallDir(const std::wstring& dir) {
    installDir = dir.c_str();
    if (!EndsWithBackslash(installDir)) installDir += L'\\';
    CreateDirectoryPath(installDir);
    OpenInstallLog(m_log, installDir);
}

void TestActionContext::Close() {
    m_log.Close();
}

void TestActionContext::WriteLog(const VEStringW& message) {
    WriteInstallLogLine(m_log, message);
}
