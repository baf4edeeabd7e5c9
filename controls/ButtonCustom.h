// ButtonCustom: the push button. A face in the background colour with a
// one-pixel bevel (raised, or sunken while pressed), a dashed focus rectangle
// while it has the focus, a centred caption and an optional picture. A left
// button release, or the carriage-return character after Return went down,
// calls the click handler once (CommandElement). A disabled button ignores
// presses, releases and keys and is not repainted by them.
//
// The button does not test where the pointer is on release: the event loop
// delivers the release only while the button kept the focus from its press.
// Showing, hiding, moving and resizing follow the common control behaviour
// (Control.h).
#pragma once

#include "controls/CommandElement.h"
#include "toolkit/ServerImage.h"
#include "toolkit/Control.h"

#include <string>

class ButtonCustom : public Control, public CommandElement {
public:
    ButtonCustom(GUIElement* parentElement, const std::string& captionText);

    void setCaption(const std::string& text) override;
    void mouseUp(Point point) override;
    void mouseDown(Point point) override;
    void keyDown(Keysym keysym) override;
    bool keyPress(int character) override;
    void gotFocus() override;
    void lostFocus() override;
    void create() override;

    // Operations added by buttons, in slot order.
    // Enables or disables the button and repaints it.
    virtual void setActive(bool value);
    // Caption and focus-rectangle colour, 0xRRGGBB; shown at the next paint.
    virtual void setForeColor(int64_t colour);

    // Face and bevel only, without caption and picture.
    void setHideContent(bool value);
    // Pictures are not owned; the disabled one replaces the other while the
    // button is disabled.
    void setPicture(ServerImage* image);
    void setDisabledPicture(ServerImage* image);

    int64_t getForeColor() const { return foreColor; }
    bool isPressed() const { return pressed; }
    bool isContentHidden() const { return hideContent; }
    ServerImage* getPicture() const { return picture; }
    ServerImage* getDisabledPicture() const { return disabledPicture; }

    // A free text for the owner; the button does not use it.
    std::string extraText;

protected:
    void paintOn(DrawingSurface& surface, Point at) override;

private:
    int64_t faceColor() const;
    void setPressed(bool value);
    void drawFocusRectangle(DrawingSurface& surface, Point at);
    void drawContent(DrawingSurface& surface, Point at, int64_t face);

    int64_t foreColor = 0x000000;
    bool pressed = false;
    bool hideContent = false;
    ServerImage* picture = nullptr;
    ServerImage* disabledPicture = nullptr;
};
