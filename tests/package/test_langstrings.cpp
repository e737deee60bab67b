#include "base/LangStrings.h"

#include "base/ProductConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct UsedRow {
    unsigned short id;
    const wchar_t* texts[3];
};

// The texts the installer shows or logs, in Simplified Chinese, Traditional
// Chinese and English.
const UsedRow kUsedRows[] = {
    {30, {L"停止服务", L"停止服務", L"Out of Service"}},
    {31, {L"启动服务", L"啟動服務", L"Start service"}},
    {44, {L"立即安装", L"立即安裝", L"Immediate installation"}},
    {45, {L"自定义安装", L"自行定義安裝", L"custom installation"}},
    {46, {L"安装完成", L"安裝完成", L"installation is complete"}},
    {47, {L"安装失败", L"安裝失敗", L"Installation failure"}},
    {48, {L"当前磁盘总容量", L"當前磁碟總容量", L"Current disk total capacity"}},
    {49, {L"可用空间", L"可用空間", L"Available space"}},
    {50, {L"选择安装目录", L"選擇安裝目錄", L"Select the installation directory"}},
    {58, {L"卸载", L"移除", L"uninstall"}},
    {59, {L"路径创建失败", L"路徑新建失敗", L"Path creation failure"}},
    {60, {L"文件打开失败", L"檔案開啟失敗", L"File open failure"}},
    {61, {L"文件读取失败", L"檔案讀取失敗", L"File read failure"}},
    {62, {L"文件解压失败", L"檔案解壓失敗", L"Failure of file decompression"}},
    {64, {L"删除服务：", L"刪除服務", L"Delete service:"}},
    {65, {L"注册服务", L"註冊服務", L"Registration services"}},
    {76, {L"获取默认打印机", L"獲取預設印表機", L"Get the default printer"}},
    {77, {L"设置默认打印机", L"設定預設印表機", L"set default printer"}},
    {78, {L"失败", L"失敗", L"fail"}},
    {79, {L"成功", L"成功", L"Success"}},
    {80, {L"安装程序", L"安裝程式", L"Erection sequence"}},
    {81, {L"一键安装", L"一键安装", L"One key installation"}},
    {82, {L"安装路径", L"安裝路徑", L"Installation path"}},
    {84, {L"运行程序", L"運行程式", L"Running program"}},
};

TEST(LangStrings, UsedRowsInEveryLanguage) {
    for (const UsedRow& row : kUsedRows) {
        for (unsigned short language = 0; language < 3; ++language) {
            EXPECT_EQ(std::wstring(GetLangString(language, row.id)), row.texts[language])
                << "id " << row.id << " language " << language;
        }
    }
}

// The installer's own log lines exist in every language, each its own text.
TEST(LangStrings, OwnLogLinesInEveryLanguage) {
    for (unsigned short id = kIdsFileWriteFailed; id < kIdsAfterLast; ++id) {
        for (unsigned short language = 0; language < 3; ++language)
            EXPECT_NE(GetLangString(language, id)[0], L'\0') << "id " << id << " language " << language;
        EXPECT_NE(std::wstring(GetLangString(kLanguageEnglish, id)), GetLangString(kLanguageEnglish, id + 1));
    }
}

TEST(LangStrings, IdsWithoutRowGiveTheEmptyText) {
    // The table ends before kIdsAfterLast.
    const unsigned short ids[] = {0, 99, 103, kIdsAfterLast, kIdsAfterLast + 1, 0xFFFF};
    for (unsigned short id : ids) {
        for (unsigned short language = 0; language < 3; ++language) {
            const wchar_t* text = GetLangString(language, id);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text[0], L'\0') << "id " << id << " language " << language;
        }
    }
}

TEST(LangStrings, EveryOtherIdUpTo104HasAnEnglishText) {
    int rows = 0;
    for (unsigned short id = 1; id <= 104; ++id) {
        if (id == 99 || id == 103) continue;
        EXPECT_NE(GetLangString(2, id)[0], L'\0') << id;
        ++rows;
    }
    EXPECT_EQ(rows, 102);
}

TEST(LangStrings, TraditionalChineseQuirks) {
    // Id 81 keeps the Simplified Chinese text; id 64 has no colon.
    EXPECT_EQ(std::wstring(GetLangString(1, 81)), L"\u4E00\u952E\u5B89\u88C5");
    EXPECT_EQ(std::wstring(GetLangString(1, 64)), L"\u522A\u9664\u670D\u52D9");
    EXPECT_EQ(std::wstring(GetLangString(0, 64)), L"\u5220\u9664\u670D\u52A1\uFF1A");
}

TEST(LangStrings, UnknownLanguageGivesTheEmptyText) {
    for (unsigned short language : {3, 4, 0xFFFF}) {
        const wchar_t* text = GetLangString(language, kIdsInstallNow);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text[0], L'\0') << language;
    }
}

}  // namespace
