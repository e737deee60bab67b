#pragma once
// Where the setup dialog paints its banner, slide dots and title.
#include <windows.h>

// The golden share of the client height that the banner colour takes.
int BannerBottom(int clientBottom);

const int kSlideDotSize = 10;

// The top-left corner of slide dot `index` (0 or 1).
POINT SlideDotOrigin(int clientRight, int slideHeight, int index);
// Pale for the dot of the slide shown, blue for the other.
COLORREF SlideDotColor(int index, int currentSlide);
// Top of the 16 x 16 title icon, centred on a title `titleHeight` high.
int TitleIconTop(int titleHeight);
