// FormMain: the game table, the program's 800 x 600 main window on the table
// green. It owns every control of the game (the 44 card places, the totals,
// the status line, the buttons, the hand-score panel), the step timer, the
// sound player, the card pictures and the dialogs it opens, and one GameState
// that holds the rules' state.
//
// Input becomes one call on the GameState: a press on a card place, a button
// click, a timer tick. The TableChange it returns is then shown through the
// card places and cells, so that the screen always mirrors the state: a card
// place's valueText holds the card lying there and its visibility says whether
// the card is still there.
//
// The constructor creates and maps the window; the controls are built when the
// window is created (onLoad) and the pictures at the first paint, which also
// starts the step timer. A confirmed exit stops the timer and the event loop.
#pragma once

#include "CardMoves.h"
#include "Hint.h"
#include "KeyboardPlay.h"
#include "LastTrickView.h"
#include "PlayableMarks.h"
#include "TableView.h"
#include "TrickOutcome.h"
#include "TableOptions.h"
#include "TableScores.h"
#include "records/MatchRecord.h"
#include "records/MatchReplay.h"
#include "rules/GameState.h"
#include "toolkit/Form.h"
#include "toolkit/ServerImage.h"

#include <array>
#include <memory>
#include <string>

class ButtonCustom;
class CellControl;
class DisplayConnection;
class FormAbout;
class FormNamePlayer;
class FormScores;
class FormOptions;
class FormPlayWithOthers;
class FormRules;
class MyImage;
class NetworkTable;
struct NetworkOptions;
class PanelChildren;
class SoundPlayer;
class Timer;

class FormMain : public Form {
public:
    FormMain(DisplayConnection* connection, const std::string& title);
    ~FormMain() override;

    // Overrides of Form.
    void paint() override;
    void scaleChanged() override;
    void reserved2() override;
    // The turn step: one GameState::stepGame, shown.
    void timerTick() override;
    // Only (DialogId::Exit, DialogAnswer::Yes) ends the program.
    void dialogResult(DialogId dialogId, DialogAnswer answer) override;
    // What YES in the exit box does: the timer stops, a match in progress
    // stays in its record for the next start, and the loop is told to end.
    // A stop signal ends the game through here too.
    void leaveGame();

    // Operations added by the table, in slot order. Kept for the interface
    // and acted on by nothing, in place so the slot order stays: spareHook1
    // to spareHook6 and resizeHook are empty, keyPressHook accepts every
    // key, and acceptsKey is answered but nothing asks it. The reserved2
    // override only calls Form's. keyDownHook and keyUpHook, behind the
    // installed key handlers, hand the table's keys to the hint, the play
    // aids, the Scores dialog (F2) and the options (F1).
    virtual void buildControls();
    // Asks for confirmation and returns false, so no close request and no
    // EXIT click closes the window directly.
    virtual bool confirmExit();
    virtual void resizeHook();
    virtual bool keyPressHook();
    // False for Tab and carriage return.
    virtual bool acceptsKey(int character);
    virtual void keyDownHook(Keysym keysym);
    virtual void keyUpHook(Keysym keysym);
    virtual void spareHook1();
    virtual void spareHook2();
    // The human's press on a card place.
    virtual void cardPressed(GUIElement* element);
    // A press on the table itself: while a dialog is open over the table, a
    // beep and the dialog comes back on screen in front (mapped and out of
    // its icon when the window manager had minimised it) with the focus.
    virtual void formPressed(GUIElement* element);
    virtual void spareHook3();
    virtual void spareHook4();
    // START/CANCEL, INFO, EXIT and Continue.
    virtual void buttonClicked(GUIElement* button);
    virtual void spareHook5();
    virtual void spareHook6();

    // Lays out every card place showing the back, hides the trick places and
    // the hand panel, zeroes the totals and empties the status line. On a
    // window the server has just cleared the places are not erased first:
    // their pixels show the table's green already.
    void resetTable(bool onClearedWindow = false);
    // The card picture for picture id pictureIdOf(card) (cardBackPicture is
    // the back), made when it is first asked for after the first paint (null
    // before); an id above lastCardPicture is logged and gives the last
    // picture.
    ServerImage* pictureForId(int pictureId);
    void startMatch();
    void continueAfterHand();
    void cancelMatch();
    // Network play (NetworkTable): opens the table for others or joins one;
    // false when that failed (the player has been told).
    bool startNetwork(const NetworkOptions& networkOptions);
    NetworkTable* getNetwork() const { return network.get(); }
    // Hosting or joined: the match is a network match, kept in no record and
    // entered in no best scores or statistics.
    bool playsOnNetwork() const;
    // The "Play with others" dialog (F3, and "Play with others..." in the
    // Options dialog): its OK hosts or joins as the command line does, and
    // while a network table runs it lists who sits where. Nothing while
    // another dialog is open.
    void openPlayDialog();
    FormPlayWithOthers* getPlayForm() const { return playDialog.get(); }

    // Opens the player-name dialog over the table.
    void openPlayerNameDialog();

    // The running match kept on disk (FormMain_match.cpp): every change is
    // recorded before it shows, a match that ends or is abandoned removes
    // its record, and EXIT keeps it. At start, when an earlier run left a
    // match unfinished, the table asks whether to take it up (focus on YES):
    // YES rebuilds the table as it stood and the computers play on; NO counts
    // the match as abandoned and the table starts afresh. A damaged record
    // is set aside with one log line and never played from.
    void offerUnfinishedMatch();
    // The window size the player left the table at in an earlier run, asked
    // for again (FormMain_layout.cpp); and, at the end of the run, the size
    // the window has now stored when the player changed it.
    void restoreWindowSize();
    void keepWindowSize();
    MatchRecord& getMatchRecord() { return matchRecord; }
    // Opens the Scores dialog over the table, or over the dialog open over
    // it (FormMain_scores.cpp).
    void openScoresDialog();

    // The player's options (FormMain_options.cpp). The table holds one
    // GameOptions, read from the settings store when the table is built;
    // applyOptions hands the pace, the kept trick and the sound switch on.
    void applyOptions(const GameOptions& chosen);
    // OPTIONS and F1 (and "Rules..." in the Options dialog): the dialogs
    // over the table; nothing while another dialog is open.
    void openOptionsDialog();
    void openRulesDialog();
    ButtonCustom* getOptionsButton() const { return tableOptions.getButton(); }
    FormOptions* getOptionsForm() const { return tableOptions.getDialog(); }
    FormRules* getRulesForm() const { return tableOptions.getRules(); }

    // The table's parts, for the tests and the dialogs.
    GameState& getGame() { return game; }
    MyImage* getCardView(int place) const { return cardViews[place]; }
    CellControl* getStatusCell() const { return statusCell; }
    PanelChildren* getHandPanel() const { return handPanel; }
    CellControl* getHandScoreCell(int seatIndex) const { return handScoreCells[seatIndex]; }
    CellControl* getTotalCell(int seatIndex) const { return totalCells[seatIndex]; }
    CellControl* getTotalLabel(int seatIndex) const { return totalLabels[seatIndex]; }
    CellControl* getSeatLabel(int seatIndex) const { return seatLabels[seatIndex]; }
    CellControl* getScoreTitleCell() const { return scoreTitleCell; }
    ButtonCustom* getStartButton() const { return startButton; }
    ButtonCustom* getInfoButton() const { return infoButton; }
    ButtonCustom* getExitButton() const { return exitButton; }
    ButtonCustom* getContinueButton() const { return continueButton; }
    MyImage* getBannerView() const { return bannerView; }
    Timer* getStepTimer() const { return stepTimer; }
    FormAbout* getAboutForm() const { return aboutForm.get(); }
    FormNamePlayer* getNameDialog() const { return nameDialog.get(); }
    // The About box's banner, made at the first call after the first paint
    // (null before it).
    ServerImage* getAboutBannerPicture();

    // The play aids (FormMain_aids.cpp): their switches, and the aids
    // themselves for the tests.
    const LastTrickView& getLastTrickView() const { return lastTrickView; }
    const PlayableMarks& getPlayableMarks() const { return playableMarks; }
    const KeyboardPlay& getKeyboardPlay() const { return keyboardPlay; }
    const TrickOutcome& getTrickOutcome() const { return trickOutcome; }
    CardMoves& getCardMoves() { return cardMoves; }
    // Shows the last trick while held (the right button or L); false when
    // there is none to show or the aid is off.
    bool beginLastTrickLook();
    void endLastTrickLook();
    // Brings the bars and the selection frame in line with the switches and
    // the game after either changed outside a shown change.
    void playAidsChanged();
    bool isHintShown() const { return hint.isShown(); }
    GameOptions& getOptions() { return tableOptions.choices(); }
    MatchStatistics& getStatistics() { return scores.getStatistics(); }
    FormScores* getScoresDialog() const { return scores.getDialog(); }

    // The handlers the table installs; each only forwards to the table that
    // holds the element (FormMain.cpp).
    static FormMain* tableOf(GUIElement* element);
    static void pressForwarder(GUIElement* element, uint64_t tag, Point point);
    static void clickForwarder(GUIElement* element);
    static void tickForwarder(Timer* timer);

private:
    // Network play shows its changes through the table's own showing.
    friend class NetworkTable;

    static void loadForwarder(GUIElement* element, uint64_t tag);
    static bool queryCloseForwarder(GUIElement* element);
    static void resizeForwarder(GUIElement* element);
    static bool keyPressForwarder(GUIElement* element, int character);
    static void keyDownForwarder(GUIElement* element, Keysym keysym);
    static void keyUpForwarder(GUIElement* element, Keysym keysym);

    // Layout (FormMain_layout.cpp).
    void placeOnScreen(const DisplayConnection* connection);
    bool asLargeAsScreen(const DisplayConnection* connection);
    void fillScreenWhenAsLarge(const DisplayConnection* connection);
    void buildTotals(int cx, int vx, int ry);
    void buildButtons(int cx);
    void buildHandPanel(int tableWidth);
    void preparePictures();
    OwnedServerImage serverPicture(const unsigned char* paletteData, int width, int height);
    void layOutHand(
        int firstPlace, int step, bool downward, int originX, int originY, bool erasePlaces);

    // Showing what the rules did (FormMain_show.cpp).
    void showChange(const TableChange& change);
    void showMatchStart();
    void showMatchEnd(MatchResult result);
    void updateStepTimer();
    // The status while the trick the player completed waits on the table.
    static std::string waitingText();
    // The status of the idle table, before the first deal and after CANCEL.
    static std::string idleHelpText();
    static ServerImage* pictureSource(Form& form, int pictureId);

    void openAboutDialog();

    // Play aids (FormMain_aids.cpp).
    static void releaseForwarder(GUIElement* element, uint64_t tag, Point point);
    static void cardLandedForwarder(Form& form);
    static void rightDownForwarder(GUIElement* element, uint64_t tag, Point point);
    static void rightUpForwarder(GUIElement* element, uint64_t tag, Point point);
    void aidKeyDown(Keysym keysym);
    void aidKeyUp(Keysym keysym);
    // After each shown change: the bars, the selection frame and the focus.
    void afterChange(const TableChange& change);
    void paintAids();
    void limitCoveredCards();
    // After a release on the table: the loop moves the focus to the pressed
    // card place once its handler has run and drops it on the release, so a
    // Score panel opened by that card's play gives Continue the focus here.
    void settleAidFocus();
    void showExitQuestion();
    // Asks before a running match is thrown away; false when the aid is off
    // and the match is to be cancelled at once.
    bool askBeforeAbandon();
    void abandonAnswered(DialogAnswer answer);
    // The routes of the best scores (FormMain_scores.cpp).
    static void nameClosedForwarder(GUIElement* element);
    static void resetForwarder(Form* target, FormScores* dialog);
    // Drops a hint shown (a click or a command ends it).
    void endHint();
    // The match record (FormMain_match.cpp).
    void resumeAnswered(DialogAnswer answer);
    void resumeMatch();
    void showResumedMatch();
    // The routes of the options (FormMain_options.cpp).
    void optionsKeyDown(Keysym keysym);
    void optionsAnswered(DialogAnswer answer);
    void followRowOrder();
    // The "Play with others" dialog's OK: the entries checked, then hosting
    // or joining; a fault in them is told in a message box.
    void playAnswered(DialogAnswer answer);
    const GameOptions& choices() const { return tableOptions.choices(); }

    GameState game;
    // What the table shows, over the controls below (set by buildControls).
    TableView view { *this, pictureSource };
    CardMoves cardMoves { *this, view, cardLandedForwarder };
    LastTrickView lastTrickView;
    PlayableMarks playableMarks;
    KeyboardPlay keyboardPlay;
    Hint hint;
    TrickOutcome trickOutcome;
    std::array<MyImage*, placeCount> cardViews {};
    CellControl* statusCell = nullptr;
    PanelChildren* handPanel = nullptr;
    CellControl* scoreTitleCell = nullptr;
    std::array<CellControl*, seatCount> handScoreCells {};
    ButtonCustom* continueButton = nullptr;
    std::array<CellControl*, seatCount> totalLabels {};
    std::array<CellControl*, seatCount> totalCells {};
    std::array<CellControl*, seatCount - 1> seatLabels {};
    ButtonCustom* infoButton = nullptr;
    ButtonCustom* startButton = nullptr;
    ButtonCustom* exitButton = nullptr;
    MyImage* bannerView = nullptr;
    // The pictures outlive the controls that show them: the destructor
    // deletes the controls before the members go.
    OwnedServerImage bannerPicture;
    OwnedServerImage aboutBannerPicture;
    std::array<OwnedServerImage, cardCount + 1> cardPictures;
    // The window size at the start of the run, in device pixels.
    Size startWindowSize;
    std::unique_ptr<FormAbout> aboutForm;
    std::unique_ptr<FormNamePlayer> nameDialog;
    std::unique_ptr<FormPlayWithOthers> playDialog;
    Timer* stepTimer = nullptr;
    std::unique_ptr<SoundPlayer> soundPlayer;
    TableOptions tableOptions;
    TableScores scores { *this, tableOptions.choices(), nameDialog };
    MatchRecord matchRecord;
    // The match read back at start while the question is open.
    GameState unfinishedMatch;
    MatchReplay unfinishedReplay;
    std::unique_ptr<NetworkTable> network;
};
