#pragma once
// The installation as the actions see it, for their tests: an install
// directory, the install log in it when opened, and the remembered printer.
#include <string>

#include "actions/ActionContext.h"
#include "base/VEFileEx.h"

class TestActionContext : public ActionContext {
public:
    TestActionContext() = default;
    ~TestActionContext();

    // What the installer does with the chosen directory: "\" appended when
    // missing, the directory created, "installlog.txt" opened in it.
    void OpenInstallDir(const std::wstring& dir);
    // Closes the install log.
    void Close();

    const VEStringW& InstallDir() const override { return installDir; }
    void WriteLog(const VEStringW& message) override;
    const VEStringW& SavedDefaultPrinter() const override { return defaultPrinter; }
    void SaveDefaultPrinter(const VEStringW& name) override { defaultPrinter = name; }

    VEStringW installDir;
    VEStringW defaultPrinter;

private:
    VEFileEx m_log;
};
