#include "ui/SetupPaintGeometry.h"

namespace {

const double kBannerShare = 0.618;
const int kDotPitch = 25;
const int kDotsAboveSlideBottom = 25;
const int kDotsRowWidth = 60;
const int kTitleTop = 6;
const int kTitleIconSize = 16;
const int kTitlePadding = 4;

}  // namespace

int BannerBottom(int clientBottom) {
    return static_cast<int>(clientBottom * kBannerShare);
}

POINT SlideDotOrigin(int clientRight, int slideHeight, int index) {
    return POINT{(clientRight - kDotsRowWidth) / 2 + kDotPitch * index, slideHeight - kDotsAboveSlideBottom};
}

COLORREF SlideDotColor(int index, int currentSlide) {
    return index == currentSlide ? RGB(213, 228, 230) : RGB(108, 160, 230);
}

int TitleIconTop(int titleHeight) {
    return kTitleTop + (titleHeight + kTitlePadding - kTitleIconSize) / 2;
}
