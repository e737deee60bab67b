// A component that imports from its neighbour library: it loads only when
// the library search looks in its own folder.
#include <windows.h>

extern "C" __declspec(dllimport) int NeighbourAnswer();

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
    return NeighbourAnswer() == 42 ? S_OK : E_FAIL;
}
