#pragma once
// The pointer and the left button moved as a person would, through the
// system's input queue (so hover, capture and window moving all take part).
#include <windows.h>

// Moves the pointer to `screen` and clicks the left button there.
void MouseClick(POINT screen);

// Presses the left button at `from`, moves in steps to `to` and releases.
void MouseDrag(POINT from, POINT to);
