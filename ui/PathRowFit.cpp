#include "ui/PathRowFit.h"

namespace {

const int kLabelGap = 4;       // between the label's text and the edit
const int kCaptionPadding = 8; // on each side of the browse caption
const int kMinimumEdit = 80;   // the edit never shrinks below this

int Width(const RECT& r) { return r.right - r.left; }

}  // namespace

PathRow FitPathRow(const PathRowInput& in) {
    PathRow out = {in.label, in.edit, in.browse, in.disk};

    if (in.labelText > Width(in.label)) out.label.right = in.label.left + in.labelText;
    out.edit.left = out.label.right + kLabelGap > in.edit.left ? out.label.right + kLabelGap : in.edit.left;

    const int wanted = in.browseCaption + 2 * kCaptionPadding;
    if (wanted > Width(in.browse)) {
        int left = in.browse.right - wanted;
        if (left < out.edit.left + kMinimumEdit) left = out.edit.left + kMinimumEdit;
        if (left < in.browse.left) out.browse.left = left;
    }
    // The edit reaches one pixel under the browse button, so their borders meet.
    out.edit.right = out.browse.left + 1;

    if (out.disk.right < out.browse.right) out.disk.right = out.browse.right;
    return out;
}
