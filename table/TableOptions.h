// TableOptions: the player's options on the table: the one GameOptions of
// the run (read from the settings store when the table is built), the
// OPTIONS button, the Options dialog and the Rules page over the table, and
// handing the choices to the engine (its pace and its computer players).
// The table routes the button, F1 and the dialog's answer here.
#pragma once

#include "dialogs/DialogReport.h"
#include "records/GameOptions.h"
#include "toolkit/GUIElement.h"

#include <memory>

class ButtonCustom;
class Form;
class FormOptions;
class FormRules;
class GameState;

class TableOptions {
public:
    TableOptions();
    ~TableOptions();

    GameOptions& choices() { return options; }
    const GameOptions& choices() const { return options; }
    // Reads the stored choices.
    void load();
    // Takes the choices and hands the pace and the computer player to the
    // engine: the computer seats (those either computer player plays)
    // change hands; a seat of a person, or of any other kind, stays as it is.
    void apply(const GameOptions& chosen, GameState& game);

    void buildButton(Form& table, int x, NotifyHandler onClick);
    // The dialogs over the table; nothing while another dialog is open.
    void openDialog(Form& table);
    void openRules(Form& table);
    // The Options dialog's answer. OK applies the choices and saves those the
    // player changed (another game in the folder keeps the rest); a failed
    // save is logged by the store and the choices hold for the run. True when
    // the choices were applied.
    bool answered(DialogAnswer answer, GameState& game);
    // True while the step must not act: the Options dialog, the Rules page
    // or coveringDialog (the Scores dialog, or null) is open over the table,
    // directly or over another dialog; or any other dialog is open over it
    // and the player asked the computers to wait (pauseWhileDialogOpen).
    bool pausesStep(Form& table, const Form* coveringDialog) const;

    ButtonCustom* getButton() const { return button; }
    FormOptions* getDialog() const { return dialog.get(); }
    FormRules* getRules() const { return rules.get(); }

private:
    GameOptions options;
    ButtonCustom* button = nullptr;
    std::unique_ptr<FormOptions> dialog;
    std::unique_ptr<FormRules> rules;
};
