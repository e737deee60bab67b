#include "ui/SetupLayout.h"

namespace {

const int kCornerGap = 3;
const int kLaunchGap = 10;
const int kProgressInset = 80;
const int kProgressDrop = 5;
const int kProgressHeight = 3;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT Offset(RECT r, int dx, int dy) {
    ::OffsetRect(&r, dx, dy);
    return r;
}

}  // namespace

SetupLayout ComputeSetupLayout(const SetupLayoutInput& in) {
    SetupLayout out;
    const RECT& c = in.client;

    out.close.left = c.right - kCornerGap - in.closeFrame.cx;
    out.close.top = c.top + kCornerGap;
    out.close.right = c.right - kCornerGap;
    out.close.bottom = c.top + kCornerGap + in.closeFrame.cy;
    out.minimize = Offset(out.close, -in.closeFrame.cx, 0);

    out.install = in.install;
    out.install.left = (Width(c) - Width(in.install)) / 2;
    out.install.right = out.install.left + Width(in.install);
    out.launch = Offset(out.install, 0, Height(out.install) + kLaunchGap);

    out.progress.left = c.left + kProgressInset;
    out.progress.right = c.right - kProgressInset;
    out.progress.top = out.install.top + kProgressDrop;
    out.progress.bottom = out.progress.top + kProgressHeight;

    out.edit.left = in.edit.left;
    out.edit.top = in.browse.top;
    out.edit.bottom = in.browse.bottom;
    // One pixel under the browse button, so their borders meet.
    out.edit.right = in.browse.left + 1;
    return out;
}
