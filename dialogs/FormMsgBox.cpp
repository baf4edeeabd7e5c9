#include "FormMsgBox.h"

#include "DialogLookup.h"
#include "controls/CellControl.h"
#include "controls/ControlBuilder.h"
#include "toolkit/Application.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/EventLoop.h"
#include "util/DiagnosticLog.h"
#include "util/Translation.h"

#include <algorithm>

namespace {

constexpr int boxWidth = 250;
constexpr int boxHeight = 150;
constexpr int buttonWidth = 110;
constexpr int buttonHeight = 28;
// The box of a text laid out by words: its width, and the margin inside
// the text's frame.
constexpr int wordBoxWidth = 360;
constexpr int wordMargin = 6;

// The handlers are installed only on a FormMsgBox, so the element they fire
// for is one.
FormMsgBox* boxOf(GUIElement* element)
{
    return static_cast<FormMsgBox*>(element);
}

void loadHandler(GUIElement* element, uint64_t)
{
    boxOf(element)->buildControls();
}

bool queryCloseHandler(GUIElement* element)
{
    return boxOf(element)->releaseOwner();
}

void closeHandler(GUIElement* element)
{
    boxOf(element)->deliverResult();
}

void resizeHandler(GUIElement* element)
{
    boxOf(element)->resizeHook();
}

bool keyPressHandler(GUIElement* element, int)
{
    return boxOf(element)->keyPressHook();
}

void keyDownHandler(GUIElement* element, Keysym keysym)
{
    boxOf(element)->keyDownHook(keysym);
}

void keyUpHandler(GUIElement* element, Keysym keysym)
{
    boxOf(element)->keyUpHook(keysym);
}

void mouseUpHandler(GUIElement* element, uint64_t, Point point)
{
    if (asForm(element))
        boxOf(element)->mouseUpHook(point);
}

void mouseDownHandler(GUIElement* element, uint64_t, Point point)
{
    if (asForm(element))
        boxOf(element)->mouseDownHook(point);
}

// Installed on both buttons: the box that holds the button decides.
void dialogClickHandler(GUIElement* button)
{
    FormMsgBox* box = dialogOf<FormMsgBox>(button);
    if (box)
        box->buttonClicked(button);
}

// The text cell is the box less 20 pixels across and 60 down (buildControls)
// and has a one-pixel frame; its lines are measured with the font that will
// draw them, on the owner's window.
int heightForWords(Form* owner, const std::string& text)
{
    DrawingSurface surface(owner);
    const int width = wordBoxWidth - 20 - 2 - 2 * wordMargin;
    const int lines = static_cast<int>(CellControl::wordLines(surface, text, width).size());
    return std::max(boxHeight, lines * surface.lineStep() + 2 + 2 * wordMargin + 60);
}

} // namespace

FormMsgBox::FormMsgBox(DialogId id, bool askYesNo, DisplayConnection* connection, Form* owner,
    const std::string& title, const std::string& text, bool laidOutByWords)
    : DialogForm(nullptr, nullptr)
    , messageText(text)
    , yesNo(askYesNo)
    , dialogId(id)
    , byWords(laidOutByWords)
{
    if (connection)
        setDisplay(connection);
    setParent(owner);
    takeOwner(owner);
    setOptionB(false);
    setOptionC(false);
    if (byWords)
        setSize(wordBoxWidth, heightForWords(owner, text));
    else
        setSize(boxWidth, boxHeight);
    centreOverOwner();
    setTitle(title);
    installHandlers();
    setBackColor(0xAAAAAA);
    create();
}

Form* FormMsgBox::getOwner() const
{
    return getOwnerForm();
}

void FormMsgBox::installHandlers()
{
    setOnLoad(loadHandler);
    setOnQueryClose(queryCloseHandler);
    setOnClose(closeHandler);
    setOnResize(resizeHandler);
    setOnKeyPress(keyPressHandler);
    setOnKeyDown(keyDownHandler);
    setOnKeyUp(keyUpHandler);
    setOnMouseUp(mouseUpHandler);
    setOnMouseDown(mouseDownHandler);
}

void FormMsgBox::paint()
{
    Form::paint();
}

void FormMsgBox::reserved2()
{
    Form::reserved2();
}

void FormMsgBox::timerTick()
{
}

void FormMsgBox::configure(
    DialogId newDialogId, bool newYesNo, const std::string& title, const std::string& text)
{
    dialogId = newDialogId;
    yesNo = newYesNo;
    setTitle(title);
    setMessageText(text);
}

void FormMsgBox::buildControls()
{
    Size size = getSize();
    messageCell = addCell(this, messageText)
                      .at(10, 10)
                      .sunken()
                      .back(0xB7B7B7)
                      .textColour(0x000000)
                      .size(size.width - 20, size.height - 60)
                      .created();
    if (byWords)
        messageCell->setWordMargin(wordMargin);
    // "NO" stands at the left; an OK box shows its one button where a YES/NO
    // box shows "YES".
    confirmButton = addButton(this, yesNo ? _("YES") : _("OK"))
                        .size(buttonWidth, buttonHeight)
                        .at(size.width - 120, size.height - 40)
                        .onClick(dialogClickHandler)
                        .created();
    noButton = addButton(this, _("NO"))
                   .size(buttonWidth, buttonHeight)
                   .at(10, size.height - 40)
                   .onClick(dialogClickHandler)
                   .created();
    if (!yesNo)
        noButton->hide();
}

// The modal child stays set: nothing reads it once the owner is enabled.
bool FormMsgBox::releaseOwner()
{
    releaseOwnerForm(false);
    return true;
}

void FormMsgBox::deliverResult()
{
    getOwner()->dialogResult(dialogId, result);
}

void FormMsgBox::resizeHook()
{
}

bool FormMsgBox::keyPressHook()
{
    return true;
}

bool FormMsgBox::acceptsKey(int character)
{
    return character != characterTab && character != characterReturn;
}

void FormMsgBox::keyDownHook(Keysym keysym)
{
    answerKey(keysym);
}

void FormMsgBox::keyUpHook(Keysym)
{
}

void FormMsgBox::spareHook1()
{
}

void FormMsgBox::mouseUpHook(Point)
{
}

void FormMsgBox::mouseDownHook(Point)
{
}

void FormMsgBox::spareHook2()
{
}

void FormMsgBox::spareHook3()
{
}

void FormMsgBox::buttonClicked(GUIElement* button)
{
    if (!isOpen() || !releaseOwner())
        return;
    if (confirmButton && button->getId() == confirmButton->getId())
        result = yesNo ? DialogAnswer::Yes : DialogAnswer::Ok;
    else if (noButton && button->getId() == noButton->getId())
        result = DialogAnswer::No;
    closeDialog();
}

void FormMsgBox::spareHook4()
{
}

void FormMsgBox::setMessageText(const std::string& text)
{
    messageText = text;
    if (isCreated() && messageCell)
        messageCell->setCaption(messageText);
}

namespace {

// The first registered form; null when there is none.
Form* defaultOwner()
{
    return forms.empty() ? nullptr : static_cast<Form*>(forms.front());
}

void showBox(DialogId dialogId, bool yesNo, Form* owner, const std::string& text,
    const std::string& title, bool byWords = false)
{
    if (!owner)
        owner = defaultOwner();
    if (!owner) {
        writeLog("ERRORE: message box without a form to own it");
        return;
    }
    // The old box may be the one whose close is running (the owner's
    // dialogResult shows the next box), so the loop deletes it later.
    if (currentMessageBox) {
        if (currentMessageBox->isCreated())
            currentMessageBox->destroyWindow();
        retireForm(currentMessageBox);
        currentMessageBox = nullptr;
    }
    currentMessageBox
        = new FormMsgBox(dialogId, yesNo, owner->getDisplay(), owner, title, text, byWords);
}

} // namespace

void showMessageBox(
    DialogId dialogId, Form* owner, const std::string& text, const std::string& title)
{
    showBox(dialogId, true, owner, text, title);
}

void showMessageBox(DialogId dialogId, const std::string& text, const std::string& title)
{
    showBox(dialogId, true, nullptr, text, title);
}

void showInfoBox(DialogId dialogId, Form* owner, const std::string& text, const std::string& title)
{
    showBox(dialogId, false, owner, text, title);
}

void showInfoBox(Form* owner, const std::string& text, const std::string& title)
{
    showBox(DialogId::NoId, false, owner, text, title);
}

void showInfoBox(const std::string& text, const std::string& title)
{
    showBox(DialogId::NoId, false, nullptr, text, title);
}

void showTextBox(DialogId dialogId, Form* owner, const std::string& text, const std::string& title)
{
    showBox(dialogId, false, owner, text, title, true);
}
