// A library that only the dependent component's own folder holds.
#include <windows.h>

extern "C" __declspec(dllexport) int NeighbourAnswer() { return 42; }
