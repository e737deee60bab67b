#include "tests/gui/RealMouse.h"

namespace {

const DWORD kStepMs = 40;
// After the pointer jumps, the display's own notice of the move arrives
// later; pressing before it could count as leaving and entering again.
const DWORD kSettleMs = 250;
const int kDragSteps = 8;

void Send(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.dx = dx;
    input.mi.dy = dy;
    ::SendInput(1, &input, sizeof(input));
    ::Sleep(kStepMs);
}

void MoveTo(POINT screen) {
    ::SetCursorPos(screen.x, screen.y);
    ::Sleep(kSettleMs);
    // A small move there, as a hand would make, so the window under the
    // pointer knows it is hovered.
    Send(MOUSEEVENTF_MOVE, 1, 0);
    Send(MOUSEEVENTF_MOVE, -1, 0);
}

}  // namespace

void MouseClick(POINT screen) {
    MoveTo(screen);
    Send(MOUSEEVENTF_LEFTDOWN);
    Send(MOUSEEVENTF_LEFTUP);
}

void MouseDrag(POINT from, POINT to) {
    MoveTo(from);
    Send(MOUSEEVENTF_LEFTDOWN);
    for (int i = 1; i <= kDragSteps; ++i) {
        ::SetCursorPos(from.x + (to.x - from.x) * i / kDragSteps, from.y + (to.y - from.y) * i / kDragSteps);
        Send(MOUSEEVENTF_MOVE);
    }
    Send(MOUSEEVENTF_LEFTUP);
}
