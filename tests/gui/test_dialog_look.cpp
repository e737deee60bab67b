// The setup dialog as a user sees it, probed on the screen while the real
// installer runs: slide, dots and their change, title, the install button's
// face and hover shade, the edit's border, the white lower part, and the
// drop shadow following the window through minimise, restore and moves.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/CGdiplusSession.h"
#include "framework/GdiplusHeaders.h"
#include "resources/resource.h"
#include "tests/gui/InstallerRun.h"
#include "tests/gui/WindowScreenshot.h"

namespace {

const COLORREF kPaleDot = RGB(213, 228, 230);
const COLORREF kBlueDot = RGB(108, 160, 230);
const COLORREF kInstallFace = RGB(19, 121, 184);
const COLORREF kInstallHover = RGB(113, 174, 212);
const COLORREF kFieldBorder = RGB(176, 196, 223);
const COLORREF kWhite = RGB(255, 255, 255);
const int kShadowSize = 4;
const DWORD kSlideChangeMs = 4500;

std::string ColorText(COLORREF color) {
    return "RGB(" + std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
           std::to_string(GetBValue(color)) + ")";
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::wstring WinePath(const std::string& unixPath) {
    std::wstring path = L"Z:";
    for (char c : unixPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A slide of the artwork (a JPEG file), decoded by GDI+ as the installer
// decodes its copy, to compare the screen with.
class Artwork {
public:
    explicit Artwork(const wchar_t* name) {
        m_gdiplus.Startup();
        const std::wstring path = WinePath(GUI_ART_DIR) + L"\\" + name;
        if (Gdiplus::DllExports::GdipCreateBitmapFromFile(path.c_str(), &m_picture) != Gdiplus::Ok)
            m_picture = nullptr;
    }
    ~Artwork() {
        if (m_picture) Gdiplus::DllExports::GdipDisposeImage(m_picture);
    }
    Artwork(const Artwork&) = delete;
    Artwork& operator=(const Artwork&) = delete;
    bool Loaded() const { return m_picture != nullptr; }
    COLORREF At(int x, int y) const {
        Gdiplus::ARGB argb = 0;
        Gdiplus::DllExports::GdipBitmapGetPixel(m_picture, x, y, &argb);
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }

private:
    CGdiplusSession m_gdiplus;
    Gdiplus::GpBitmap* m_picture = nullptr;
};

struct ShadowSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchShadow(HWND window, LPARAM param) {
    ShadowSearch* search = reinterpret_cast<ShadowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (pid != search->pid || wcscmp(className, L"UPWnd") != 0) return TRUE;
    search->found = window;
    return FALSE;
}

// Polls `condition` until it holds or `timeoutMs` passed.
template <typename Condition>
bool WaitFor(Condition condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

class DialogLook : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring installer = WinePath(GUI_INSTALLER_DIR) + L"\\setup_launch.exe";
        if (!FileExists(installer)) GTEST_SKIP() << "no GUI installers: build the host tree's vepack first";
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vemeet.exe");
        SetCursorPos(1279, 1023);
        ASSERT_TRUE(m_run.Start(installer));
        ASSERT_NE(nullptr, m_run.WaitForDialog()) << "no setup dialog";
        m_dialog = m_run.Dialog();
        // Let the first paints reach the screen.
        Sleep(500);
    }

    COLORREF Pixel(int x, int y) const {
        POINT point = {x, y};
        ClientToScreen(m_dialog, &point);
        HDC screen = GetDC(nullptr);
        const COLORREF color = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        return color;
    }

    bool PixelBecomes(int x, int y, COLORREF color, DWORD timeoutMs = 3000) const {
        return WaitFor([&] { return Pixel(x, y) == color; }, timeoutMs);
    }

    // Points of the slide away from the title, the dots and the drawn buttons.
    bool SlideShown(const Artwork& slide) const {
        const POINT probes[] = {{100, 100}, {450, 150}, {300, 200}, {40, 260}, {600, 60}};
        for (const POINT& p : probes)
            if (Pixel(p.x, p.y) != slide.At(p.x, p.y)) return false;
        return true;
    }

    POINT DotCentre(int index) const {
        const RECT client = m_run.ClientRect();
        return POINT{(client.right - 60) / 2 + 25 * index + 5, 270 - 25 + 5};
    }

    HWND Shadow() const {
        ShadowSearch search = {m_run.ProcessId(), nullptr};
        EnumWindows(&MatchShadow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    bool ShadowAroundDialog() const {
        HWND shadow = Shadow();
        if (!shadow || !IsWindowVisible(shadow)) return false;
        RECT dialog, around;
        GetWindowRect(m_dialog, &dialog);
        GetWindowRect(shadow, &around);
        InflateRect(&dialog, kShadowSize, kShadowSize);
        return EqualRect(&dialog, &around) != FALSE;
    }

    std::string ShadowState() const {
        HWND shadow = Shadow();
        if (!shadow) return "no shadow window";
        RECT dialog, around;
        GetWindowRect(m_dialog, &dialog);
        GetWindowRect(shadow, &around);
        return std::string(IsWindowVisible(shadow) ? "visible" : "hidden") + " at " + RectText(around) +
               ", dialog at " + RectText(dialog);
    }

    void MovePointerTo(POINT client) {
        ClientToScreen(m_dialog, &client);
        SetCursorPos(client.x, client.y);
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &input, sizeof(input));
    }

    InstallerRun m_run;
    HWND m_dialog = nullptr;
};

TEST_F(DialogLook, ReadyDialogShowsSlideDotsTitleButtonAndField) {
    Artwork first(L"slide1.jpg");
    Artwork second(L"slide2.jpg");
    ASSERT_TRUE(first.Loaded() && second.Loaded());
    EXPECT_TRUE(SlideShown(first) || SlideShown(second)) << "slide pixel " << ColorText(Pixel(100, 100));

    const POINT dot0 = DotCentre(0);
    const POINT dot1 = DotCentre(1);
    const COLORREF shown0 = Pixel(dot0.x, dot0.y);
    const COLORREF shown1 = Pixel(dot1.x, dot1.y);
    EXPECT_TRUE((shown0 == kPaleDot && shown1 == kBlueDot) || (shown0 == kBlueDot && shown1 == kPaleDot))
            << ColorText(shown0) << " and " << ColorText(shown1);

    // the white title: some pixels of it right of the icon
    int white = 0;
    for (int x = 30; x < 150; ++x)
        for (int y = 8; y < 24; ++y) white += Pixel(x, y) == kWhite;
    EXPECT_GT(white, 20);

    // white below the slide, left of the install button
    EXPECT_EQ(ColorText(kWhite), ColorText(Pixel(20, 280)));
    const RECT install = m_run.ChildRect(IDOK);
    EXPECT_EQ(ColorText(kInstallFace), ColorText(Pixel(install.left + 4, install.top + 5)));
    const RECT edit = m_run.ChildRect(IDC_PATH_EDIT);
    EXPECT_EQ(ColorText(kFieldBorder), ColorText(Pixel(edit.left, (edit.top + edit.bottom) / 2)));
    EXPECT_EQ(ColorText(kFieldBorder), ColorText(Pixel(edit.left + 40, edit.top)));
    EXPECT_EQ(ColorText(kFieldBorder), ColorText(Pixel(edit.left + 40, edit.bottom - 1)));
}

TEST_F(DialogLook, SlideAndDotsChangeEveryTwoSeconds) {
    Artwork first(L"slide1.jpg");
    Artwork second(L"slide2.jpg");
    ASSERT_TRUE(first.Loaded() && second.Loaded());
    const POINT dot0 = DotCentre(0);
    const POINT dot1 = DotCentre(1);
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE("change " + std::to_string(change + 1));
        const bool firstShown = Pixel(dot0.x, dot0.y) == kPaleDot;
        const POINT paleNext = firstShown ? dot1 : dot0;
        ASSERT_TRUE(PixelBecomes(paleNext.x, paleNext.y, kPaleDot, kSlideChangeMs)) << "the dots did not change";
        Sleep(100);
        const POINT blueNow = firstShown ? dot0 : dot1;
        EXPECT_EQ(ColorText(kBlueDot), ColorText(Pixel(blueNow.x, blueNow.y)));
        EXPECT_TRUE(SlideShown(firstShown ? second : first));
    }
}

TEST_F(DialogLook, InstallButtonLightensUnderThePointer) {
    const RECT install = m_run.ChildRect(IDOK);
    MovePointerTo(POINT{install.left + 10, install.top + 8});
    EXPECT_TRUE(PixelBecomes(install.left + 4, install.top + 5, kInstallHover))
            << ColorText(Pixel(install.left + 4, install.top + 5));
    MovePointerTo(POINT{20, 300});
    EXPECT_TRUE(PixelBecomes(install.left + 4, install.top + 5, kInstallFace))
            << ColorText(Pixel(install.left + 4, install.top + 5));
}

TEST_F(DialogLook, ShadowSurroundsTheDialogAndFollowsIt) {
    ASSERT_TRUE(WaitFor([&] { return ShadowAroundDialog(); }, 3000)) << ShadowState();
    CreateDirectoryW(WinePath(GUI_SCREENSHOT_DIR).c_str(), nullptr);
    EXPECT_TRUE(SaveWindowScreenshot(Shadow(), WinePath(GUI_SCREENSHOT_DIR) + L"\\shadow_en.png"));

    RECT dialog;
    GetWindowRect(m_dialog, &dialog);
    SetWindowPos(m_dialog, nullptr, dialog.left + 37, dialog.top + 23, 0, 0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitFor([&] { return ShadowAroundDialog(); }, 3000)) << "after a move: " << ShadowState();

    const RECT client = m_run.ClientRect();
    m_run.PostClick(POINT{client.right - 3 - 26 - 13, 15});  // the drawn minimise button
    ASSERT_TRUE(WaitFor([&] { return IsIconic(m_dialog) != FALSE; }, 3000)) << "not minimised";
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(Shadow()); }, 3000)) << "minimised: " << ShadowState();

    ShowWindowAsync(m_dialog, SW_RESTORE);
    ASSERT_TRUE(WaitFor([&] { return !IsIconic(m_dialog); }, 3000)) << "not restored";
    EXPECT_TRUE(WaitFor([&] { return ShadowAroundDialog(); }, 3000)) << "restored: " << ShadowState();
}

}  // namespace
