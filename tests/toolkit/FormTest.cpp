/*
 * Runs top-level forms against a real X server and compares what the form says with what the
 * server reports: properties, attributes, geometry, stacking and pixels. The tests share one
 * connection, and TearDown fails a test that leaves X errors counted, so a test that provokes an
 * error must count and reset it itself. A form from newForm has no window until create is called,
 * and the test that made it deletes it. Several tests also touch the program-wide form list, main
 * form and focus, which must be left usable for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "XTestSupport.h"
#include "toolkit/Application.h"
#include "toolkit/Child.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/Form.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

DisplayConnection& connection()
{
    // Built on first use and never deleted, so forms can refer to it until the process ends.
    static DisplayConnection* first = new DisplayConnection("Velmarino form test");
    return *first;
}

Display* display()
{
    return connection().getDisplay();
}

// Filled by a load handler that captures nothing and so reports through a global. Each default is
// the opposite of what the test expects, or a value it cannot match, so a handler that never ran
// cannot pass.
struct LoadSeen {
    bool ran = false;
    bool creating = false;
    bool created = true;
    bool hadWindow = false;
    int mapState = -1;
};
LoadSeen loadSeen;

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(requireXServer());
        ASSERT_FALSE(connection().hasFailed());
        // In synchronous mode an error is raised before the offending call returns, so a test can
        // compare exact counts right after it.
        XSynchronize(display(), True);
        installCountingErrorHandler();
        resetXErrorCount();
        loadSeen = LoadSeen();
    }
    void TearDown() override { EXPECT_EQ(xErrorCount(), 0); }

    // A form made on the test's connection; the caller creates it.
    static Form* newForm(bool dialog = false)
    {
        Form* form = new Form(nullptr, dialog);
        form->setDisplay(&connection());
        return form;
    }
};

// The get argument is an Xlib reader such as XGetWMName. The length comes from nitems, and the
// value is Xlib's allocation, which has to be freed here.
std::string textProperty(Window window, Status (*get)(Display*, Window, XTextProperty*))
{
    XTextProperty property = {};
    if (!get(display(), window, &property) || !property.value)
        return "<none>";
    std::string text(reinterpret_cast<char*>(property.value), property.nitems);
    XFree(property.value);
    return text;
}

std::vector<Atom> atomProperty(Window window, const char* name)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    Atom property = XInternAtom(display(), name, False);
    // Reads up to 16 units of 32 bits, that is 16 atoms. A missing property still counts as
    // Success but has no type, so the list stays empty. Xlib hands over format 32 data as an array
    // of longs, the size of an Atom, which is why the cast below fits on 64-bit systems too.
    if (XGetWindowProperty(display(), window, property, 0, 16, False, AnyPropertyType, &type,
            &format, &count, &after, &data)
            == Success
        && data && type == XA_ATOM && format == 32) {
        Atom* values = reinterpret_cast<Atom*>(data);
        atoms.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return atoms;
}

XWindowAttributes attributes(Window window)
{
    // Zeroed because a failed query may leave it untouched; map_state then reads as IsUnmapped,
    // and only the error count reveals the failure.
    XWindowAttributes result = {};
    XGetWindowAttributes(display(), window, &result);
    return result;
}

// The window's position relative to its parent and its size.
XRectangle geometry(Window window)
{
    Window root;
    int atX = 0, atY = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display(), window, &root, &atX, &atY, &width, &height, &border, &depth);
    return { static_cast<short>(atX), static_cast<short>(atY), static_cast<unsigned short>(width),
        static_cast<unsigned short>(height) };
}

// Index of the window among the root's children (bottom first).
int stackingIndex(Window window)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display(), DefaultRootWindow(display()), &root, &parent, &children, &count);
    // Stays -1 if the window is not a direct child of the root, for instance after a window
    // manager has reparented it.
    int index = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == window)
            index = static_cast<int>(i);
    if (children)
        XFree(children);
    return index;
}

} // namespace

TEST_F(FormTest, CreatedWindowCarriesTheWindowManagerProperties)
{
    Form* form = newForm();
    form->setTitle("Table");
    form->setPosition(40, 30);
    form->setSize(320, 200);
    form->create();
    ASSERT_TRUE(form->isCreated());
    EXPECT_TRUE(form->isVisible());
    Window window = form->getWindow();
    ASSERT_NE(window, 0u);
    EXPECT_GT(form->getId(), 0);

    EXPECT_EQ(textProperty(window, XGetWMName), "Table");
    // Creation gives the title only to the window name. The icon name starts as the program's and
    // follows the title only when setTitle is called on an existing window.
    EXPECT_EQ(textProperty(window, XGetWMIconName), "Velmarino.exe");

    XClassHint classHint = {};
    ASSERT_TRUE(XGetClassHint(display(), window, &classHint));
    EXPECT_STREQ(classHint.res_name, "Velmarino.exe");
    EXPECT_STREQ(classHint.res_class, "Velmarino.exe");
    // XGetClassHint allocates the two strings separately, so each needs its own XFree.
    XFree(classHint.res_name);
    XFree(classHint.res_class);

    XSizeHints sizeHints = {};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display(), window, &sizeHints, &supplied));
    // Equal minimum and maximum sizes ask the window manager not to let the user resize the
    // window. The flags are 4 + 8 + 16 + 32 = 60.
    EXPECT_EQ(sizeHints.flags, PPosition | PSize | PMinSize | PMaxSize);
    EXPECT_EQ(sizeHints.flags, 60);
    EXPECT_EQ(sizeHints.min_width, 320);
    EXPECT_EQ(sizeHints.max_width, 320);
    EXPECT_EQ(sizeHints.min_height, 200);
    EXPECT_EQ(sizeHints.max_height, 200);

    XWMHints* wmHints = XGetWMHints(display(), window);
    ASSERT_NE(wmHints, nullptr);
    // InputHint 1, StateHint 2 and IconPixmapHint 4 make 7: the icon flag is set even while there
    // is no pixmap.
    EXPECT_EQ(wmHints->flags, 7);
    EXPECT_TRUE(wmHints->input);
    EXPECT_EQ(wmHints->initial_state, NormalState);
    EXPECT_EQ(wmHints->icon_pixmap, 0u);
    XFree(wmHints);

    Atom* protocols = nullptr;
    int protocolCount = 0;
    ASSERT_TRUE(XGetWMProtocols(display(), window, &protocols, &protocolCount));
    ASSERT_EQ(protocolCount, 1);
    EXPECT_EQ(protocols[0], XInternAtom(display(), "WM_DELETE_WINDOW", False));
    EXPECT_EQ(form->getWmDeleteAtom(), protocols[0]);
    XFree(protocols);

    XWindowAttributes seen = attributes(window);
    // This field holds only what this connection selected, so events chosen by a window manager do
    // not disturb the comparison.
    EXPECT_EQ(seen.your_event_mask, 0xAA07F);
    EXPECT_EQ(seen.map_state, IsViewable);
    EXPECT_EQ(seen.border_width, 1);
    XRectangle where = geometry(window);
    EXPECT_EQ(where.x, 40);
    EXPECT_EQ(where.y, 30);
    EXPECT_EQ(where.width, 320);
    EXPECT_EQ(where.height, 200);
    // The server gives the outer corner of the 1-pixel border, while the created form reports the
    // corner of its content: 40 + 1 and 30 + 1.
    EXPECT_EQ(form->getPosition(), (Point { 41, 31 })); // inside the border
    EXPECT_EQ(form->getActualWidth(), 320);
    EXPECT_EQ(form->getActualHeight(), 200);

    EXPECT_TRUE(atomProperty(window, "_NET_WM_WINDOW_TYPE").empty());
    delete form;
}

TEST_F(FormTest, DialogWindowHasTheDialogType)
{
    Form* dialog = newForm(true);
    dialog->create();
    ASSERT_NE(dialog->getWindow(), 0u);
    EXPECT_TRUE(dialog->isDialog());
    std::vector<Atom> types = atomProperty(dialog->getWindow(), "_NET_WM_WINDOW_TYPE");
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0], XInternAtom(display(), "_NET_WM_WINDOW_TYPE_DIALOG", False));
    delete dialog;
}

// Windows of tests running beside this one may cover a window, and covered
// pixels cannot be read back; the window stands in a corner that others do
// not use and is raised and cleared right before it is read.
uint32_t backgroundOf(Window window)
{
    XRaiseWindow(display(), window);
    XClearWindow(display(), window);
    XSync(display(), False);
    return readPixel(display(), window, 10, 10);
}

TEST_F(FormTest, BackgroundIsTheFormColourOrTheDefaultGrey)
{
    // A colour of -1 means none set and yields the grey. The three channels of the other colour
    // differ, so swapped red and blue would show.
    struct {
        int64_t color;
        uint32_t expected;
    } cases[] = { { -1, 0xAAAAAA }, { 0x077F00, 0x077F00 } };
    for (const auto& item : cases) {
        Form* form = newForm();
        form->setSize(40, 30);
        // A 40 by 30 window placed 60 and 50 pixels from the far edges leaves about 20 pixels of
        // margin, so the point read at (10, 10) is on the screen.
        form->setPosition(DisplayWidth(display(), DefaultScreen(display())) - 60,
            DisplayHeight(display(), DefaultScreen(display())) - 50);
        form->setBackColor(item.color);
        form->create();
        EXPECT_EQ(backgroundOf(form->getWindow()), item.expected);
        // After creation the colour is only stored: the window keeps its own.
        form->setBackColor(0x0000FF);
        EXPECT_EQ(form->getBackColor(), 0x0000FF);
        // The clear inside backgroundOf repaints from the window's background on the server, so a
        // new colour that had reached the window would show here.
        EXPECT_EQ(backgroundOf(form->getWindow()), item.expected);
        delete form;
    }
}

// The load handler finds a window that exists but is not mapped, with creatingForm set and
// isCreated still false. Code called from such a handler therefore cannot use isCreated to learn
// whether there is a window.
TEST_F(FormTest, LoadRunsDuringCreationBeforeTheWindowIsMapped)
{
    Form* form = newForm();
    form->setOnLoad([](GUIElement* element, uint64_t) {
        Form* self = static_cast<Form*>(element);
        loadSeen.ran = true;
        loadSeen.creating = creatingForm;
        loadSeen.created = self->isCreated();
        loadSeen.hadWindow = self->getWindow() != 0;
        loadSeen.mapState = attributes(self->getWindow()).map_state;
    });
    form->create();
    EXPECT_TRUE(loadSeen.ran);
    EXPECT_TRUE(loadSeen.creating);
    EXPECT_FALSE(loadSeen.created);
    EXPECT_TRUE(loadSeen.hadWindow);
    EXPECT_EQ(loadSeen.mapState, IsUnmapped);
    EXPECT_FALSE(creatingForm);
    // Nothing in this test sets a tag, so the id must have been stored there during creation.
    EXPECT_EQ(form->getTag(), static_cast<uint64_t>(form->getId()));

    // A second window after destroyWindow does not load again.
    loadSeen = LoadSeen();
    form->destroyWindow();
    form->create();
    EXPECT_FALSE(loadSeen.ran);
    EXPECT_TRUE(form->isCreated());
    delete form;
}

TEST_F(FormTest, PropertySettersStoreBeforeAndApplyAfterCreation)
{
    Form* form = newForm();
    form->setTitle("First");
    form->setPosition(10, 20);
    form->setSize(100, 80);
    // With no window yet, both calls must send nothing: a request for window 0 would raise an X
    // error and fail the test in TearDown.
    form->bringToFront();
    form->sendToBack();
    EXPECT_EQ(form->getWindow(), 0u);
    EXPECT_EQ(form->getPosition(), (Point { 10, 20 }));
    EXPECT_EQ(form->getActualWidth(), 100);
    EXPECT_EQ(form->getTitle(), "First");
    form->create();
    Window window = form->getWindow();
    EXPECT_EQ(textProperty(window, XGetWMName), "First");
    EXPECT_EQ(textProperty(window, XGetWMIconName), "Velmarino.exe");

    form->setTitle("Second");
    EXPECT_EQ(textProperty(window, XGetWMName), "Second");
    EXPECT_EQ(textProperty(window, XGetWMIconName), "Second");
    // Only the first 5 characters count, so Thirdly becomes Third.
    form->setTitleChars("Thirdly", 5);
    EXPECT_EQ(form->getTitle2(), "Third");

    form->setPosition(50, 60);
    form->setSize(150, 90);
    XRectangle where = geometry(window);
    EXPECT_EQ(where.x, 50);
    EXPECT_EQ(where.y, 60);
    EXPECT_EQ(where.width, 150);
    EXPECT_EQ(where.height, 90);

    Form* other = newForm();
    other->create();
    // A new window starts above its siblings, which gives the order that the two calls below turn
    // round and back.
    EXPECT_GT(stackingIndex(other->getWindow()), stackingIndex(window));
    form->bringToFront();
    EXPECT_GT(stackingIndex(window), stackingIndex(other->getWindow()));
    form->sendToBack();
    EXPECT_LT(stackingIndex(window), stackingIndex(other->getWindow()));

    form->hide();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(attributes(window).map_state, IsUnmapped);
    form->showWindow();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(attributes(window).map_state, IsViewable);

    Pixmap pixmap = XCreatePixmap(display(), window, 16, 16, 24);
    form->setIcon(pixmap);
    XWMHints* wmHints = XGetWMHints(display(), window);
    ASSERT_NE(wmHints, nullptr);
    EXPECT_EQ(wmHints->icon_pixmap, pixmap);
    // Changing the icon has to keep the input and state hints, hence the same 7 as after creation.
    EXPECT_EQ(wmHints->flags, 7);
    XFree(wmHints);
    delete other;
    delete form;
    // Freed last, when no window's hints name it any more.
    XFreePixmap(display(), pixmap);
}

TEST_F(FormTest, MarkAOnlyOnACreatedFormAndMarkBHelpers)
{
    Form* form = newForm();
    // Neither mark can be set before creation; both calls are ignored.
    form->setMarkA(true);
    form->markBOn();
    EXPECT_FALSE(form->isMarkA());
    EXPECT_FALSE(form->isMarkB());
    form->create();
    form->setMarkA(true);
    EXPECT_TRUE(form->isMarkA());
    // Setting mark B also clears mark A.
    form->markBOn();
    EXPECT_TRUE(form->isMarkB());
    EXPECT_FALSE(form->isMarkA());
    form->markBOff();
    EXPECT_FALSE(form->isMarkB());
    delete form;
}

TEST_F(FormTest, DestroyWindowClearsTheFocusAndTheWindow)
{
    // The smallest usable child: create only sets the flag, so the focus can point to a real
    // element that draws nothing.
    class Box : public Child {
    public:
        using Child::Child;
        void create() override { created = true; }
    };
    Form* form = newForm();
    form->create();
    Window window = form->getWindow();
    // The form owns the box and deletes it with itself below.
    Box* box = new Box(form);
    box->show();
    focusElement = box;
    // The focus is on a child, not on the form itself, and must still be dropped. The box
    // survives, since it belongs to the form and not to the window.
    form->destroyWindow();
    EXPECT_EQ(focusElement, nullptr);
    EXPECT_FALSE(form->isCreated());
    EXPECT_EQ(form->getWindow(), 0u);
    EXPECT_EQ(findFormByWindow(window), nullptr);
    // The server no longer knows the window.
    XWindowAttributes seen;
    // Querying a destroyed id fails with exactly one X error, which is reset afterwards so that
    // TearDown still finds zero.
    EXPECT_EQ(XGetWindowAttributes(display(), window, &seen), 0);
    EXPECT_EQ(xErrorCount(), 1);
    resetXErrorCount();

    // The destructor of a form with a window destroys it and unregisters.
    form->create();
    window = form->getWindow();
    size_t formCount = forms.size();
    // The main form is swapped only for this check and put back, so later tests see the previous
    // value.
    Form* savedMain = mainForm;
    mainForm = form;
    delete form;
    EXPECT_EQ(mainForm, nullptr);
    mainForm = savedMain;
    EXPECT_EQ(forms.size(), formCount - 1);
    // The box was freed along with the form, so its address is only compared and must not be
    // dereferenced.
    EXPECT_EQ(std::find(elements.begin(), elements.end(), box), elements.end());
    EXPECT_EQ(XGetWindowAttributes(display(), window, &seen), 0);
    EXPECT_EQ(xErrorCount(), 1);
    resetXErrorCount();
}

// The ownership rule: a form deletes the children it holds, newest first, and
// a child holding children (a panel) deletes its own before itself; a dialog
// form that names the form as parent is not a child and stays.
TEST_F(FormTest, FormDeletesItsChildrenNewestFirst)
{
    // Static because the member functions of a local class cannot use the automatic variables
    // around it. It outlives the test body, so it is cleared before use.
    static std::vector<std::string> deleted;
    class Piece : public Child {
    public:
        Piece(GUIElement* parentElement, const std::string& label)
            : Child(parentElement)
        {
            setName(label);
        }
        // The name belongs to a base class part, which is still intact while this body runs.
        ~Piece() override { deleted.push_back(getName()); }
        void create() override { created = true; }
    };
    deleted.clear();
    Form* form = newForm();
    // It stands on the stack, so a form that wrongly deleted it as a child would free memory that
    // was never allocated with new.
    Form dialog(nullptr, true);
    dialog.setParent(form);
    // The result is dropped on purpose: the constructor attaches the piece to its parent, which
    // then owns it.
    new Piece(form, "first");
    Piece* panel = new Piece(form, "panel");
    new Piece(panel, "inner1");
    new Piece(form, "last");
    new Piece(panel, "inner2");
    delete form;
    // A destructor body runs before the Child part deletes the contents.
    const std::vector<std::string> expected { "last", "panel", "inner2", "inner1", "first" };
    // The form holds first, panel, last and the panel holds inner1, inner2. Going backwards, last
    // goes first, then the panel with inner2 and inner1, and finally first.
    EXPECT_EQ(deleted, expected);
    EXPECT_NE(std::find(forms.begin(), forms.end(), &dialog), forms.end());
    // The named parent is already deleted, so the pointer is dropped before the dialog's own
    // destructor runs.
    dialog.setParent(nullptr);
}

TEST_F(FormTest, FormWithoutDisplayLogsAndStaysUncreated)
{
    Form form(nullptr);
    StdoutCapture capture;
    form.create();
    // show needs a display as well, so the message appears twice, once for each call.
    form.show();
    EXPECT_EQ(
        capture.take(), "E' necessario impostare il display\nE' necessario impostare il display\n");
    EXPECT_FALSE(form.isCreated());
    EXPECT_EQ(form.getWindow(), 0u);
    // Ids are given out at creation; 0 marks a form that never got that far.
    EXPECT_EQ(form.getId(), 0);
}

TEST_F(FormTest, CenterOnScreenUsesTheConnectionsScreen)
{
    Form form(nullptr);
    form.setDisplay(&connection());
    int screenWidth = connection().getScreenWidth();
    int screenHeight = connection().getScreenHeight();
    form.setSize(200, 100);
    form.centerOnScreen();
    // On a 1024 by 768 screen this gives (412, 334).
    EXPECT_EQ(form.getPosition(), (Point { (screenWidth - 200) / 2, (screenHeight - 100) / 2 }));
    form.setSize(screenWidth + 10, screenHeight + 20);
    // Plain halving would give -5 and -10 here; negative results become 0, which keeps the top
    // left corner on the screen.
    form.centerOnScreen();
    EXPECT_EQ(form.getPosition(), (Point { 0, 0 }));
}

TEST_F(FormTest, KindRegistrationAndOptions)
{
    size_t formCount = forms.size();
    // The pointer leads nowhere; the test only needs it to come back unchanged.
    Form form(reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(form.getKind(), "form");
    EXPECT_EQ(form.getContext(), reinterpret_cast<void*>(0x1234));
    EXPECT_FALSE(form.isDialog());
    EXPECT_FALSE(form.isChild());
    ASSERT_EQ(forms.size(), formCount + 1);
    // The constructor alone registers the form, at the end of the list and before any window
    // exists.
    EXPECT_EQ(forms.back(), &form);
    // Only the storing of the pointer is checked, so the form itself serves as the value.
    form.setModalChild(&form);
    EXPECT_EQ(form.getModalChild(), &form);
    form.storeGeometry(1, 2, 3, 4);
    EXPECT_EQ(form.getPosition(), (Point { 1, 2 }));
    EXPECT_EQ(form.getSize(), (Size { 3, 4 }));
}
