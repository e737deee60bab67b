// The folder browser opens beside the window that owns it.
#include <gtest/gtest.h>
#include <ole2.h>
#include <windows.h>

#include "ui/BrowseFolder.h"

namespace {

struct BrowserWatch {
    HWND owner;
    RECT seen;
    bool found;
};

struct OwnedSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM data) {
    OwnedSearch* search = reinterpret_cast<OwnedSearch*>(data);
    if (::GetWindow(window, GW_OWNER) != search->owner || !::IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// Waits for the browser, lets it settle where its callback put it, records
// its rectangle and cancels it.
DWORD WINAPI WatchBrowser(void* data) {
    BrowserWatch* watch = static_cast<BrowserWatch*>(data);
    for (int i = 0; i < 500; ++i) {
        OwnedSearch search = {watch->owner, nullptr};
        ::EnumWindows(&FindOwned, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            ::Sleep(700);
            watch->found = ::GetWindowRect(search.found, &watch->seen) != FALSE;
            ::PostMessageW(search.found, WM_COMMAND, IDCANCEL, 0);
            return 0;
        }
        ::Sleep(20);
    }
    return 0;
}

TEST(FolderBrowser, OpensBesideItsOwnerAt200And50) {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    // Away from the screen's origin, so that a browser placed relative to no
    // window at all lands elsewhere.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 130, 90,
                                   500, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    BrowserWatch watch = {owner, {}, false};
    HANDLE watcher = ::CreateThread(nullptr, 0, &WatchBrowser, &watch, 0, nullptr);

    wchar_t start[kBrowseStartUnits] = L"C:\\windows";
    wchar_t folder[MAX_PATH] = {};
    EXPECT_FALSE(BrowseForFolder(owner, L"Select the installation directory", start, folder));
    ::WaitForSingleObject(watcher, 15000);
    ::CloseHandle(watcher);
    ASSERT_TRUE(watch.found) << "the folder browser never showed";

    RECT ownerRect = {};
    ::GetWindowRect(owner, &ownerRect);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const POINT expected = PlaceBrowserWindow(watch.seen, ownerRect, monitor.rcWork);
    EXPECT_EQ(ownerRect.left + 200, expected.x) << "the work area should leave room beside the owner";
    EXPECT_EQ(expected.x, watch.seen.left);
    EXPECT_EQ(expected.y, watch.seen.top);
    ::DestroyWindow(owner);
    ::OleUninitialize();
}

}  // namespace
