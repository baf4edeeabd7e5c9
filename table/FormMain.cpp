/*
 * Connects the toolkit's events to the table and governs how the table is set up and torn down.
 * Each static forwarder looks up the table that holds the element and passes the event to one of
 * its methods, doing nothing or giving a default answer when there is none. The constructor
 * applies the stored options and installs the handlers before it creates the window, and the
 * destructor takes things apart in a fixed order. Keys go through one hook that offers them to the
 * hint, the aids, the dialogs and the options in turn.
 */
#include "FormMain.h"
#include "NetworkTable.h"
#include "toolkit/DisplayScale.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "controls/MyImage.h"
#include "controls/PanelChildren.h"
#include "dialogs/DialogLookup.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormNamePlayer.h"
#include "dialogs/FormScores.h"
#include "dialogs/FormOptions.h"
#include "dialogs/FormPlayWithOthers.h"
#include "dialogs/FormRules.h"
#include "toolkit/Application.h"
#include "toolkit/Timer.h"
#include "util/SoundPlayer.h"
#include "util/SoundSwitch.h"

FormMain* FormMain::tableOf(GUIElement* element)
{
    return dialogOf<FormMain>(element);
}

void FormMain::pressForwarder(GUIElement* element, uint64_t, Point)
{
    FormMain* table = tableOf(element);
    if (!table)
        return;
    // The form is tested first, so a press on the bare table never reaches cardPressed; a press on
    // a child is taken as one on a card place.
    if (asForm(element))
        table->formPressed(element);
    else if (element->isChild())
        table->cardPressed(element);
}

void FormMain::clickForwarder(GUIElement* element)
{
    if (FormMain* table = tableOf(element))
        table->buttonClicked(element);
}

void FormMain::tickForwarder(Timer* timer)
{
    if (FormMain* table = tableOf(timer))
        table->timerTick();
}

void FormMain::loadForwarder(GUIElement* element, uint64_t)
{
    if (FormMain* table = tableOf(element))
        table->buildControls();
}

bool FormMain::queryCloseForwarder(GUIElement* element)
{
    FormMain* table = tableOf(element);
    // Without a table the close goes ahead; with one, confirmExit decides.
    return table ? table->confirmExit() : true;
}

void FormMain::resizeForwarder(GUIElement* element)
{
    if (FormMain* table = tableOf(element))
        table->resizeHook();
}

bool FormMain::keyPressForwarder(GUIElement* element, int)
{
    FormMain* table = tableOf(element);
    return table ? table->keyPressHook() : true;
}

void FormMain::keyDownForwarder(GUIElement* element, Keysym keysym)
{
    if (FormMain* table = tableOf(element))
        table->keyDownHook(keysym);
}

void FormMain::keyUpForwarder(GUIElement* element, Keysym keysym)
{
    if (FormMain* table = tableOf(element))
        table->keyUpHook(keysym);
}

FormMain::FormMain(DisplayConnection* connection, const std::string& title)
    : Form(nullptr)
    , matchRecord(MatchRecord::tablePath())
{
    if (connection)
        setDisplay(connection);
    soundPlayer = std::make_unique<SoundPlayer>();
    GameOptions stored;
    stored.load();
    applyOptions(stored);
    // Hands out the address of a member, which is why the destructor takes it back with nullptr
    // before the members go.
    followSoundSwitch(&tableOptions.choices().sounds);
    scores.setRoutes(nameClosedForwarder, resetForwarder);
    scores.load();
    setSize(800, 600);
    setTitle(title);
    setOptionC(false);
    setOptionB(true);
    // The handlers have to be in place before create() below, since the load handler is what
    // builds the controls.
    setOnLoad(loadForwarder);
    setOnQueryClose(queryCloseForwarder);
    setOnResize(resizeForwarder);
    setOnKeyPress(keyPressForwarder);
    setOnKeyDown(keyDownForwarder);
    setOnKeyUp(keyUpForwarder);
    setOnMouseDown(pressForwarder);
    setOnMouseUp(releaseForwarder);
    setOnRightButton(rightDownForwarder, rightUpForwarder);
    setBackColor(0x077F00);
    setResizable(true);
    placeOnScreen(connection);
    // Kept in device pixels, so at scale 2 a width of 800 is stored as 1600; it is taken before
    // the window may be made to fill the screen.
    startWindowSize = { toDevice(getWidth()), toDevice(getHeight()) };
    create();
    fillScreenWhenAsLarge(connection);
    // Only the first table becomes mainForm, and the destructor clears it only when it still
    // points to this one.
    if (!mainForm)
        mainForm = this;
}

// The order matters where it shows: the timer stops before anything it
// steps goes, the window goes before the controls, and the controls go here
// (Form's destructor would delete them only after the members), so the
// pictures they show, released with the members, outlive them. The dialogs
// and the sound player go with the members too.
FormMain::~FormMain()
{
    // The others hear the end first, while the table still stands.
    network.reset();
    // Null until the timer has been made, so a table destroyed earlier has nothing to stop.
    if (stepTimer)
        stepTimer->stop();
    soundPlayer->stop();
    followSoundSwitch(nullptr);
    destroyWindow();
    deleteChildren(this);
    if (mainForm == this)
        mainForm = nullptr;
}

void FormMain::reserved2()
{
    Form::reserved2();
}

void FormMain::resizeHook()
{
}

bool FormMain::keyPressHook()
{
    return true;
}

bool FormMain::acceptsKey(int character)
{
    return character != characterTab && character != characterReturn;
}

void FormMain::keyDownHook(Keysym keysym)
{
    const GameOptions& options = tableOptions.choices();
    // Set again at each key, before the hint sees it, so that a change of options counts at once;
    // 0 stands for any computer player but Expert.
    hint.setExpertChains(
        options.computerPlayer == ComputerPlayer::Expert ? options.expertChains() : 0);
    hint.keyDown(view, game, keyboardPlay, keysym);
    aidKeyDown(keysym);
    // F2 and F3 work only while the table is enabled, whereas F11 works either way. No key ends
    // the chain, so optionsKeyDown sees them all.
    if (keysym == keysymF2 && isEnabled())
        openScoresDialog();
    if (keysym == keysymF3 && isEnabled())
        openPlayDialog();
    if (keysym == keysymF11)
        toggleFullScreen();
    optionsKeyDown(keysym);
}
void FormMain::keyUpHook(Keysym keysym)
{
    aidKeyUp(keysym);
}
void FormMain::spareHook1()
{
}
void FormMain::spareHook2()
{
}
void FormMain::spareHook3()
{
}
void FormMain::spareHook4()
{
}
void FormMain::spareHook5()
{
}
void FormMain::spareHook6()
{
}

void FormMain::openPlayerNameDialog()
{
    // nameDialog was also handed to the best scores when the table was built, so both work on the
    // same owning pointer.
    openPlayerNameDialogOver(this, nameDialog);
}
