// Shared pieces of the event-loop tests: a recording form and child, events
// sent to a form's window through the X server, and a bounded loop run.
//
// A run sends a timer-tick client message last; the loop form stops the loop
// when that tick arrives, after every earlier event has been handled. A
// guard timer fails the run if the loop has not ended after three seconds.
#pragma once

#include <gtest/gtest.h>

#include "XTestSupport.h"
#include "toolkit/Child.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/Form.h"

#include <string>
#include <vector>

DisplayConnection& loopConnection();
Display* loopDisplay();

// Every recorded handler call, "name.event(argument)".
extern std::vector<std::string> recorded;
void record(GUIElement* element, const std::string& what);
// Installs recording handlers for every event the loop delivers.
void watch(GUIElement* element, const std::string& name);

// A form that ends the loop on a tick client message.
class LoopForm : public Form {
public:
    explicit LoopForm(bool dialog = false);
    void timerTick() override;
};

// A child that is created and shown on the spot.
class Spot : public Child {
public:
    Spot(GUIElement* parentElement, const std::string& name, int atX, int atY, int w = 20,
        int h = 20, const char* kindName = "cell");
    void create() override;
};

void sendButton(Form* form, int type, unsigned button, int atX, int atY);
void sendClick(Form* form, int atX, int atY); // press and release of button 1
void sendKey(Form* form, int type, KeySym keysym);
void sendKeyStroke(Form* form, KeySym keysym); // press and release
// A key event with Shift held.
void sendShiftedKey(Form* form, int type, KeySym keysym);
void sendMotion(Form* form, int atX, int atY);
void sendCrossing(Form* form, int type);
void sendCloseRequest(Form* form);
void sendTick(Form* form);

// Sends the final tick, runs the real loop on the form and returns what was
// recorded meanwhile; fails the test when the guard timer fired.
std::vector<std::string> runLoop(Form* loopForm);

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
