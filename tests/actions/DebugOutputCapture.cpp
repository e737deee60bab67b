#include "tests/actions/DebugOutputCapture.h"

#include <windows.h>

#include <mutex>

namespace {

#ifndef DBG_PRINTEXCEPTION_WIDE_C
const DWORD DBG_PRINTEXCEPTION_WIDE_C = 0x4001000A;
#endif

// "YYYY-MM-DD hh:mm:ss:mmm " in front of every line.
const size_t kTimestampLength = 24;

std::mutex g_lock;
std::vector<std::string> g_lines;

std::string Narrow(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, &result[0], size, nullptr, nullptr);
    return result;
}

void Keep(const std::string& line) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_lines.push_back(line.size() >= kTimestampLength ? line.substr(kTimestampLength) : line);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (record->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C) {
        Keep(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
        Keep(Narrow(reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1])));
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

DebugOutputCapture::DebugOutputCapture() {
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_lines.clear();
    }
    m_hHandler = AddVectoredExceptionHandler(1, OnException);
}

DebugOutputCapture::~DebugOutputCapture() { RemoveVectoredExceptionHandler(m_hHandler); }

std::vector<std::string> DebugOutputCapture::Messages() const {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_lines;
}
