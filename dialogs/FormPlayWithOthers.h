// FormPlayWithOthers: the "Play with others" dialog over the table. A text
// box for the name the others see (at most 16 characters), an option group
// "Host a table" / "Join a table", a box for the port (hosting) or the
// address HOST[:PORT] (joining), a box for the table's code (hosting: the
// code others must give, joining: the code the host read out), the list of
// who sits where ("Players"), and the buttons "OK" and "Cancel".
//
// Switching between Host and Join keeps what was typed for each: the address
// box and the code box show the entries of the chosen way.
//
// "OK" (and Return) reads the controls into the entries, closes the dialog
// and reports DialogAnswer::Ok under DialogId::PlayWithOthers; the owner
// then takes getEntries and checks them. "Cancel" and Escape report Cancel;
// the window manager's close request closes the dialog without a report.
//
// Use: construct over the owner (disabled at once), setDisplay, setEntries,
// optionally setPlayers, show. The holder deletes the dialog after it has
// closed, and with it its controls.
#pragma once

#include "dialogs/DialogForm.h"
#include "dialogs/DialogReport.h"

#include <array>
#include <string>
#include <vector>

class ButtonCustom;
class CellControl;
class OptionBox;
class TextBoxCustom;

struct PlayWithOthersEntries {
    bool join = false;
    std::string name;
    // Hosting: the port; joining: HOST[:PORT].
    std::string hostPort = "47474";
    std::string joinAddress;
    std::string hostCode;
    std::string joinCode;
};

class FormPlayWithOthers : public DialogForm {
public:
    static constexpr int nameLength = 16;
    static constexpr int playerLines = 4;

    explicit FormPlayWithOthers(Form* owner);

    void setEntries(const PlayWithOthersEntries& given) { entries = given; }
    const PlayWithOthersEntries& getEntries() const { return entries; }
    // One line for each seat, shown under "Players"; none shows "Nobody is
    // at a network table.".
    void setPlayers(const std::vector<std::string>& lines);

    TextBoxCustom* getNameBox() const { return nameBox; }
    OptionBox* getWayGroup() const { return wayGroup; }
    CellControl* getAddressLabel() const { return addressLabel; }
    TextBoxCustom* getAddressBox() const { return addressBox; }
    CellControl* getCodeLabel() const { return codeLabel; }
    TextBoxCustom* getCodeBox() const { return codeBox; }
    CellControl* getPlayerCell(int line) const { return playerCells[line]; }
    ButtonCustom* getOkButton() const { return okButton; }
    ButtonCustom* getCancelButton() const { return cancelButton; }

    // Operations added by the dialog, in slot order.
    virtual void buildControls();
    virtual bool releaseOwner();
    // Return and Delete act as "OK", Escape as "Cancel"; both are consumed.
    virtual bool filterKey(int character);
    virtual void buttonClicked(GUIElement* button);
    // The option group chose Host or Join: the boxes show that way's entries.
    virtual void wayChanged();

private:
    void readBoxes();
    void showWay();
    void showPlayers();
    void finish(DialogAnswer answer);

    TextBoxCustom* nameBox = nullptr;
    OptionBox* wayGroup = nullptr;
    CellControl* addressLabel = nullptr;
    TextBoxCustom* addressBox = nullptr;
    CellControl* codeLabel = nullptr;
    TextBoxCustom* codeBox = nullptr;
    CellControl* playersLabel = nullptr;
    std::array<CellControl*, playerLines> playerCells {};
    ButtonCustom* okButton = nullptr;
    ButtonCustom* cancelButton = nullptr;
    PlayWithOthersEntries entries;
    std::vector<std::string> players;
    // The way the boxes show now (the entries' join until the group moves).
    bool shownJoin = false;
};
