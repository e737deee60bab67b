// The modal dialog: initialisation, control binding, message reflection,
// keyboard handling through PreTranslateMessage, ending, painting.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/CBrush.h"
#include "framework/CButton.h"
#include "framework/CClientDC.h"
#include "framework/CDialog.h"
#include "framework/CPaintDC.h"
#include "framework/CStatic.h"
#include "tests/framework/FrameworkTestIds.h"

namespace {

const COLORREF kStaticColour = RGB(10, 200, 30);
const COLORREF kParentColour = RGB(200, 20, 140);
const COLORREF kPaintColour = RGB(30, 60, 220);
const COLORREF kOwnerDrawnColour = RGB(250, 220, 10);
const UINT_PTR kStepTimer = 1;
const UINT_PTR kSafetyTimer = 2;
const int kTimedOut = 4242;

class ColouredStatic : public CStatic {
public:
    ColouredStatic() { m_brush.CreateSolidBrush(kStaticColour); }
    HBRUSH OnReflectedCtlColor(HDC, UINT ctlType) override {
        ++reflectedCount;
        lastType = ctlType;
        return answers ? static_cast<HBRUSH>(m_brush) : nullptr;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETTEXT) ++setTextCount;
        return CStatic::WindowProc(message, wParam, lParam);
    }
    bool answers = true;
    int reflectedCount = 0;
    UINT lastType = ~0u;
    int setTextCount = 0;
    CBrush m_brush;
};

class OwnerDrawnButton : public CButton {
public:
    bool OnReflectedDrawItem(DRAWITEMSTRUCT* item) override {
        ++drawCount;
        lastId = item->CtlID;
        ::SetBkColor(item->hDC, kOwnerDrawnColour);
        ::ExtTextOutW(item->hDC, 0, 0, ETO_OPAQUE, &item->rcItem, nullptr, 0, nullptr);
        return true;
    }
    int drawCount = 0;
    UINT lastId = 0;
};

// Runs one step per timer tick; a safety timer ends a stuck dialog.
class ScriptedDialog : public CDialog {
public:
    using Step = std::function<void(ScriptedDialog&)>;
    ScriptedDialog() : CDialog(IDD_FRAMEWORK_TEST) { m_parentBrush.CreateSolidBrush(kParentColour); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_TIMER:
            if (wParam == kSafetyTimer) EndDialog(kTimedOut);
            if (wParam == kStepTimer) RunNextStep();
            return 0;
        case WM_CTLCOLORSTATIC:
            parentCtlColorFrom.push_back(reinterpret_cast<HWND>(lParam));
            return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_parentBrush));
        case WM_DRAWITEM:
            ++parentDrawItemCount;
            break;
        case WM_PAINT: {
            CPaintDC dc(this);
            paintHadContext = dc.GetSafeHdc() != nullptr && !::IsRectEmpty(&dc.m_ps.rcPaint);
            RECT client;
            GetClientRect(&client);
            dc.FillSolidRect(client, kPaintColour);
            ++paintCount;
            return 0;
        }
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    bool PreTranslateMessage(MSG* msg) override {
        if (blockAltF4 && msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4) {
            ++swallowedAltF4;
            return true;
        }
        return CDialog::PreTranslateMessage(msg);
    }

    std::vector<Step> steps;
    bool blockAltF4 = false;
    int initCount = 0;
    int exchangeCount = 0;
    int cancelCount = 0;
    int swallowedAltF4 = 0;
    int paintCount = 0;
    bool paintHadContext = false;
    int parentDrawItemCount = 0;
    std::vector<HWND> parentCtlColorFrom;
    ColouredStatic boundStatic;
    OwnerDrawnButton ownerDrawn;
    CBrush m_parentBrush;

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CDialog::OnInitDialog();
        ++initCount;
        SetTimer(kStepTimer, 30);
        SetTimer(kSafetyTimer, 10000);
        return result;
    }
    void DoDataExchange() override {
        ++exchangeCount;
        BindControl(IDC_BOUND_STATIC, boundStatic);
        BindControl(IDC_OWNER_DRAWN, ownerDrawn);
    }
    void OnCancel() override {
        ++cancelCount;
        CDialog::OnCancel();
    }

private:
    void RunNextStep() {
        if (m_nextStep < steps.size()) steps[m_nextStep++](*this);
    }
    size_t m_nextStep = 0;
};

void PostKey(HWND hWnd, UINT message, WPARAM key, LPARAM flags) {
    ::PostMessageW(hWnd, message, key, flags | 1);
}

COLORREF ClientPixel(HWND hWnd, int x, int y) {
    CClientDC dc(hWnd);
    return dc.GetPixel(x, y);
}

void Repaint(HWND hWnd) {
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

TEST(Dialog, InitialisesBindsControlsAndEndsThroughOnOK) {
    ScriptedDialog dialog;
    int setTextsSeen = -1;
    VEStringW textAfterSet;
    dialog.steps = {
        [&](ScriptedDialog& d) {
            ::SetWindowTextW(d.boundStatic, L"changed");
            setTextsSeen = d.boundStatic.setTextCount;
            textAfterSet = d.boundStatic.GetWindowText();
        },
        [](ScriptedDialog& d) { ::PostMessageW(d.GetDlgItem(IDOK), BM_CLICK, 0, 0); },
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.initCount, 1);
    EXPECT_EQ(setTextsSeen, 1);
    EXPECT_TRUE(textAfterSet == L"changed");
    // OnOK exchanges data once more before it ends the dialog.
    EXPECT_EQ(dialog.exchangeCount, 2);
    EXPECT_EQ(dialog.cancelCount, 0);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.boundStatic.GetSafeHwnd(), nullptr);
}

TEST(Dialog, MissingTemplateGivesMinusOne) {
    CDialog dialog(31999);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST(Dialog, EscapeEndsWithCancelThroughTheDialogKeyboardHandling) {
    ScriptedDialog dialog;
    dialog.steps = {[](ScriptedDialog& d) { PostKey(d, WM_KEYDOWN, VK_ESCAPE, 0); }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.cancelCount, 1);
}

TEST(Dialog, DerivedPreTranslateMessageDecidesOnAltF4) {
    struct Case {
        bool block;
        INT_PTR result;
        int swallowed;
        int cancels;
    };
    const Case cases[] = {
        {false, IDCANCEL, 0, 1},
        {true, IDOK, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block ? "blocked" : "allowed");
        ScriptedDialog dialog;
        dialog.blockAltF4 = c.block;
        dialog.steps = {
            [](ScriptedDialog& d) { PostKey(d, WM_SYSKEYDOWN, VK_F4, KF_ALTDOWN << 16); },
            [](ScriptedDialog&) {},
            [](ScriptedDialog& d) { ::PostMessageW(d.GetDlgItem(IDOK), BM_CLICK, 0, 0); },
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.swallowedAltF4, c.swallowed);
        EXPECT_EQ(dialog.cancelCount, c.cancels);
    }
}

TEST(Dialog, CtlColorIsReflectedToTheBoundControlFirst) {
    struct Case {
        const char* name;
        int control;
        bool controlAnswers;
        COLORREF expected;
        bool parentAsked;
    };
    const Case cases[] = {
        {"bound control answers", IDC_BOUND_STATIC, true, kStaticColour, false},
        {"bound control declines", IDC_BOUND_STATIC, false, kParentColour, true},
        {"control not bound", IDC_PLAIN_STATIC, true, kParentColour, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialog dialog;
        dialog.boundStatic.answers = c.controlAnswers;
        COLORREF painted = CLR_INVALID;
        bool parentAsked = false;
        LRESULT answer = 0;
        HBRUSH expectedBrush = nullptr;
        dialog.steps = {[&](ScriptedDialog& d) {
            HWND control = d.GetDlgItem(c.control);
            d.parentCtlColorFrom.clear();
            Repaint(control);
            RECT rect;
            ::GetClientRect(control, &rect);
            painted = ClientPixel(control, rect.right - 1, rect.bottom - 1);
            for (HWND from : d.parentCtlColorFrom) parentAsked = parentAsked || from == control;

            CClientDC dc(control);
            answer = d.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                    reinterpret_cast<LPARAM>(control));
            expectedBrush = c.expected == kStaticColour ? static_cast<HBRUSH>(d.boundStatic.m_brush)
                                                        : static_cast<HBRUSH>(d.m_parentBrush);
            d.EndDialog(IDOK);
        }};
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(painted, c.expected);
        EXPECT_EQ(parentAsked, c.parentAsked);
        EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), expectedBrush);
        if (c.control == IDC_BOUND_STATIC) {
            EXPECT_GT(dialog.boundStatic.reflectedCount, 0);
            EXPECT_EQ(dialog.boundStatic.lastType, static_cast<UINT>(CTLCOLOR_STATIC));
        }
    }
}

TEST(Dialog, DrawItemIsReflectedToTheOwnerDrawnControl) {
    ScriptedDialog dialog;
    COLORREF painted = CLR_INVALID;
    dialog.steps = {[&](ScriptedDialog& d) {
        HWND button = d.GetDlgItem(IDC_OWNER_DRAWN);
        Repaint(button);
        painted = ClientPixel(button, 2, 2);
        d.EndDialog(IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_GT(dialog.ownerDrawn.drawCount, 0);
    EXPECT_EQ(dialog.ownerDrawn.lastId, static_cast<UINT>(IDC_OWNER_DRAWN));
    EXPECT_EQ(dialog.parentDrawItemCount, 0);
    EXPECT_EQ(painted, kOwnerDrawnColour);
}

TEST(Dialog, PaintContextPaintsAndValidates) {
    ScriptedDialog dialog;
    COLORREF painted = CLR_INVALID;
    BOOL stillInvalid = TRUE;
    dialog.steps = {[&](ScriptedDialog& d) {
        d.paintCount = 0;
        d.Invalidate();
        d.UpdateWindow();
        stillInvalid = ::GetUpdateRect(d, nullptr, FALSE);
        painted = ClientPixel(d, 1, 1);
        d.EndDialog(IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_GT(dialog.paintCount, 0);
    EXPECT_TRUE(dialog.paintHadContext);
    EXPECT_FALSE(stillInvalid);
    EXPECT_EQ(painted, kPaintColour);
}

TEST(Dialog, EndDialogDuringInitialisationEndsWithoutAModalLoop) {
    class EndsAtOnce : public CDialog {
    public:
        EndsAtOnce() : CDialog(IDD_FRAMEWORK_TEST) {}

    protected:
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            EndDialog(7);
            return TRUE;
        }
    };
    EndsAtOnce dialog;
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}
