// FormAbout: the "Info..." dialog. It shows the banner on a framed panel at
// the left and, at the right, the product line, the notice line, a web link,
// a mail link, the freeware text and an "OK" button. A click on the web link
// starts a web browser on the web address, a click on the mail link a mail
// program with a new message to the contact address; both run in a child
// process that is never waited for, and the dialog stays open.
//
// The contact address is the fixed local part contactName, "@" and the web
// address without its 12-character "https://www." prefix.
//
// Use: construct over the owner (the owner is disabled at once), call
// setDisplay and the setters, then show; the controls are built when the
// window is created. "OK", Return, Escape, Delete and the window manager's
// close request close the dialog and enable the owner again. The object
// stays allocated until its holder deletes it, and deleting it deletes its
// controls (the ownership rule of GUIElement.h); the banner picture stays the
// caller's.
//
// The browser and mail command lines are handed to the shell unquoted (the
// address inside quotes), so the web address must be a fixed text of the
// build, never outside input.
#pragma once

#include "dialogs/DialogForm.h"
#include "toolkit/ServerImage.h"

#include <string>

class ButtonCustom;
class CellControl;
class MyImage;
class PanelChildren;

class FormAbout : public DialogForm {
public:
    explicit FormAbout(Form* owner);

    void setBanner(ServerImage* picture, int pictureWidth, int pictureHeight);
    void setProductLine(const std::string& text) { productLine = text; }
    void setNoticeLine(const std::string& text) { noticeLine = text; }
    void setAboutText(const std::string& text) { aboutText = text; }
    void setWebAddress(const std::string& text) { webAddress = text; }

    PanelChildren* getBannerPanel() const { return bannerPanel; }
    MyImage* getBannerImage() const { return bannerImage; }
    CellControl* getProductCell() const { return productCell; }
    CellControl* getNoticeCell() const { return noticeCell; }
    CellControl* getWebLinkCell() const { return webLinkCell; }
    CellControl* getMailLinkCell() const { return mailLinkCell; }
    CellControl* getAboutTextCell() const { return aboutTextCell; }
    ButtonCustom* getOkButton() const { return okButton; }

    void reserved2() override;

    // Operations added by the dialog, in slot order.
    virtual void buildControls();
    virtual bool releaseOwner();
    virtual void resizeHook();
    // Return, Escape and Delete act as "OK" and are consumed (false).
    virtual bool filterKey(int character);
    virtual void keyDownHook(Keysym keysym);
    virtual void keyUpHook(Keysym keysym);
    // Closes the dialog for okButton; nothing once the window is gone.
    virtual void buttonClicked(GUIElement* button);
    // Starts the browser or the mail program for a link cell; nothing for
    // any other element.
    virtual void linkClicked(GUIElement* element, Point point);

private:
    void installHandlers();
    void buildBanner();
    void buildTexts();
    void buildLinks();
    void buildButton();
    std::string contactAddress() const;

    MyImage* bannerImage = nullptr;
    CellControl* productCell = nullptr;
    CellControl* noticeCell = nullptr;
    PanelChildren* bannerPanel = nullptr;
    CellControl* aboutTextCell = nullptr;
    ButtonCustom* okButton = nullptr;
    CellControl* webLinkCell = nullptr;
    CellControl* mailLinkCell = nullptr;
    ServerImage* bannerPicture = nullptr;
    int bannerWidth = 0;
    int bannerHeight = 0;
    std::string productLine;
    std::string noticeLine;
    std::string aboutText;
    std::string webAddress;
};
