#include "install/InstallController.h"

#include <wchar.h>

#include "actions/InstalledProductName.h"
#include "base/FilePath.h"
#include "base/ProductConfig.h"
#include "install/InstallStart.h"

InstallController::InstallController(IProgressDrainOwner& view)
    : m_view(view), m_drain(*this), m_phase(kReady) {}

// The worker reports into the queue: it must have ended before either goes.
InstallController::~InstallController() {
    m_installation.WaitForAllThreads(INFINITE);
}

bool InstallController::Start(const VEStringW& dir) {
    NoteExistingInstallation(dir);
    const VEStringA ansiDir(dir.c_str());
    m_phase = kInstalling;
    const bool started = BeginInstallation(m_installation, this, ansiDir);
    if (!started) m_phase = kFailed;
    return started;
}

void InstallController::NoteExistingInstallation(const VEStringW& dir) {
    if (!IsExistingFile(JoinPath(dir, L"vemeet.exe"))) return;
    g_bExistingInstall = true;
    const VEStringW name = ReadInstalledProductName(dir);
    if (name.IsEmpty()) return;
    wcsncpy(g_szExistingProductName, name, kConfigFieldChars - 1);
    g_szExistingProductName[kConfigFieldChars - 1] = 0;
}

void InstallController::Tick() {
    m_drain.Tick(m_listMsgInfo);
}

bool InstallController::WaitForWorker(DWORD timeoutMs) {
    return m_installation.WaitForAllThreads(timeoutMs);
}

int InstallController::OnInstallMsg(int code, void* payload) {
    return m_listMsgInfo.Post(code, payload);
}

void InstallController::OnTotals() {
    m_view.OnTotals();
}

void InstallController::OnPercentChanged(int percent) {
    m_view.OnPercentChanged(percent);
}

void InstallController::OnFinished() {
    m_phase = kFinished;
    m_view.OnFinished();
}

void InstallController::OnFailed(int code, const VEStringW& text) {
    m_phase = kFailed;
    m_view.OnFailed(code, text);
}

void InstallController::OnCloseReallowed() {
    m_view.OnCloseReallowed();
}
