#pragma once
// Readable colour comparisons for the look tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

inline std::string ColorText(COLORREF color) {
    return "RGB(" + std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
           std::to_string(GetBValue(color)) + ")";
}

#define EXPECT_COLOR(expected, actual) EXPECT_EQ(ColorText(expected), ColorText(actual))
