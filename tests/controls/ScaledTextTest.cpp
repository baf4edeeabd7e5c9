// Text at every display scale. It sits centred in its control: the ink of a
// caption in a button, a cell, a label, a check box and an option group is
// read back, and the middle of its box is compared with the middle of the
// place the control gives its text. The captions are capitals and a digit,
// whose ink fills the font's letter height and sits evenly in the letters'
// width, so the ink's middle is the text's middle. And the repaint of an
// exposed part leaves the text as the whole paint drew it.
#include <gtest/gtest.h>

#include "ControlFixture.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/CheckBox.h"
#include "controls/OptionBox.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/FontSpec.h"

#include <memory>
#include <ostream>

// gtest names a scale by its decimals.
void PrintTo(const ScaleFactor& scale, std::ostream* out)
{
    *out << scaleText(scale);
}

namespace {

// A logical rectangle and the middle of its device pixels.
struct Place {
    int x, y, width, height;
    double middleX() const { return (toDevice(x) + toDevice(x + width)) / 2.0; }
    double middleY() const { return (toDevice(y) + toDevice(y + height)) / 2.0; }
};

class ScaledTextTest : public ControlFixture, public ::testing::WithParamInterface<ScaleFactor> {
protected:
    void SetUp() override
    {
        setDisplayScale(GetParam());
        ControlFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The program font is the first form's, loaded at the scale.
        form->getFont().load(display);
    }
    void TearDown() override
    {
        controls.clear();
        ControlFixture::TearDown();
        setDisplayScale(1);
    }

    template <class Control> Control* place(Control* control, const Place& at)
    {
        controls.emplace_back(control);
        control->setPosition(at.x, at.y);
        control->setSize(at.width, at.height);
        control->show();
        return control;
    }

    // The ink of the logical area: every device pixel that is not the
    // colour of the area's first pixel.
    PixelBox inkOf(const Place& area) const
    {
        const int x = toDevice(area.x), y = toDevice(area.y);
        const int width = toDevice(area.x + area.width) - x;
        const int height = toDevice(area.y + area.height) - y;
        return inkBox(x, y, width, height, pixel(x, y));
    }

    std::vector<std::unique_ptr<GUIElement>> controls;
};

double middle(int first, int last)
{
    return (first + last + 1) / 2.0;
}

// Within a pixel or two of the middle, at every scale.
constexpr double tolerance = 2.0;

TEST_P(ScaledTextTest, CaptionsSitInTheMiddleOfTheirControls)
{
    struct Case {
        const char* what;
        Place ink; // where only the caption draws
        Place centre; // where the control centres its caption
        bool horizontal; // centred across as well
    };
    auto* button = place(new ButtonCustom(form, "START"), { 10, 10, 100, 30 });
    auto* cell = place(new CellControl(form), { 130, 10, 80, 24 });
    cell->setTextAlign(2);
    cell->setBackColor(0xFFFFFF);
    cell->setCaption("0");
    auto* label = place(new CellControl(form), { 10, 50, 120, 20 });
    label->setCaption("PC 1:");
    place(new CheckBox(form, "SOUNDS"), { 10, 80, 150, 22 });
    auto* options = place(new OptionBox(form), { 10, 110, 150, 52 });
    options->addItem("EASY", "0");
    options->addItem("HARD", "1");
    options->paint();
    button->paint();
    const Case cases[] = {
        { "button", { 16, 14, 88, 22 }, { 10, 10, 100, 30 }, true },
        // (A cell's text fill leaves its last column.)
        { "cell", { 130, 10, 79, 24 }, { 130, 10, 80, 24 }, true },
        { "label", { 10, 50, 120, 20 }, { 10, 50, 120, 20 }, false },
        // The check box and the option group centre their text beside the
        // glyph in the box that runs from one pixel below their top.
        { "check box", { 36, 80, 120, 22 }, { 36, 81, 120, 22 }, false },
        { "first option", { 38, 110, 120, 26 }, { 38, 111, 120, 26 }, false },
        { "second option", { 38, 136, 120, 26 }, { 38, 137, 120, 26 }, false },
    };
    for (const Case& c : cases) {
        PixelBox ink = inkOf(c.ink);
        ASSERT_FALSE(ink.empty()) << c.what << ": no text";
        EXPECT_NEAR(middle(ink.top, ink.bottom), c.centre.middleY(), tolerance)
            << c.what << ": ink rows " << ink.top << " to " << ink.bottom;
        if (c.horizontal) {
            EXPECT_NEAR(middle(ink.left, ink.right), c.centre.middleX(), tolerance)
                << c.what << ": ink columns " << ink.left << " to " << ink.right;
        }
    }
}

// An exposed part of a cell is repainted clipped to that part, the text as
// well: the smoothed edges of the letters outside it are not blended over
// themselves a second time.
TEST_P(ScaledTextTest, AnExposedPartRepaintsTheTextAsTheWholePaintDrew)
{
    const Place at { 20, 20, 200, 30 };
    auto* cell = place(new CellControl(form), at);
    cell->setTextAlign(2);
    cell->setBackColor(0xFFFFFF);
    cell->setTextColor(0x000000);
    cell->setCaption("Velmarino 21 @ PC");
    dispatchPendingEvents();
    const int x = toDevice(at.x), y = toDevice(at.y);
    const int width = toDevice(at.x + at.width) - x, height = toDevice(at.y + at.height) - y;
    Snapshot whole = grab(x, y, width, height);
    XClearArea(display, form->getWindow(), x, y, width / 2, height, True);
    dispatchPendingEvents();
    EXPECT_TRUE(grab(x, y, width, height) == whole);
}

// The whole scales and fractions between them (1.8 is a 600-pixel table in a
// window 1080 pixels high).
INSTANTIATE_TEST_SUITE_P(Scales, ScaledTextTest,
    ::testing::Values(ScaleFactor { 1, 1 }, ScaleFactor { 3, 2 }, ScaleFactor { 9, 5 },
        ScaleFactor { 2, 1 }, ScaleFactor { 5, 2 }, ScaleFactor { 3, 1 }, ScaleFactor { 4, 1 }),
    [](const ::testing::TestParamInfo<ScaleFactor>& info) {
        return std::to_string(info.param.numerator) + "_" + std::to_string(info.param.denominator);
    });

} // namespace
