#include "tests/gui/RealMouse.h"

namespace {

const DWORD kStepMs = 30;
const int kDragSteps = 8;

void MoveTo(POINT screen) {
    ::SetCursorPos(screen.x, screen.y);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(input));
    ::Sleep(kStepMs);
}

void Button(DWORD flag) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    ::SendInput(1, &input, sizeof(input));
    ::Sleep(kStepMs);
}

}  // namespace

void MouseClick(POINT screen) {
    MoveTo(screen);
    Button(MOUSEEVENTF_LEFTDOWN);
    Button(MOUSEEVENTF_LEFTUP);
}

void MouseDrag(POINT from, POINT to) {
    MoveTo(from);
    Button(MOUSEEVENTF_LEFTDOWN);
    for (int i = 1; i <= kDragSteps; ++i) {
        MoveTo(POINT{from.x + (to.x - from.x) * i / kDragSteps, from.y + (to.y - from.y) * i / kDragSteps});
    }
    Button(MOUSEEVENTF_LEFTUP);
}
