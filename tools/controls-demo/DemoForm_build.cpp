// The controls of the demo form, in three columns: text boxes; check boxes,
// option groups and a panel; buttons, sliders, the progress bar and the
// image frames.
#include "DemoForm.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/CheckBox.h"
#include "controls/OptionBox.h"
#include "controls/PanelChildren.h"
#include "controls/ProgressBar.h"
#include "controls/Slider.h"
#include "controls/TextBoxCustom.h"
#include "images/Glyphs.h"
#include "controls/ImageFrame.h"

#include <string>

namespace {

// The cast is unchecked, so these handlers may only be set on controls whose owning form is a
// DemoForm.
DemoForm* demoOf(GUIElement* element)
{
    return static_cast<DemoForm*>(element->findOwningForm());
}

void nextClicked(GUIElement* element)
{
    demoOf(element)->nextFrame();
}

// Scales the slider's 0 to 10 onto the progress bar's 0 to 100: position 7 shows 70. A slider with
// another range needs another factor.
void sliderMoved(Slider* slider, int value)
{
    demoOf(slider)->showProgress(value * 10);
}

// Both glyph frames are given this array with a count of 4, and nextFrame wraps at 4 as well;
// adding a glyph means changing all three places.
const unsigned char* const optionGlyphs[]
    = { optionGlyphOn, optionGlyphOff, optionGlyphOnDisabled, optionGlyphOffDisabled };

} // namespace

// The order here is also the order in which keep records the controls, and so, reversed, the order
// in which they are deleted.
void DemoForm::buildControls()
{
    buildTextBoxes();
    buildChoices();
    buildButtonsAndLabels();
    buildSliders();
    buildFrames();
}

namespace {

// The caller must pass the result to keep, since nothing here records it for deletion. The
// background is the form's own grey, so the label shows no box around its text.
CellControl* label(GUIElement* parent, const std::string& text, int x, int y, int w)
{
    CellControl* cell = new CellControl(parent);
    cell->setCaption(text);
    cell->setBackColor(0xC8C8C8);
    cell->setPosition(x, y);
    cell->setSize(w, 20);
    cell->show();
    return cell;
}

// Returns the box hidden, unlike label and checkBox, so that the caller can set its mode before
// showing it. The default height of 30 suits rows 36 apart, leaving gaps of 6 pixels.
TextBoxCustom* textBox(GUIElement* parent, const std::string& text, int y, int h = 30)
{
    TextBoxCustom* box = new TextBoxCustom(parent, text);
    box->setPosition(10, y);
    box->setSize(210, h);
    return box;
}

// Sets the tick and the active state before showing the box, so it first appears in its final
// state. Rows are 32 apart for a height of 30.
CheckBox* checkBox(GUIElement* parent, const std::string& text, int y, bool ticked, bool active)
{
    CheckBox* box = new CheckBox(parent, text);
    box->setTicked(ticked);
    box->setActive(active);
    box->setPosition(240, y);
    box->setSize(190, 30);
    box->show();
    return box;
}

} // namespace

void DemoForm::buildTextBoxes()
{
    keep(label(this, "Text boxes", 10, 6, 210));
    TextBoxCustom* name = keep(textBox(this, "Anna", 30));
    TextBoxCustom* disabled = keep(textBox(this, "Disabled box", 66));
    disabled->setActive(false);
    TextBoxCustom* date = keep(textBox(this, "25/12/1999", 102));
    date->setDateMode(true);
    TextBoxCustom* secret = keep(textBox(this, "pass word", 138));
    secret->setPassword(true);
    TextBoxCustom* number = keep(textBox(this, "3.14", 174));
    number->setDigitsOnly(true);
    number->setAllowDecimalPoint(true);
    number->setRightAligned(true);
    TextBoxCustom* fixed = keep(textBox(this, "Read only", 210));
    fixed->setReadOnly(true);
    // The carriage return in the text separates its two lines. This box is 92 high, so it ends at
    // 246 + 92 = 338 and the next one starts at 346.
    TextBoxCustom* lines = keep(textBox(this, "Insert mode:\rtype, Return, Delete", 246, 92));
    lines->setInsertMode(true);
    TextBoxCustom* centred = keep(textBox(this, "centred", 346));
    centred->setCentered(true);
    // Shown only now, when every box has its mode. A box added above must be added to this list
    // too, or it stays hidden.
    for (GUIElement* box : { name, disabled, date, secret, number, fixed, lines, centred })
        box->show();
    keep(label(this, "date, password, digits, read-only,", 10, 384, 210));
    keep(label(this, "multi-line insert, centred", 10, 404, 210));
    // Comes after the loop, so the box that gets the focus mark has already been shown.
    name->setFocusMark();
}

void DemoForm::buildChoices()
{
    keep(label(this, "Check boxes and options", 240, 6, 190));
    keep(checkBox(this, "Sound (ticked)", 30, true, true));
    keep(checkBox(this, "Music", 62, false, true));
    keep(checkBox(this, "Disabled, ticked", 94, true, false));
    keep(checkBox(this, "Disabled", 126, false, false));
    OptionBox* level = keep(new OptionBox(this));
    for (const char* item : { "Easy", "Normal", "Hard" })
        level->addItem(item, item);
    // Indexes count from 0, so Normal starts selected. The height of 78 gives each of the three
    // items 26 pixels, as 52 does for the two items of the disabled group below.
    level->setSelectedIndex(1);
    level->setPosition(240, 166);
    level->setSize(190, 78);
    level->show();
    OptionBox* off = keep(new OptionBox(this));
    off->addItem("Disabled, on", "1");
    off->addItem("Disabled, off", "0");
    off->setSelectedIndex(0);
    off->setActive(false);
    off->setPosition(240, 252);
    off->setSize(190, 52);
    off->show();
}

// The two buttons share the column's 200 pixels: 450 + 96 = 546, a gap of 8, then 554 + 96 = 650.
// Only the first has a click handler, which steps the card and glyph frames.
void DemoForm::buildButtonsAndLabels()
{
    keep(label(this, "Buttons, sliders, frames", 450, 6, 200));
    ButtonCustom* next = keep(new ButtonCustom(this, "Next frame"));
    next->setOnClick(nextClicked);
    next->setPosition(450, 30);
    next->setSize(96, 30);
    next->show();
    ButtonCustom* off = keep(new ButtonCustom(this, "Disabled"));
    off->setActive(false);
    off->setPosition(554, 30);
    off->setSize(96, 30);
    off->show();

    PanelChildren* panel = keep(new PanelChildren(this));
    panel->setCaption("Panel");
    panel->setBackColor(0xB0C4D8);
    panel->setBorder(true);
    panel->setPosition(240, 320);
    panel->setSize(190, 130);
    // The panel is the parent, so the position is relative to it: 10 + 170 leaves a margin of 10
    // in its width of 190. The child is kept after the panel and is therefore deleted before it.
    CellControl* cell = keep(new CellControl(panel));
    cell->setCaption("A sunken label inside a panel");
    cell->setSunkenBorder(true);
    cell->setBackColor(0xFFFFE0);
    cell->setPosition(10, 24);
    cell->setSize(170, 40);
    ButtonCustom* inner = keep(new ButtonCustom(panel, "In the panel"));
    inner->setPosition(10, 76);
    inner->setSize(170, 40);
    // The label and the button inside have no show call of their own; the panel is shown last,
    // once both are in place.
    panel->show();
}

void DemoForm::buildSliders()
{
    Slider* across = keep(new Slider(this, false, 0, 10));
    // Set before the handler is attached, so this starting value does not go through sliderMoved;
    // the bar gets its matching 30 by hand below.
    across->setValue(3);
    across->setOnValueChange(sliderMoved);
    across->setPosition(450, 68);
    across->setSize(200, 40);
    across->show();
    // Kept in a member because showProgress needs to reach it from the slider's handler.
    progress = keep(new ProgressBar(this, 0, 100));
    progress->setPosition(450, 114);
    progress->setSize(200, 25);
    progress->setProgress(30);
    progress->show();
    // The vertical slider has no handler, so moving it leaves the progress bar alone.
    Slider* down = keep(new Slider(this, true, 0, 5));
    down->setValue(2);
    down->setPosition(450, 150);
    down->setSize(40, 150);
    down->show();
    Slider* grey = keep(new Slider(this, false, 1, 4));
    grey->setValue(2);
    grey->setActive(false);
    grey->setPosition(500, 262);
    grey->setSize(150, 40);
    grey->show();
}

// The glyph list twice: keyed (black lets the form show through) and opaque.
void DemoForm::buildFrames()
{
    keep(label(this, "glyph frames:", 500, 150, 150));
    keep(label(this, "keyed    opaque", 500, 198, 150));
    // Only this frame is stored in a member, so Next frame steps it while the opaque one beside it
    // stays on its first glyph.
    glyphFrame = keep(new ImageFrame(this, optionGlyphs, 4, 0, 0));
    glyphFrame->setTransparent(true);
    glyphFrame->setPosition(522, 174);
    glyphFrame->setSize(glyphWidth, glyphHeight);
    glyphFrame->show();
    ImageFrame* opaque = keep(new ImageFrame(this, optionGlyphs, 4, 0, 0));
    opaque->setPosition(582, 174);
    opaque->setSize(glyphWidth, glyphHeight);
    opaque->show();
    keep(label(this, "the top slider", 500, 224, 150));
    keep(label(this, "drives the bar", 500, 242, 150));
    // Only the caption is made here. It ends at 308 + 20 = 328, just above the card frame that the
    // first paint places at y = 330.
    keep(label(this, "card sheet, frame 2 of 4", 450, 308, 200));
}
