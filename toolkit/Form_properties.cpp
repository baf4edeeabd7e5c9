// The operations Form adds to the element interface, apart from window
// creation and the title.
#include "Form.h"
#include "toolkit/DisplayScale.h"

#include "DisplayConnection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Stores a form's settings and passes work between its methods; the empty operations do nothing
// unless a derived form overrides them. Positions and sizes are logical pixels, so the screen's
// device size is converted before centring. Before the window is created, size adjustment and mark
// B requests are dropped, while plain stores still take effect.
void Form::reserved3()
{
}

void Form::reserved4()
{
}

std::string Form::getTitle()
{
    return getText();
}

std::string Form::getTitle2()
{
    return getTitle();
}

void Form::setTitleChars(const char* characters, int length)
{
    // A negative length counts as 0 and gives an empty title; the characters need no terminator.
    setTitle(std::string(characters, static_cast<size_t>(length < 0 ? 0 : length)));
}

void Form::beforeMap()
{
}

void Form::timerTick()
{
}

void Form::reserved5()
{
}

void Form::setOptionB(bool value)
{
    optionB = value;
}

void Form::setOptionC(bool value)
{
    optionC = value;
}

void Form::setOptionD(bool value)
{
    optionD = value;
}

void Form::dialogResult(DialogId, DialogAnswer)
{
}

bool Form::isDialog()
{
    return dialog;
}

void Form::setClientSize(int clientWidth, int clientHeight)
{
    adjustClientSize(clientWidth, clientHeight, true);
}

void Form::adjustClientSize(int clientWidth, int clientHeight, bool movePosition)
{
    if (!created)
        return;
    // Stored minus actual size: stored 400x300 with a 390x280 window gives dw 10 and dh 20. A
    // window larger than stored counts as no difference.
    int dw = getWidth() - getActualWidth();
    int dh = getHeight() - getActualHeight();
    if (dw < 0)
        dw = 0;
    if (dh < 0)
        dh = 0;
    if (movePosition) {
        Point position = getPosition();
        // With those differences, a form at (100, 100) moves to (90, 60), and a 500x400 request
        // becomes 510x420.
        setPosition(position.x - dw, position.y - 2 * dh);
    }
    setSize(clientWidth + dw, clientHeight + dh);
}

void Form::setOptionE(bool value)
{
    optionE = value;
}

void Form::setOptionA(bool value)
{
    optionA = value;
}

void Form::setModalChild(Form* form)
{
    modalChild = form;
}

void Form::storeGeometry(int newX, int newY, int newWidth, int newHeight)
{
    // Writes the fields directly, without applyPosition or applySize, so the window itself is not
    // moved or resized.
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void Form::setDisplay(DisplayConnection* displayConnection)
{
    // Not owned: releaseWindow still uses the connection during destruction, so it must outlive
    // the form's window.
    connection = displayConnection;
}

DisplayConnection* Form::getDisplay()
{
    return connection;
}

void Form::centerOnScreen()
{
    Size size = getSize();
    int screenWidth = toLogical(connection ? connection->getScreenWidth() : defaultScreenWidth());
    int screenHeight
        = toLogical(connection ? connection->getScreenHeight() : defaultScreenHeight());
    // A form larger than the screen gets a negative coordinate: 800 wide on 600 gives x -100.
    moveTo((screenWidth - size.width) / 2, (screenHeight - size.height) / 2);
}

void Form::showForm()
{
    if (!created)
        create();
    // Set directly rather than through show, so an existing window is not raised.
    visible = true;
}

void Form::showForm2()
{
    showForm();
}

WindowId Form::getWindow()
{
    return window;
}

void Form::markBOn()
{
    if (created)
        setMarkB(true);
}

void Form::markBOff()
{
    if (created)
        setMarkB(false);
}

void Form::setOnRightButton(MouseHandler down, MouseHandler up)
{
    onRightButtonDown = down;
    onRightButtonUp = up;
}

void Form::rightButtonDown(Point point)
{
    if (onRightButtonDown)
        onRightButtonDown(this, tag, point);
}

void Form::rightButtonUp(Point point)
{
    if (onRightButtonUp)
        onRightButtonUp(this, tag, point);
}
