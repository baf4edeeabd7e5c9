/*
 * Builds and runs an information dialog over its owner. The constructor takes the owner, sizes and
 * centres the form and installs the handlers. The setters then store the picture and texts, and
 * the load handler makes the controls from them, with the right column placed by the banner's
 * width. A click or an answer key closes through buttonClicked, which releases the owner first,
 * while a close request reaches releaseOwner directly.
 */
#include "FormAbout.h"

#include "DialogHandlers.h"
#include "controls/ControlBuilder.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "util/Process.h"
#include "util/ProgramInfo.h"
#include "util/Translation.h"

namespace {

constexpr int dialogWidth = 600;
constexpr int dialogHeight = 210;
// The web address starts with "https://www."; the mail domain is the rest.
constexpr size_t webPrefixLength = 12;
constexpr int64_t linkColor = 0x0000FF;
// Inside the frame of the freeware text.
constexpr int textMargin = 6;

// Installed on the dialog alone, so the element is a FormAbout and needs no lookup, unlike in
// linkHandler, which fires for the link cells.
void keyDownHandler(GUIElement* element, Keysym keysym)
{
    static_cast<FormAbout*>(element)->keyDownHook(keysym);
}

void keyUpHandler(GUIElement* element, Keysym keysym)
{
    static_cast<FormAbout*>(element)->keyUpHook(keysym);
}

void linkHandler(GUIElement* element, uint64_t, Point point)
{
    FormAbout* dialog = dialogOf<FormAbout>(element);
    if (dialog)
        dialog->linkClicked(element, point);
}

// Compares ids. A control that is not built yet (null) matches nothing, but element itself must
// not be null.
bool isElement(GUIElement* element, GUIElement* wanted)
{
    return wanted && element->getId() == wanted->getId();
}

} // namespace

// The owner must not be null here, although DialogForm accepts that: its context is read before
// the base runs.
FormAbout::FormAbout(Form* owner)
    : DialogForm(owner->getContext(), owner)
{
    setTitle(_("Info..."));
    setSize(dialogWidth, dialogHeight);
    // Centring uses the current size, so it must follow setSize.
    centreOverOwner();
    setOptionA(false);
    setOptionB(false);
    setOptionC(false);
    setOptionE(true);
    installHandlers();
}

void FormAbout::installHandlers()
{
    // Until load fires, the control pointers stay null.
    setOnLoad(DialogHandlers<FormAbout>::load);
    setOnQueryClose(DialogHandlers<FormAbout>::queryClose);
    setOnKeyPress(DialogHandlers<FormAbout>::keyPress);
    setOnKeyDown(keyDownHandler);
    setOnKeyUp(keyUpHandler);
}

// Only stores the values, so it must run before the controls are built; the width also moves
// everything in the right column.
void FormAbout::setBanner(ServerImage* picture, int pictureWidth, int pictureHeight)
{
    bannerPicture = picture;
    bannerWidth = pictureWidth;
    bannerHeight = pictureHeight;
}

void FormAbout::reserved2()
{
    Form::reserved2();
}

void FormAbout::buildControls()
{
    buildBanner();
    buildTexts();
    buildLinks();
    buildButton();
}

void FormAbout::buildBanner()
{
    bannerPanel = new PanelChildren(this);
    bannerPanel->setBorder(true);
    // From x 10 the panel ends at bannerWidth + 30, which leaves 15 pixels before the text column.
    bannerPanel->setSize(bannerWidth + 20, getActualHeight() - 73);
    bannerPanel->moveTo(10, 23);
    bannerPanel->create();
    bannerImage = new MyImage(bannerPanel, bannerPicture);
    bannerImage->setSize(bannerWidth, bannerHeight);
    bannerImage->moveTo(5, 5);
    bannerImage->create();
}

// The texts are left-aligned cells of the text column.
void FormAbout::buildTexts()
{
    int column = bannerWidth + 45;
    // Leaves 10 pixels at the right edge: an actual width of 600 and a banner of 200 give a column
    // from 245 to 590.
    int columnWidth = getActualWidth() - bannerWidth - 55;
    productCell = addCell(this, productLine)
                      .align(0)
                      .size(columnWidth, 25)
                      .at(column, 17)
                      .textColour(0xFFFFFF)
                      .created();
    noticeCell = addCell(this, noticeLine).align(0).size(columnWidth, 25).at(column, 38).created();
}

// Links are blue and placed with setPosition.
void FormAbout::buildLinks()
{
    webLinkCell = addCell(this, webAddress)
                      .textColour(linkColor)
                      .align(0)
                      .markB()
                      .onMouseDown(linkHandler)
                      .size(200, 12)
                      .placedAt(bannerWidth + 45, 68)
                      .created();
    // The web link ends at bannerWidth + 245, so 10 pixels separate the two links.
    mailLinkCell = addCell(this, contactAddress())
                       .textColour(linkColor)
                       .align(0)
                       .markB()
                       .onMouseDown(linkHandler)
                       .size(150, 12)
                       .placedAt(bannerWidth + 255, 68)
                       .created();
    int columnWidth = getActualWidth() - bannerWidth - 55;
    // Ends 50 pixels above the bottom, clear of the button, which starts 37 above it.
    aboutTextCell = addCell(this, aboutText)
                        .align(0)
                        .size(columnWidth, getActualHeight() - 145)
                        .at(bannerWidth + 45, 95)
                        .sunken()
                        .created();
    aboutTextCell->setWordMargin(textMargin);
}

void FormAbout::buildButton()
{
    int columnWidth = getActualWidth() - bannerWidth - 55;
    const int okWidth = 80;
    okButton = addButton(this, _("OK"))
                   .onClick(DialogHandlers<FormAbout>::click)
                   .size(okWidth, 28)
                   .at(bannerWidth + 45 + columnWidth / 2 - okWidth / 2, getActualHeight() - 37)
                   .created();
}

// The cut goes by length alone, whatever the prefix says: a web address of 20 characters leaves
// its last 8 as the domain.
std::string FormAbout::contactAddress() const
{
    // An address shorter than its prefix leaves the domain empty.
    std::string domain
        = webAddress.size() >= webPrefixLength ? webAddress.substr(webPrefixLength) : std::string();
    return std::string(contactName) + "@" + domain;
}

bool FormAbout::releaseOwner()
{
    releaseOwnerForm(true);
    return true;
}

void FormAbout::resizeHook()
{
}

// Answers through buttonClicked, so a key that arrives after the dialog has closed is stopped by
// the isOpen test there.
bool FormAbout::filterKey(int character)
{
    if (isAnswerKey(character, true)) {
        buttonClicked(okButton);
        return false;
    }
    return true;
}

void FormAbout::keyDownHook(Keysym)
{
}

void FormAbout::keyUpHook(Keysym)
{
}

void FormAbout::buttonClicked(GUIElement* button)
{
    // Testing isOpen first keeps a late event from releasing the owner a second time.
    if (!isOpen() || !button || !isElement(button, okButton))
        return;
    // closeDialog makes no call to enable the owner itself, so the release has to come before it.
    if (!releaseOwner())
        return;
    closeDialog();
}

// The mail address is read back from the cell's caption, which buildLinks filled from
// contactAddress.
void FormAbout::linkClicked(GUIElement* element, Point)
{
    if (isElement(element, webLinkCell))
        startShellCommand("firefox " + webAddress);
    else if (isElement(element, mailLinkCell))
        startShellCommand("thunderbird -compose to=\"" + mailLinkCell->getCaption() + "\"");
}
