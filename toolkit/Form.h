// Form: a top-level window, the only kind of element that owns an X window.
// Its children paint into that window and get their input from the event loop,
// which routes every X event by the form's window id (findFormByWindow).
//
// create makes the window with fixed-size hints, the class "Velmarino.exe",
// the WM_DELETE_WINDOW protocol, the event mask the loop needs and, for a
// dialog, the dialog window type; during creation the load notification runs
// with creatingForm set (controls built there are drawn at the first Expose),
// then the window is mapped. Property operations store their values before
// the window exists and apply them to the window afterwards.
//
// paint repaints the children in construction order. The event loop gathers
// a burst of Expose events into one area: when it covers the window the
// whole form is repainted, else paint runs with the form's graphics context
// clipped to the area and skips the children wholly outside it.
//
// A connection (setDisplay) is required before create. The destructor
// unregisters the form, destroys a window that still exists and then deletes
// the child elements the form holds (the ownership rule of GUIElement.h).
//
// Dialog convention: a dialog is a form constructed with isDialog true; while
// it is open its owner is disabled, has mark A set and names the dialog as
// its modal child. A dialog is marked transient for its owner's window
// (setTransientFor), so window managers keep it above the owner and iconify
// the two together.
#pragma once

#include "toolkit/GUIElement.h"

#include <memory>
#include <vector>

class BackBuffer;
class DisplayConnection;
class PaintContext;

// What a dialog reports to its owner (dialogResult): the id it reports under
// and its answer, listed by the dialogs (dialogs/DialogReport.h).
enum class DialogId : int;
enum class DialogAnswer : int;

// X resource ids as plain integers, so includers do not see Xlib's macros.
using WindowId = unsigned long;
using AtomId = unsigned long;
using PixmapId = unsigned long;

// True exactly while a form's load notification runs during window creation.
extern bool creatingForm;

// A picture laid over the frames of a back-buffered form, in device pixels:
// the server pixmap that holds it and the area it covers.
struct OverlayPicture {
    PixmapId pixmap = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Copies the new frame of every back-buffered form to its window; the event
// loop calls it before each wait and after each event.
void presentBackBuffers();

// Told of every child that a form's paint repaints, just before its paint;
// for tests and tools that count what a repaint draws. Null by default.
using RepaintWatcher = void (*)(Form* form, GUIElement* child);
void setRepaintWatcher(RepaintWatcher watcher);

class Form : public GUIElement {
public:
    explicit Form(void* context);
    Form(void* context, bool isDialog);
    ~Form() override;

    AtomId getWmDeleteAtom() const { return wmDeleteAtom; }
    Form* getModalChild() const { return modalChild; }
    PixmapId getIcon() const { return icon; }

    // Marks the window as transient for the owner's window (WM_TRANSIENT_FOR):
    // at once when the window exists, else when it is created. The owner's
    // window is taken at the time of the call; a null owner or one without a
    // window clears the mark for windows created later.
    void setTransientFor(Form* owner);
    WindowId getTransientFor() const { return transientFor; }
    // Brings a created form back on screen wherever the user or the window
    // manager put it: maps it (which also takes an iconified window out of its
    // icon), asks the window manager to activate it, raises it and gives it
    // the input focus. A window that is not viewable yet gets the focus when
    // it is mapped (windowMapped).
    void restoreOnScreen();
    // The loop calls this on the window's MapNotify.
    void windowMapped();
    // Asks the window manager to keep the position given before create, also
    // where part of the window lies off the screen (the user-specified
    // position of the size hints, as a -geometry option gives it).
    void requirePosition() { positionRequired = true; }

    // The graphics context that every drawing surface on this form shares
    // (toolkit/PaintContext.h); null until the first paint. It outlives a
    // destroyed window (a surface still open in a handler that destroyed the
    // window must not draw through a freed context) and goes with the form.
    PaintContext* getPaintContext() const { return paintContext.get(); }
    void setPaintContext(std::unique_ptr<PaintContext> context);
    // False for a child that lies wholly outside the exposed area being
    // repainted; true for every child at any other time.
    bool isInPaintArea(GUIElement* element);

    // Overrides of the element interface, in slot order.
    int getWidth() override;
    int getActualWidth() override;
    int getHeight() override;
    int getActualHeight() override;
    Point getPosition() override;
    void setBackColor(int64_t color) override;
    void show() override;
    void showWindow() override;
    void hide() override;
    void setFocusMark() override;
    void paint() override;
    void setMarkA(bool value) override;
    void create() override;
    void applyPosition() override;
    void applySize() override;
    void applyBackHook() override;
    void applyRaise() override;
    void applyLower() override;
    void applyAttach(GUIElement* element) override;
    void applyFont() override;

    // Operations added by forms, in slot order. Slots kept for the
    // interface that nothing acts on stay in place, since moving one would
    // renumber the slots after it: reserved3 to reserved5 are empty;
    // setOptionA to setOptionE only store their flag, which nothing reads;
    // getTitle2 and showForm2 are second names of getTitle and showForm;
    // markBOn and markBOff set and clear mark B (GUIElement) once created.
    virtual void reserved3();
    virtual void reserved4();
    virtual std::string getTitle();
    virtual void setTitle(const std::string& text);
    virtual std::string getTitle2();
    virtual void setTitleChars(const char* characters, int length);
    virtual void beforeMap();
    virtual void timerTick();
    virtual void reserved5();
    virtual void setOptionB(bool value);
    virtual void setOptionC(bool value);
    virtual void setOptionD(bool value);
    virtual void destroyWindow();
    virtual void dialogResult(DialogId dialogId, DialogAnswer answer);
    virtual bool isDialog();
    virtual void setIcon(PixmapId pixmap);
    virtual void setClientSize(int clientWidth, int clientHeight);
    virtual void adjustClientSize(int clientWidth, int clientHeight, bool movePosition);
    virtual void setOptionE(bool value);
    virtual void setOptionA(bool value);
    virtual void setModalChild(Form* form);
    virtual void storeGeometry(int newX, int newY, int newWidth, int newHeight);
    virtual void setDisplay(DisplayConnection* displayConnection);
    virtual DisplayConnection* getDisplay();
    virtual void centerOnScreen();
    virtual void showForm();
    virtual void showForm2();
    virtual WindowId getWindow();
    virtual void markBOn();
    virtual void markBOff();

    // The right mouse button (button 3), heard by the form wherever the
    // pointer is on it: down while the form is enabled, up always, so that a
    // look that the press began always ends. Not virtual and not in the slot
    // order above: added beside the other notifications.
    void setOnRightButton(MouseHandler down, MouseHandler up);
    void rightButtonDown(Point point);
    void rightButtonUp(Point point);

    // A resizable form's window can be resized, maximised and put in full
    // screen (Form_resize.cpp). Its children draw into a child window, the
    // canvas, of the form's logical size at the display scale, centred in
    // the window on the form's background colour. Set before create.
    void setResizable(bool value) { resizable = value; }
    bool isResizable() const { return resizable; }
    // The window the children draw into and get input from: the canvas of
    // a resizable form, else the form's window.
    WindowId getDrawingWindow() const { return canvas ? canvas : window; }
    // Asks the window manager to put the window in full screen or take it
    // out (_NET_WM_STATE_FULLSCREEN, toggled).
    void toggleFullScreen();
    // The loop calls this when a resizable form's own window got a new size,
    // in device pixels: the largest scale at which the form fits is
    // chosen (while no other form is open, since every form draws at the one
    // display scale) and the canvas is centred.
    void windowResized(int deviceWidth, int deviceHeight);
    // The window's size in device pixels as the last ConfigureNotify gave
    // it; 0 x 0 before one came.
    Size getWindowDeviceSize() const { return { windowDeviceWidth, windowDeviceHeight }; }
    // Asks for a window size in device pixels; one that fills the screen
    // asks for the window maximised.
    void resizeWindowTo(int deviceWidth, int deviceHeight);
    // Runs after windowResized changed the display scale and before the
    // canvas is repainted: a form drops what it made at the old scale
    // (pictures). Not in the slot order above.
    virtual void scaleChanged();

    // A back-buffered form (Form_buffer.cpp, toolkit/BackBuffer.h) draws into
    // a server pixmap of its drawing window's size, and the loop copies what
    // changed to the window as whole frames (presentBackBuffers), so nothing
    // half drawn is ever on the screen. Turned on, the buffer is made at the
    // next drawing and painted whole at the Expose that its making asks for;
    // turned off, the last frame is copied and the buffer freed.
    void setBackBuffered(bool value);
    bool isBackBuffered() const { return backBuffered; }
    // The drawable the drawing surfaces draw into: the back buffer of a
    // back-buffered form with a window, else the drawing window.
    unsigned long getPaintTarget();
    // The surfaces tell the device pixels they drew into.
    void noteDrawn(int deviceX, int deviceY, int deviceWidth, int deviceHeight);
    // Pictures laid over the following frames (moving cards); false when the
    // form has no back buffer to compose them in.
    bool setOverlay(std::vector<OverlayPicture> pictures);
    // Copies what changed since the last frame to the window now.
    void presentFrame();
    // The loop's Expose of a back-buffered form: the area comes from the
    // buffer, which is painted whole first when it is new. False when the
    // form has no back buffer (the loop repaints as usual).
    bool exposeFromBackBuffer(int deviceX, int deviceY, int deviceWidth, int deviceHeight);

private:
    BackBuffer* currentBackBuffer(bool askRepaint = true);

    // The steps of window creation.
    bool makeWindow();
    void setWindowProperties();
    void setDeleteProtocol();
    void setDialogType();
    void runLoadNotification();
    void setWmHints();
    void releaseWindow();
    void applyTransientFor();
    void requestActivation();
    bool isViewable();
    void makeCanvas();
    Size leastWindowSize() const;
    void fitCanvas();
    void refitResizableForms();
    void changeWindowState(int action, const char* state, const char* secondState);

    MouseHandler onRightButtonDown = nullptr;
    MouseHandler onRightButtonUp = nullptr;
    Form* modalChild = nullptr;
    AtomId wmDeleteAtom = 0;
    PixmapId icon = 0;
    DisplayConnection* connection = nullptr;
    WindowId window = 0;
    WindowId canvas = 0;
    bool resizable = false;
    // The size of the window in device pixels, as the last ConfigureNotify
    // gave it (0 before one came).
    int windowDeviceWidth = 0;
    int windowDeviceHeight = 0;
    bool dialog = false;
    // Kept for the interface; stored by setOptionA to setOptionE and read by
    // nothing.
    bool optionA = true;
    bool optionB = true;
    bool optionC = true;
    bool optionD = true;
    bool optionE = false;
    WindowId transientFor = 0;
    bool focusWhenMapped = false;
    bool positionRequired = false;
    std::unique_ptr<PaintContext> paintContext;
    bool backBuffered = false;
    std::unique_ptr<BackBuffer> backBuffer;
};
