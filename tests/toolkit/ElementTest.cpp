/*
 * Checks the base behaviour of a toolkit element without drawing anything: a test subclass
 * replaces the drawing hooks with ones that write their name to a shared log. Handlers set by the
 * tests write to the same log, so one string comparison proves which calls happened, how often and
 * in what order. Each test builds its elements, drives them through setters or event methods, then
 * compares the log and the stored state. Tests that call show() for setup clear the log
 * afterwards, because creation writes entries of its own.
 */
#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/Child.h"
#include "toolkit/FontSpec.h"

#include <string>

namespace {

// Shared by the hooks and the handlers, so their entries interleave in true call order.
std::string calls;

// Ends each entry with a semicolon, so two calls read as "paint;resized;" and a missing, extra or
// swapped call changes the string.
void note(const std::string& text)
{
    calls += text + ";";
}

// A child that becomes created on create and counts its hook calls.
class Probe : public Child {
public:
    explicit Probe(GUIElement* parentElement = nullptr)
        : Child(parentElement)
    {
        kind = "cell";
    }
    // Sets the flag before assignId, which re-applies the font of a created element; the id test
    // counts on that applyFont entry.
    void create() override
    {
        created = true;
        assignId();
    }
    void paint() override { note("paint"); }
    void applyPosition() override { note("applyPosition"); }
    void applySize() override { note("applySize"); }
    void applyRaise() override { note("applyRaise"); }
    void applyLower() override { note("applyLower"); }
    void applyFont() override { note("applyFont"); }
    void applyAttach(GUIElement*) override { note("applyAttach"); }
    // Puts the last release ten seconds back, so that the next mouseUp is not taken for the second
    // half of a double click.
    void forgetLastMouseUp()
    {
        lastMouseUp = DateTime();
        lastMouseUp.addSeconds(-10);
    }
};

// Has no tag storage to point to, the case in which attach must do nothing.
class Tagless : public Probe {
public:
    uint64_t* getTagPtr() override { return nullptr; }
};

class ElementTest : public ::testing::Test {
protected:
    // The log is a global that outlives each test, so entries of an earlier test would otherwise
    // show up in the next.
    void SetUp() override { calls.clear(); }
};

} // namespace

TEST_F(ElementTest, FreshElementDefaults)
{
    Probe probe;
    EXPECT_EQ(probe.getSize(), (Size { 100, 50 }));
    EXPECT_EQ(probe.getExtent(), (Size { 100, 50 }));
    EXPECT_EQ(probe.getPosition(), (Point { 100, 100 }));
    EXPECT_EQ(probe.getBackColor(), -1);
    EXPECT_TRUE(probe.isEnabled());
    EXPECT_FALSE(probe.isVisible());
    EXPECT_FALSE(probe.isCreated());
    EXPECT_EQ(probe.getId(), 0);
    EXPECT_EQ(probe.getTag(), 0u);
    EXPECT_TRUE(probe.isChild());
    EXPECT_TRUE(probe.isTabStop());
    EXPECT_FALSE(probe.isAutoRepaint());
    EXPECT_FALSE(probe.isClosed());
    EXPECT_EQ(probe.getContext(), nullptr);
    EXPECT_EQ(probe.getFont().buildPattern(), "-*-*-Medium-R-Normal--14-*");
    // With no handler set, a key press is accepted and a close request is allowed.
    EXPECT_TRUE(probe.keyPress('a'));
    EXPECT_TRUE(probe.queryClose());
}

TEST_F(ElementTest, IdsComeFromTheCounterOnceAndSetTheTag)
{
    Probe first, second;
    // The counter is global and other elements may have advanced it, so ids are checked relative
    // to it: from 7, the two probes get 8 and 9 and the counter stays at 9.
    int32_t before = nextId;
    first.create();
    second.create();
    EXPECT_EQ(first.getId(), before + 1);
    EXPECT_EQ(second.getId(), before + 2);
    EXPECT_EQ(first.getTag(), static_cast<uint64_t>(first.getId()));
    // An element that already has an id keeps it and uses up no number, though its font is applied
    // again.
    first.assignId();
    EXPECT_EQ(first.getId(), before + 1);
    EXPECT_EQ(nextId, before + 2);
    Probe tagged;
    // A tag set before creation wins; only an element whose tag is still 0 takes its id as the
    // tag.
    tagged.setTag(99);
    tagged.create();
    EXPECT_EQ(tagged.getTag(), 99u);
    // Re-applies the font of a created element each time.
    EXPECT_EQ(calls, "applyFont;applyFont;applyFont;applyFont;");
}

TEST_F(ElementTest, SettersStoreAndCallTheirHookOnlyWhenCreated)
{
    Probe probe;
    // Nothing is created yet, so these calls may only store their values; the log must stay empty.
    probe.setSize(30, 40);
    probe.setPosition(5, 6);
    probe.bringToFront();
    probe.sendToBack();
    probe.setBackColor(0x123456);
    probe.setFont(FontSpec("misc-fixed", 13));
    EXPECT_EQ(calls, "");
    EXPECT_EQ(probe.getSize(), (Size { 30, 40 }));
    EXPECT_EQ(probe.getPosition(), (Point { 5, 6 }));
    EXPECT_EQ(probe.getBackColor(), 0x123456);
    EXPECT_EQ(probe.getFont().getFamily(), "misc-fixed");

    // show() creates the probe as well, and from here on the same setters reach their hooks.
    probe.show();
    EXPECT_TRUE(probe.isVisible());
    calls.clear();
    probe.setSize(30, 40); // unchanged: nothing
    probe.setSize(31, 40);
    probe.setPosition(7, 8);
    probe.bringToFront();
    probe.bringToFront2();
    probe.sendToBack();
    // A new colour has no hook of its own and shows up as a paint.
    probe.setBackColor(0x654321);
    probe.setFont(FontSpec());
    EXPECT_EQ(calls, "applySize;applyPosition;applyRaise;applyRaise;applyLower;paint;applyFont;");
    EXPECT_EQ(probe.getSize(), (Size { 31, 40 }));
}

TEST_F(ElementTest, MoveToClampsNegativeCoordinates)
{
    Probe probe;
    // Each coordinate is clamped by itself: (-5, 20) becomes (0, 20). setPositionPoint below
    // stores negative values as they are.
    probe.moveTo(-5, 20);
    EXPECT_EQ(probe.getPosition(), (Point { 0, 20 }));
    probe.setPositionPoint({ -3, -4 });
    EXPECT_EQ(probe.getPosition(), (Point { -3, -4 }));
}

TEST_F(ElementTest, ContainsPointIncludesAllFourEdgesWhileShown)
{
    Probe probe;
    // The box spans 10 to 30 on both axes with both ends inside, so x = 30 hits and x = 31 misses,
    // although the width is 20.
    probe.setPosition(10, 10);
    probe.setSize(20, 20);
    EXPECT_FALSE(probe.containsPoint({ 20, 20 })); // not created
    probe.show();
    struct {
        Point point;
        bool inside;
    } cases[] = { { { 30, 30 }, true }, { { 31, 30 }, false }, { { 10, 10 }, true },
        { { 9, 10 }, false }, { { 30, 31 }, false }, { { 20, 9 }, false } };
    for (const auto& item : cases)
        EXPECT_EQ(probe.containsPoint(item.point), item.inside)
            << item.point.x << "," << item.point.y;
    // Hiding alone ends the hit, even for a point in the middle of the box.
    probe.hide();
    EXPECT_FALSE(probe.isVisible());
    EXPECT_FALSE(probe.containsPoint({ 20, 20 }));
}

TEST_F(ElementTest, LoadedFiresOnceAndKeepsAnEarlierTag)
{
    Probe probe;
    probe.setOnLoad([](GUIElement*, uint64_t tag) { note("load " + std::to_string(tag)); });
    // The earlier tag 77 beats the argument 5 and is what the handler receives. The second call,
    // with 6, fires nothing.
    probe.setTag(77);
    probe.loaded(5);
    probe.loaded(6);
    EXPECT_EQ(calls, "load 77;");
    EXPECT_TRUE(probe.isLoadFired());

    Probe other;
    // This tag is still 0, so the argument becomes the tag.
    other.loaded(9);
    EXPECT_EQ(other.getTag(), 9u);
}

TEST_F(ElementTest, LostFocusReportsAChangeOnlyWhenTheTextChanged)
{
    Probe probe;
    probe.setOnLostFocus([](GUIElement*) { note("lost"); });
    probe.setOnChange([](GUIElement*) { note("change"); });
    probe.setOnGotFocus([](GUIElement* element) { note("got " + element->getText()); });
    // The text at gotFocus is the reference for lostFocus: abc to abc logs only the loss, abc to
    // abd logs the loss and then the change.
    probe.setCaption("abc");
    probe.gotFocus();
    EXPECT_TRUE(probe.isFocused());
    probe.lostFocus();
    EXPECT_FALSE(probe.isFocused());
    probe.gotFocus();
    probe.setCaption("abd");
    probe.lostFocus();
    EXPECT_EQ(calls, "got abc;lost;got abc;lost;change;");
}

TEST_F(ElementTest, MarksExcludeEachOther)
{
    Probe probe;
    probe.setMarkB(true);
    probe.setMarkA(true);
    EXPECT_TRUE(probe.isMarkA());
    EXPECT_FALSE(probe.isMarkB());
    probe.setMarkB(true);
    // Clearing one mark leaves the other alone; only setting a mark clears its counterpart.
    probe.setMarkA(false);
    EXPECT_FALSE(probe.isMarkA());
    EXPECT_TRUE(probe.isMarkB());
}

TEST_F(ElementTest, EveryOperationCallsItsHandlerWithItsArguments)
{
    Probe probe;
    probe.setTag(4);
    // Without this the first release below could already count as a double click.
    probe.forgetLastMouseUp();
    probe.setOnMouseDown([](GUIElement*, uint64_t t, Point p) {
        note("down " + std::to_string(t) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    });
    probe.setOnMouseUp([](GUIElement*, uint64_t, Point p) { note("up " + std::to_string(p.x)); });
    probe.setOnDoubleClick([](GUIElement*, uint64_t, Point) { note("double"); });
    probe.setOnAuxButtonDown([](GUIElement*, uint64_t, Point) { note("auxDown"); });
    probe.setOnAuxButtonUp([](GUIElement*, uint64_t, Point) { note("auxUp"); });
    probe.setOnAuxMouseEvent([](GUIElement*, uint64_t, Point) { note("auxMouse"); });
    probe.setOnKeyDown([](GUIElement*, Keysym k) { note("keyDown " + std::to_string(k)); });
    probe.setOnKeyUp([](GUIElement*, Keysym k) { note("keyUp " + std::to_string(k)); });
    probe.setOnKeyPress([](GUIElement*, int c) {
        note("keyPress " + std::to_string(c));
        // Returning false here and in the close query proves that the handler's answer is passed
        // on, since both default to true.
        return false;
    });
    probe.setOnMouseMove([](GUIElement*, int mx, int my) {
        note("move " + std::to_string(mx) + "," + std::to_string(my));
    });
    probe.setOnAuxEvent1(
        [](GUIElement*, int64_t a, int64_t b) { note("aux1 " + std::to_string(a + b)); });
    probe.setOnAuxEvent2(
        [](GUIElement*, int64_t a, int64_t) { note("aux2 " + std::to_string(a)); });
    probe.setOnMove([](GUIElement*) { note("moved"); });
    probe.setOnResize([](GUIElement*) { note("resized"); });
    probe.setOnQueryClose([](GUIElement*) {
        note("query");
        return false;
    });
    probe.setOnClose([](GUIElement* element) {
        // Records the state seen inside the handler: the element still counts as open there and is
        // closed once close() returns.
        note(std::string("close ") + (element->isClosed() ? "closed" : "open"));
    });
    probe.setOnMouseEnter([](GUIElement*) { note("enter"); });
    probe.setOnMouseLeave([](GUIElement*) { note("leave"); });

    probe.mouseDown({ 3, 9 });
    probe.mouseUp({ 3, 9 }); // the last release was long ago: no double click
    // A double click adds to the plain release instead of replacing it: "up 4" comes first, then
    // "double".
    probe.mouseUp({ 4, 9 }); // within the same clock second: a double click
    probe.auxButtonDown({});
    probe.auxButtonUp({});
    probe.auxMouseEvent({});
    probe.keyDown(keysymTab);
    probe.keyUp(keysymReturn);
    EXPECT_FALSE(probe.keyPress('x'));
    probe.mouseMove(-1, 2);
    probe.auxEvent1(2, 3);
    probe.auxEvent2(7, 0);
    probe.moved();
    probe.resized(); // re-applies the colour (no paint: not created), then the handler
    EXPECT_FALSE(probe.queryClose());
    probe.close();
    EXPECT_TRUE(probe.isClosed());
    probe.mouseEnter();
    probe.mouseLeave();
    EXPECT_EQ(calls,
        "down 4 3,9;up 3;up 4;double;auxDown;auxUp;auxMouse;keyDown 65289;keyUp 65293;"
        "keyPress 120;move -1,2;aux1 5;aux2 7;moved;resized;query;close open;enter;leave;");
}

TEST_F(ElementTest, AttachNeedsACreatedElementAndATagPointer)
{
    Probe host, other;
    Tagless tagless;
    // The host is not created yet, so even a valid partner is ignored.
    host.attach(&other);
    EXPECT_EQ(calls, "");
    host.show();
    calls.clear();
    host.attach(nullptr);
    host.attach(&tagless);
    EXPECT_EQ(calls, "");
    host.attach(&other);
    EXPECT_EQ(calls, "applyAttach;");
}

TEST_F(ElementTest, ResizedRepaintsACreatedElementBeforeItsHandler)
{
    Probe probe;
    probe.setOnResize([](GUIElement*) { note("resized"); });
    probe.show();
    // Drops what show() logged, leaving only the entries of resized() to compare.
    calls.clear();
    probe.resized();
    EXPECT_EQ(calls, "paint;resized;");
}

TEST_F(ElementTest, ConstructionRegistersAndDestructionUnregisters)
{
    size_t before = elements.size();
    {
        Probe probe;
        // Stops the test on a wrong count, so that back() is not read from a list in an unexpected
        // state.
        ASSERT_EQ(elements.size(), before + 1);
        EXPECT_EQ(elements.back(), &probe);
    }
    EXPECT_EQ(elements.size(), before);
}
