// DemoForm: one window that shows every control of the toolkit in its
// states (enabled, disabled, focused, ticked, selected), so a person can look
// at them and try them: text boxes of every kind, check boxes, option groups,
// buttons, labels, a panel, sliders both ways driving a progress bar, and
// image frames over a sheet of cards and a list of glyphs. Closing the
// window ends the program.
#pragma once

#include "toolkit/Form.h"

#include <vector>

class DisplayConnection;
class ImageFrame;
class ProgressBar;
class Slider;

class DemoForm : public Form {
public:
    explicit DemoForm(DisplayConnection* connection);
    ~DemoForm() override;

    void paint() override;

    // Makes every control; the load notification calls it.
    void buildControls();

    // Shows the next card of the sheet and the next glyph of the list.
    void nextFrame();
    void showProgress(int percent);

    static constexpr int formWidth = 660;
    static constexpr int formHeight = 470;

private:
    // The controls, made by the load notification (DemoForm_build.cpp).
    void buildTextBoxes();
    void buildChoices();
    void buildButtonsAndLabels();
    void buildSliders();
    void buildFrames();
    // The card sheet needs the mapped window (the pixel layout is probed on
    // it), so its frame is made by the first paint.
    void buildSheetFrame();
    // Records a control for deletion with the form.
    template <typename T> T* keep(T* element)
    {
        controls.push_back(element);
        return element;
    }

    std::vector<GUIElement*> controls;
    unsigned char* sheetPixels = nullptr;
    struct _XImage* sheet = nullptr;
    ImageFrame* sheetFrame = nullptr;
    ImageFrame* glyphFrame = nullptr;
    ProgressBar* progress = nullptr;
};
