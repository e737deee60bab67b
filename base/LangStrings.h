#pragma once
// The compiled-in table of localized texts: one row per string id with the
// Simplified Chinese, Traditional Chinese and English text. The texts are
// static and read-only; nobody copies or frees them.
#include "base/VEString.h"

// The ids the installer looks up.
enum LangStringId : unsigned short {
    kIdsServiceStopped = 30,
    kIdsServiceStarted = 31,
    kIdsInstallNow = 44,
    kIdsCustomInstall = 45,
    kIdsInstallFinished = 46,
    kIdsInstallFailed = 47,
    kIdsDiskCapacity = 48,
    kIdsFreeSpace = 49,
    kIdsChooseDirectory = 50,
    kIdsUninstall = 58,
    kIdsPathCreateFailed = 59,
    kIdsFileOpenFailed = 60,
    kIdsFileReadFailed = 61,
    kIdsFileUncompressFailed = 62,
    kIdsServiceDeleted = 64,
    kIdsServiceRegistered = 65,
    kIdsGetDefaultPrinter = 76,
    kIdsSetDefaultPrinter = 77,
    kIdsFail = 78,
    kIdsSuccess = 79,
    kIdsWindowTitle = 80,
    kIdsInstalling = 81,
    kIdsInstallPath = 82,
    kIdsRunProgram = 84,
    // The installer's own log lines.
    kIdsFileWriteFailed = 105,
    kIdsIndexMismatch = 106,
    kIdsIndexDamaged = 107,
    kIdsEntryRefused = 108,
    kIdsNameEmpty = 109,           // the causes of a refused name, in the order
    kIdsNameDotsOnly = 110,        // of the package layout's EntryNameProblem
    kIdsNameSeparator = 111,
    kIdsNameForbiddenCharacter = 112,
    kIdsNameControlCharacter = 113,
    kIdsNameTrailingDotOrSpace = 114,
    kIdsNameEdgeWhiteSpace = 115,
    kIdsNameDeviceName = 116,
    kIdsNameTooLong = 117,
    kIdsNameUnpairedSurrogate = 118,
    kIdsPathNotDirectory = 119,
    kIdsPathTooLong = 120,
    kIdsConfigNameSkipped = 121,
    kIdsDirectoryBusy = 122,
    kIdsInstallStopped = 123,
    kIdsAfterLast
};

// The text of `id` in `language` (0 Simplified Chinese, 1 Traditional
// Chinese, 2 English). Never null: an id without a row, and any other
// language index, give the empty text. Has no state; any thread may call it.
const wchar_t* GetLangString(unsigned short language, unsigned short id);

// The text of `id` in the product's interface language
// (ProductConfig.m_nLanguage).
VEStringW LangText(unsigned short id);
