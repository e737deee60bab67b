// The control of the planting test: a program that loads each library named
// on its command line by its bare name, with the system's default search
// (its own folder first), as a careless installer would. It imports nothing
// but kernel32, so that no system library loads a planted one first.
#include <windows.h>

#include <string>

namespace {

// The command line's words after the program's own (quoted) path.
std::wstring NextWord(const wchar_t*& at) {
    while (*at == L' ') ++at;
    std::wstring word;
    const bool quoted = *at == L'"';
    if (quoted) ++at;
    while (*at && (quoted ? *at != L'"' : *at != L' ')) word += *at++;
    if (quoted && *at) ++at;
    return word;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    const wchar_t* at = GetCommandLineW();
    NextWord(at);
    for (std::wstring name = NextWord(at); !name.empty(); name = NextWord(at)) LoadLibraryW(name.c_str());
    return 0;
}
