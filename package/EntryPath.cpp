#include "package/EntryPath.h"

#include <windows.h>

#include "base/FilePath.h"
#include "base/LangStrings.h"

const wchar_t kPrinterSettingsName[] = L"zq3100Printer.ini";
const wchar_t kUserDatabaseName[] = L"vemeet.db";

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide strings");

const int kWindowsDirectoryUnits = 260;

const char16_t* Units(const VEStringW& text) {
    return reinterpret_cast<const char16_t*>(text.c_str());
}

VEStringW WindowsDirectoryFile(const wchar_t* name) {
    wchar_t directory[kWindowsDirectoryUnits] = {};
    GetWindowsDirectoryW(directory, kWindowsDirectoryUnits);
    VEStringW path(directory);
    if (!EndsWithBackslash(path)) path += L'\\';
    path += name;
    return path;
}

}  // namespace

VEStringW EntryNameProblemLangText(EntryNameProblem problem) {
    switch (problem) {
    case kEntryNameOk: return VEStringW();
    case kEntryNameEmpty: return LangText(kIdsNameEmpty);
    case kEntryNameDotsOnly: return LangText(kIdsNameDotsOnly);
    case kEntryNameSeparator: return LangText(kIdsNameSeparator);
    case kEntryNameForbiddenCharacter: return LangText(kIdsNameForbiddenCharacter);
    case kEntryNameControlCharacter: return LangText(kIdsNameControlCharacter);
    case kEntryNameTrailingDotOrSpace: return LangText(kIdsNameTrailingDotOrSpace);
    case kEntryNameEdgeWhiteSpace: return LangText(kIdsNameEdgeWhiteSpace);
    case kEntryNameDeviceName: return LangText(kIdsNameDeviceName);
    case kEntryNameTooLong: return LangText(kIdsNameTooLong);
    case kEntryNameUnpairedSurrogate: return LangText(kIdsNameUnpairedSurrogate);
    case kEntryPathNotDirectory: return LangText(kIdsPathNotDirectory);
    }
    return VEStringW();
}

bool IsUserDatabaseName(const VEStringW& fileName) {
    int length = fileName.GetLength();
    while (length > 0 && (fileName.GetAt(length - 1) == L'.' || fileName.GetAt(length - 1) == L' ')) --length;
    return CompareStringOrdinal(fileName.c_str(), length, kUserDatabaseName, -1, TRUE) == CSTR_EQUAL;
}

EntryNameCheck CheckIndexEntryName(const VEStringW& relativePath, const VEStringW& fileName) {
    return CheckEntryName(Units(relativePath), relativePath.GetLength(), Units(fileName), fileName.GetLength());
}

VEStringW EntryTargetPath(const VEStringW& installDir, const VEStringW& relativePath,
                          const VEStringW& fileName) {
    if (fileName == kPrinterSettingsName) return WindowsDirectoryFile(kPrinterSettingsName);
    return installDir + relativePath + fileName;
}
