#pragma once
// The installation as the setup dialog drives it: owns the worker, the report
// queue and its drain. It starts the installation for a chosen directory,
// receives the worker's reports (on the worker's thread), takes them from the
// queue on each progress tick (on the dialog's thread) and tells its view what
// changed. The dialog shows; this decides.
#include "base/VEString.h"
#include "install/Installation.h"
#include "package/InstallSink.h"
#include "package/ProgressDrain.h"
#include "package/ProgressDrainOwner.h"
#include "package/ProgressQueue.h"

class InstallController : public IInstallSink, private IProgressDrainOwner {
public:
    enum Phase { kReady, kInstalling, kFinished, kFailed };

    // `view` is told about totals, percent changes and the final transitions,
    // always on the dialog's thread, from Tick.
    explicit InstallController(IProgressDrainOwner& view);
    ~InstallController();
    InstallController(const InstallController&) = delete;
    InstallController& operator=(const InstallController&) = delete;

    // Dialog's thread: notes an earlier installation in `dir`, hands `dir`
    // over in the ANSI code page (which creates it and opens the install
    // log), removes an earlier installation's companion service (blocking)
    // and starts the worker. False when the worker could not be started: no
    // report will ever come, and the phase is failed.
    bool Start(const VEStringW& dir);

    // One tick of the progress timer: handles every report queued now.
    void Tick();

    // Waits until the worker has ended, so that the controller may go.
    bool WaitForWorker(DWORD timeoutMs);

    // Worker's thread: queues the report for the next tick.
    int OnInstallMsg(int code, void* payload) override;

    Phase GetPhase() const { return m_phase; }
    int GetPercent() const { return m_drain.GetPercent(); }
    unsigned long long GetTotalBytes() const { return m_drain.m_ullAllsrclen; }
    unsigned long long GetExtractedBytes() const { return m_drain.m_ullCalcsrclen; }

private:
    void NoteExistingInstallation(const VEStringW& dir);

    void OnTotals() override;
    void OnPercentChanged(int percent) override;
    void OnFinished() override;
    void OnFailed(int code, const VEStringW& text) override;
    void OnCloseReallowed() override;

    IProgressDrainOwner& m_view;
    Installation m_installation;
    ProgressQueue m_listMsgInfo;
    ProgressDrain m_drain;
    Phase m_phase;
};
