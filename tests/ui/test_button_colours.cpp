// The flat button's colours: derived hover and pressed faces, and the
// colours chosen for each state.
#include <gtest/gtest.h>

#include "tests/ui/LookAsserts.h"
#include "ui/CButtonEx.h"

namespace {

TEST(ButtonColours, HoverAndPressedFacesAreDerivedFromTheFace) {
    const struct {
        COLORREF face, hover, pressed;
    } cases[] = {
        {RGB(19, 121, 184), RGB(113, 174, 212), RGB(15, 96, 147)},  // install button
        {RGB(244, 74, 66), RGB(248, 146, 141), RGB(195, 59, 52)},   // failed state
        {RGB(255, 255, 255), RGB(255, 255, 255), RGB(204, 204, 204)},
        {RGB(0, 0, 0), RGB(102, 102, 102), RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ColorText(c.face));
        EXPECT_COLOR(c.hover, CButtonEx::DeriveHoverFace(c.face));
        EXPECT_COLOR(c.pressed, CButtonEx::DerivePressedFace(c.face));
    }
}

TEST(ButtonColours, EachStateChoosesItsFaceAndText) {
    const COLORREF face = RGB(19, 121, 184);
    const COLORREF text = RGB(255, 255, 255);
    const COLORREF hover = RGB(113, 174, 212);
    const COLORREF pressed = RGB(15, 96, 147);
    const COLORREF grey = RGB(160, 160, 160);
    const struct {
        const char* name;
        bool disabled, pressed, hover;
        int hotPart;
        COLORREF fill, text;
    } cases[] = {
        {"normal", false, false, false, -1, face, text},
        {"hover", false, false, true, 0, hover, text},
        {"pressed", false, true, true, 0, pressed, text},
        {"pressed and dragged off", false, true, true, -1, face, text},
        {"disabled", true, false, false, -1, face, grey},
        {"disabled under the pointer", true, false, true, 0, face, grey},
        {"disabled and pressed", true, true, true, 0, face, grey},
    };
    CButtonEx button;
    button.m_crFace = face;
    button.m_crText = text;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CButtonEx::Colors chosen = button.ChooseColors(c.disabled, c.pressed, c.hover, c.hotPart);
        EXPECT_COLOR(c.fill, chosen.fill);
        EXPECT_COLOR(c.text, chosen.text);
    }
}

TEST(ButtonColours, ExplicitColoursWinOverDerivedOnes) {
    CButtonEx button;
    button.m_crFace = RGB(19, 121, 184);
    button.m_crHoverFace = RGB(1, 2, 3);
    button.m_crHoverText = RGB(4, 5, 6);
    button.m_crDisabledFace = RGB(255, 255, 255);
    button.m_crDisabledText = RGB(41, 183, 94);
    const CButtonEx::Colors hover = button.ChooseColors(false, false, true, 0);
    EXPECT_COLOR(RGB(1, 2, 3), hover.fill);
    EXPECT_COLOR(RGB(4, 5, 6), hover.text);
    // the finished state's disabled install button
    const CButtonEx::Colors disabled = button.ChooseColors(true, false, false, -1);
    EXPECT_COLOR(RGB(255, 255, 255), disabled.fill);
    EXPECT_COLOR(RGB(41, 183, 94), disabled.text);
}

}  // namespace
