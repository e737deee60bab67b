#pragma once
// GDI+ declarations (flat API in Gdiplus::DllExports, the Gdip* functions)
// whatever was included before: mingw's gdiplus.h needs the COM property
// types, which windows.h leaves out under WIN32_LEAN_AND_MEAN.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
