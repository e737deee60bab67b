#pragma once
// Makes the path row's texts fit where a language's texts are longer than the
// template's fields (English, typically): the path label grows to its text,
// the browse button grows to the left for its caption, the path edit takes
// what is left between them, and the disk line reaches the browse button's
// right edge instead of wrapping. Texts that fit change nothing.
#include <windows.h>

struct PathRowInput {
    RECT label;         // the path label, client coordinates
    int labelText;      // its text's width in pixels
    RECT edit;          // the path edit after the layout
    RECT browse;        // the browse button
    int browseCaption;  // its caption's width in pixels
    RECT disk;          // the disk line
};

struct PathRow {
    RECT label;
    RECT edit;
    RECT browse;
    RECT disk;
};

PathRow FitPathRow(const PathRowInput& in);
