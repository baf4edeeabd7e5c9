// FormOptions: the "Options" dialog over the table. Eight check boxes, a slider
// for the pause between computer cards (0.6 to 2.4 seconds in steps of 0.3,
// its value shown in seconds beside it), an option group for the computer
// players with a check box that gives the expert two cores, a button "Play
// with others..." beside them, and the buttons "OK", "Cancel", "Rules...",
// "Defaults" and "Scores...".
//
// The dialog edits a copy of the choices it is given (setChoices). "OK" (and
// Return) reads the controls into that copy, closes the dialog and reports
// DialogAnswer::Ok to the owner's dialogResult under DialogId::Options; the
// owner then takes getChoices. "Cancel" and Escape report Cancel;
// the window manager's close request closes the dialog without a report; both
// leave the copy as it was given.
// "Defaults" puts every control back to the defaults of GameOptions and
// closes nothing. "Rules..." opens the Rules page over this dialog.
// "Scores..." closes the dialog as "Cancel" does and reports
// DialogAnswer::Scores, so that the owner opens its scores over itself;
// "Play with others..." likewise reports DialogAnswer::PlayWithOthers.
//
// Use: construct over the owner (disabled at once), setDisplay, setChoices,
// show. The holder deletes the dialog after it has closed, and with it its
// controls and the Rules page it opened.
#pragma once

#include "dialogs/DialogForm.h"
#include "dialogs/DialogReport.h"
#include "records/GameOptions.h"

#include <array>
#include <memory>
#include <string>

class ButtonCustom;
class CellControl;
class CheckBox;
class FormRules;
class OptionBox;
class Slider;

// The check boxes, in the order they stand in the dialog.
enum OptionsCheck {
    checkMarkPlayable,
    checkConfirmAbandon,
    checkKeepPlayerTrick,
    checkPauseWhileDialog,
    checkSounds,
    checkMatchSummary,
    checkSortCards,
    checkAnimateCards,
    optionsCheckCount,
};

class FormOptions : public DialogForm {
public:
    explicit FormOptions(Form* owner);
    ~FormOptions() override;

    // The choices the controls start from; afterwards, once confirmed, the
    // choices the player made.
    void setChoices(const GameOptions& options) { choices = options; }
    const GameOptions& getChoices() const { return choices; }

    CheckBox* getCheckBox(int which) const { return checkBoxes[which]; }
    Slider* getPaceSlider() const { return paceSlider; }
    CellControl* getPaceCell() const { return paceCell; }
    CellControl* getPlayerLabel() const { return playerLabel; }
    OptionBox* getPlayerGroup() const { return playerGroup; }
    CheckBox* getTwoCoresBox() const { return twoCoresBox; }
    ButtonCustom* getOkButton() const { return okButton; }
    ButtonCustom* getCancelButton() const { return cancelButton; }
    ButtonCustom* getRulesButton() const { return rulesButton; }
    ButtonCustom* getDefaultsButton() const { return defaultsButton; }
    ButtonCustom* getScoresButton() const { return scoresButton; }
    ButtonCustom* getPlayButton() const { return playButton; }
    FormRules* getRulesPage() const { return rulesPage.get(); }

    // The pause of a slider value, in tenths of a second, and its caption
    // ("1.2 s", in Italian "1,2 s").
    static int tenthsOfSliderValue(int value);
    static std::string paceCaption(int tenths);

    // Operations added by the dialog, in slot order.
    virtual void buildControls();
    virtual bool releaseOwner();
    // Return and Delete act as "OK", Escape as "Cancel"; both are consumed
    // (false). Nothing while the Rules page is open over the dialog.
    virtual bool filterKey(int character);
    virtual void buttonClicked(GUIElement* button);
    // The slider moved: the caption beside it follows.
    virtual void paceChanged(int value);

private:
    void buildChecks();
    void buildPace();
    void buildPlayers();
    void buildButtons();
    void showChoices(const GameOptions& options);
    void readControls();
    void finish(DialogAnswer answer);
    void openRules();

    std::array<CheckBox*, optionsCheckCount> checkBoxes {};
    CellControl* paceLabel = nullptr;
    Slider* paceSlider = nullptr;
    CellControl* paceCell = nullptr;
    CellControl* playerLabel = nullptr;
    OptionBox* playerGroup = nullptr;
    CheckBox* twoCoresBox = nullptr;
    ButtonCustom* okButton = nullptr;
    ButtonCustom* cancelButton = nullptr;
    ButtonCustom* rulesButton = nullptr;
    ButtonCustom* defaultsButton = nullptr;
    ButtonCustom* scoresButton = nullptr;
    ButtonCustom* playButton = nullptr;
    std::unique_ptr<FormRules> rulesPage;
    GameOptions choices;
};
