#include "actions/PlainName.h"

#include "base/LangStrings.h"
#include "format/PackageLayout.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide strings");

const char16_t* Units(const VEStringW& text) {
    return reinterpret_cast<const char16_t*>(text.c_str());
}

}  // namespace

bool IsPlainName(const VEStringW& name) {
    return CheckName(Units(name), name.GetLength()) == kEntryNameOk;
}

bool IsContainedTarget(const VEStringW& target) {
    const int length = target.GetLength();
    int start = 0;
    while (start < length) {
        int end = start;
        while (end < length && target.GetAt(end) != L'\\') ++end;
        if (CheckName(Units(target) + start, end - start) != kEntryNameOk) return false;
        start = end + 1;
    }
    // A final "\" names the folder before it, which is checked.
    return true;
}

void LogSkippedName(ActionContext& context, const wchar_t* field, const VEStringW& value) {
    context.WriteLog(LangText(kIdsConfigNameSkipped) + field + L"=" + value);
}
