#include "ui/BrowseFolder.h"

#include <shlobj.h>

namespace {

const int kOffsetX = 200;
const int kOffsetY = 50;
const int kEdgeGap = 20;

void ShowSelectedPath(HWND browser, LPARAM item) {
    wchar_t path[MAX_PATH] = {};
    ::SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(item), path);
    ::SendMessageW(browser, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
}

void KeepBesideOwner(HWND browser) {
    RECT own = {}, owner = {};
    ::GetWindowRect(browser, &own);
    // The browser is a top-level window owned by the dialog, not its child:
    // it has no parent.
    ::GetWindowRect(::GetWindow(browser, GW_OWNER), &owner);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(browser, MONITOR_DEFAULTTONEAREST), &monitor);
    const POINT at = PlaceBrowserWindow(own, owner, monitor.rcWork);
    ::MoveWindow(browser, at.x, at.y, own.right - own.left, own.bottom - own.top, TRUE);
}

int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM param, LPARAM data) {
    switch (message) {
    case BFFM_INITIALIZED:
        ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, data);
        ::SendMessageW(browser, BFFM_SETSTATUSTEXTW, 0, data);
        break;
    case BFFM_SELCHANGED:
        ShowSelectedPath(browser, param);
        KeepBesideOwner(browser);
        break;
    }
    return 0;
}

}  // namespace

POINT PlaceBrowserWindow(const RECT& browser, const RECT& owner, const RECT& workArea) {
    const int width = browser.right - browser.left;
    const int height = browser.bottom - browser.top;
    POINT at = {owner.left + kOffsetX, owner.top + kOffsetY};
    if (at.x + width > workArea.right) at.x = workArea.right - width - kEdgeGap;
    if (at.y + height > workArea.bottom) at.y = workArea.bottom - height - kEdgeGap;
    return at;
}

bool BrowseForFolder(HWND owner, const wchar_t* title, const wchar_t (&start)[kBrowseStartUnits],
                     wchar_t (&folder)[MAX_PATH]) {
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(start);
    PIDLIST_ABSOLUTE item = ::SHBrowseForFolderW(&info);
    if (!item) return false;
    const bool isPath = ::SHGetPathFromIDListW(item, folder) != FALSE;
    ::CoTaskMemFree(item);
    return isPath;
}
