#include "FormAbout.h"

#include "DialogHandlers.h"
#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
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

bool isElement(GUIElement* element, GUIElement* wanted)
{
    return wanted && element->getId() == wanted->getId();
}

} // namespace

FormAbout::FormAbout(Form* owner)
    : DialogForm(owner->getContext(), owner)
{
    setTitle(_("Info..."));
    setSize(dialogWidth, dialogHeight);
    centreOverOwner();
    setOptionA(false);
    setOptionB(false);
    setOptionC(false);
    setOptionE(true);
    installHandlers();
}

void FormAbout::installHandlers()
{
    setOnLoad(DialogHandlers<FormAbout>::load);
    setOnQueryClose(DialogHandlers<FormAbout>::queryClose);
    setOnKeyPress(DialogHandlers<FormAbout>::keyPress);
    setOnKeyDown(keyDownHandler);
    setOnKeyUp(keyUpHandler);
}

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
    bannerPanel->setSize(bannerWidth + 20, getActualHeight() - 73);
    bannerPanel->moveTo(10, 23);
    bannerPanel->create();
    bannerImage = new MyImage(bannerPanel, bannerPicture);
    bannerImage->setSize(bannerWidth, bannerHeight);
    bannerImage->moveTo(5, 5);
    bannerImage->create();
}

namespace {

// A left-aligned text cell of the text column.
CellControl* makeTextCell(
    FormAbout* dialog, const std::string& text, int cellWidth, int cellHeight, int left, int top)
{
    CellControl* cell = new CellControl(dialog);
    cell->setCaption(text);
    cell->setTextAlign(0);
    cell->setSize(cellWidth, cellHeight);
    cell->moveTo(left, top);
    return cell;
}

// Links are blue and placed with setPosition.
CellControl* makeLinkCell(FormAbout* dialog, const std::string& text, int cellWidth, int left)
{
    CellControl* cell = new CellControl(dialog);
    cell->setCaption(text);
    cell->setTextColor(linkColor);
    cell->setTextAlign(0);
    cell->setMarkB(true);
    cell->setOnMouseDown(linkHandler);
    cell->setSize(cellWidth, 12);
    cell->setPosition(left, 68);
    cell->create();
    return cell;
}

} // namespace

void FormAbout::buildTexts()
{
    int column = bannerWidth + 45;
    int columnWidth = getActualWidth() - bannerWidth - 55;
    productCell = makeTextCell(this, productLine, columnWidth, 25, column, 17);
    productCell->setTextColor(0xFFFFFF);
    productCell->create();
    noticeCell = makeTextCell(this, noticeLine, columnWidth, 25, column, 38);
    noticeCell->create();
}

void FormAbout::buildLinks()
{
    webLinkCell = makeLinkCell(this, webAddress, 200, bannerWidth + 45);
    mailLinkCell = makeLinkCell(this, contactAddress(), 150, bannerWidth + 255);
    int columnWidth = getActualWidth() - bannerWidth - 55;
    aboutTextCell
        = makeTextCell(this, aboutText, columnWidth, getActualHeight() - 145, bannerWidth + 45, 95);
    aboutTextCell->setSunkenBorder(true);
    aboutTextCell->create();
}

void FormAbout::buildButton()
{
    int columnWidth = getActualWidth() - bannerWidth - 55;
    okButton = new ButtonCustom(this, _("OK"));
    okButton->setOnClick(DialogHandlers<FormAbout>::click);
    okButton->setSize(80, 28);
    okButton->moveTo(
        bannerWidth + 45 + columnWidth / 2 - okButton->getWidth() / 2, getActualHeight() - 37);
    okButton->create();
}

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
    if (!isOpen() || !button || !isElement(button, okButton))
        return;
    if (!releaseOwner())
        return;
    closeDialog();
}

void FormAbout::linkClicked(GUIElement* element, Point)
{
    if (isElement(element, webLinkCell))
        startShellCommand("firefox " + webAddress);
    else if (isElement(element, mailLinkCell))
        startShellCommand("thunderbird -compose to=\"" + mailLinkCell->getCaption() + "\"");
}
