// The setup dialog's template as compiled into the executable.
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "tests/resources/DialogTemplateReader.h"
#include "tests/resources/ModuleResource.h"

namespace {

const WORD kButton = 0x80;
const WORD kEdit = 0x81;
const WORD kStatic = 0x82;

struct ExpectedControl {
    DWORD id;
    WORD classAtom;
    const wchar_t* text;
    DWORD style;
    short x, y, cx, cy;
};

// In tab (and z) order.
const ExpectedControl kControls[] = {
    {IDOK, kButton, L"确定",
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CENTER | BS_DEFPUSHBUTTON, 99, 167, 129, 21},
    {IDCANCEL, kButton, L"取消", WS_CHILD | WS_TABSTOP, 297, 72, 50, 14},
    {IDC_CUSTOM, kButton, L"自定义安装", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 297, 149, 50, 15},
    {IDC_PATH_EDIT, kEdit, L"",
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 38, 206, 241, 14},
    {IDC_BROWSE, kButton, L"选择安装目录...", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 284, 204, 63, 16},
    {IDC_PATH_LABEL, kStatic, L"安装路径", WS_CHILD | WS_VISIBLE | WS_GROUP | 0x4C, 6, 208, 28, 12},
    {IDC_PROGRESS, kStatic, L"", WS_CHILD | WS_VISIBLE | WS_GROUP, 30, 125, 215, 8},
    {IDC_DISK_INFO, kStatic, L"", WS_CHILD | WS_VISIBLE | WS_GROUP, 39, 224, 163, 10},
    {IDC_LAUNCH, kButton, L"立即体验", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 177, 129, 129, 21},
};

class SetupDialogTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleResource res = FindModuleResource(RT_DIALOG, IDD_SETUP_DIALOG);
        ASSERT_TRUE(res.Found());
        ASSERT_TRUE(ReadDialogTemplateEx(res.data, res.size, m_dialog));
    }

    DialogTemplateInfo m_dialog;
};

TEST_F(SetupDialogTemplate, IsFramelessPopupWithoutCaption) {
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS),
              m_dialog.style);
    EXPECT_EQ(static_cast<DWORD>(WS_EX_APPWINDOW), m_dialog.exStyle);
    EXPECT_EQ(L"", m_dialog.title);
    EXPECT_EQ(0, m_dialog.menu.ordinal);
    EXPECT_EQ(L"", m_dialog.menu.name);
    EXPECT_EQ(0, m_dialog.windowClass.ordinal);
    EXPECT_EQ(L"", m_dialog.windowClass.name);
}

TEST_F(SetupDialogTemplate, Measures355By248InShellFontOf9Points) {
    EXPECT_EQ(355, m_dialog.cx);
    EXPECT_EQ(248, m_dialog.cy);
    EXPECT_EQ(9, m_dialog.pointSize);
    EXPECT_EQ(L"MS Shell Dlg", m_dialog.typeface);
}

TEST_F(SetupDialogTemplate, HoldsTheNineControlsInOrder) {
    const size_t expected = sizeof(kControls) / sizeof(kControls[0]);
    ASSERT_EQ(expected, m_dialog.items.size());
    for (size_t i = 0; i < expected; ++i) {
        const ExpectedControl& want = kControls[i];
        const DialogItemInfo& item = m_dialog.items[i];
        SCOPED_TRACE(testing::Message() << "control " << i << ", id " << want.id);
        EXPECT_EQ(want.id, item.id);
        EXPECT_EQ(want.classAtom, item.windowClass.ordinal);
        EXPECT_EQ(0, item.text.ordinal);
        EXPECT_EQ(std::wstring(want.text), item.text.name);
        EXPECT_EQ(want.style, item.style);
        EXPECT_EQ(0u, item.exStyle);
        EXPECT_EQ(want.x, item.x);
        EXPECT_EQ(want.y, item.y);
        EXPECT_EQ(want.cx, item.cx);
        EXPECT_EQ(want.cy, item.cy);
        EXPECT_EQ(0, item.extraBytes);
    }
}

TEST(DialogTemplateReader, RejectsATemplateCutShort) {
    ModuleResource res = FindModuleResource(RT_DIALOG, IDD_SETUP_DIALOG);
    ASSERT_TRUE(res.Found());
    DialogTemplateInfo info;
    // anywhere inside the header or the controls
    const size_t cuts[] = {0, 3, 20, res.size / 2, res.size - 2};
    for (size_t cut : cuts)
        EXPECT_FALSE(ReadDialogTemplateEx(res.data, cut, info)) << "cut at " << cut;
}

}  // namespace
