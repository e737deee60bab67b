#include "app/SetupApp.h"

#include <ole2.h>

#include "app/InterfaceLanguage.h"
#include "app/RunningInstance.h"
#include "app/Startup.h"
#include "framework/CGdiplusSession.h"
#include "ui/HeldCaptions.h"
#include "ui/SetupDlg.h"
#include "ui/SharedInstance.h"
#include "ui/SlidePictures.h"

CSetupApp theApp;

bool CSetupApp::InitInstance() {
    CWinApp::InitInstance();
    // One running copy per installer file: the flag lives in a section that
    // every process of this file shares. Taken atomically, so that two copies
    // started at the same moment cannot both go on.
    if (::InterlockedCompareExchange(&g_sharedInstance.nRunning, 1, 0) != 0) {
        ActivateRunningInstance();
        return false;
    }
    // GDI+ starts on the slides' thread; the dialog waits for it before it
    // first uses GDI+.
    CGdiplusSession gdiplus;
    StartDecodingSlides(&gdiplus);
    LoadProductConfig();
    SelectInterfaceLanguage();
    LoadHeldCaptions();
    // The folder browser's current style needs OLE on the dialog's thread.
    const HRESULT ole = ::OleInitialize(nullptr);
    RunSetupDialog();
    if (SUCCEEDED(ole)) ::OleUninitialize();
    ReleaseSlides();
    gdiplus.Shutdown();
    return false;
}

void CSetupApp::RunSetupDialog() {
    CSetupDlg* dialog = new CSetupDlg;
    m_pMainWnd = dialog;
    dialog->DoModal();
    // The dialog owns the installation: it goes only after the worker ended.
    dialog->WaitForWorker(INFINITE);
    m_pMainWnd = nullptr;
    delete dialog;
}
