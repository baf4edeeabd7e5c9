// An exposed part of the table repaints the controls under it, once, and
// leaves the window as a full repaint does.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "toolkit/Application.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <set>

namespace {

// Filled by recordRepaint in the order of painting, with repeats kept, because the test compares
// its length with that of a set. It is global since the watcher gets no data pointer.
std::vector<GUIElement*> repainted;

void recordRepaint(Form*, GUIElement* child)
{
    repainted.push_back(child);
}

struct Box {
    int x, y, width, height;
};

// The box is in form coordinates, so the element's position is converted first. Edges that merely
// touch do not count: a box at x 560, 90 wide, ends before 650, so an element starting at 650 is
// outside it.
bool overlaps(GUIElement* element, const Box& box)
{
    Point position = element->getPosition();
    Point at = element->toFormCoordinates(position.x, position.y);
    Size size = element->getSize();
    return at.x < box.x + box.width && box.x < at.x + size.width && at.y < box.y + box.height
        && box.y < at.y + size.height;
}

std::vector<uint32_t> windowPixels(Display* display, Form* form)
{
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, form->getWindow(), 0, 0, static_cast<unsigned>(form->getWidth()),
        static_cast<unsigned>(form->getHeight()), AllPlanes, ZPixmap);
    // An empty result marks a failed read; firstDifference reports that as a difference, so two
    // failed reads do not pass as equal.
    if (!image)
        return pixels;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

// The first pixel where the two copies of the window differ, or "".
std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
    if (a.size() != b.size() || a.empty())
        return "the window could not be read";
    // The index turns into column and row: with a width of 800, pixel 1605 is reported as 5, 2.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return std::to_string(i % width) + ", " + std::to_string(i / width);
    return "";
}

} // namespace

class TableRepaintTest : public TableTest { };

TEST_F(TableRepaintTest, UncoveringPartsRepaintsOnlyTheControlsUnderThemOnce)
{
    table->startMatch();
    pump();
    raiseAndSettle();
    const std::vector<uint32_t> full = windowPixels(display, table);

    // Two windows of ours lie over the buttons and over seat 1's fanned cards,
    // and go away together: one burst of exposures.
    const Box covers[] = { { 560, 150, 90, 60 }, { 30, 190, 40, 40 } };
    // The lids are children of the root window, so the boxes have to be shifted by the table's
    // origin there.
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(display, table->getWindow(), DefaultRootWindow(display), 0, 0, &rootX,
        &rootY, &child);
    std::vector<Window> lids;
    for (const Box& box : covers) {
        XSetWindowAttributes attributes {};
        attributes.override_redirect = True;
        attributes.background_pixel = 0xFF00FF;
        lids.push_back(XCreateWindow(display, DefaultRootWindow(display), rootX + box.x,
            rootY + box.y, static_cast<unsigned>(box.width), static_cast<unsigned>(box.height), 0,
            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
            &attributes));
        XMapRaised(display, lids.back());
    }
    // The covering is settled before the list is cleared, so only repaints caused by the
    // uncovering are recorded.
    XSync(display, False);
    pump();
    repainted.clear();
    setRepaintWatcher(recordRepaint);
    // Both go without a pump in between; the sync then has their exposures queued before the table
    // handles the first.
    for (Window lid : lids)
        XDestroyWindow(display, lid);
    XSync(display, False);
    pump();
    setRepaintWatcher(nullptr);

    std::set<GUIElement*> expected, all;
    for (GUIElement* element : collectChildren(table)) {
        if (!element->isAutoRepaint() || !element->isCreated())
            continue;
        all.insert(element);
        if (overlaps(element, covers[0]) || overlaps(element, covers[1]))
            expected.insert(element);
    }
    std::set<GUIElement*> seen(repainted.begin(), repainted.end());
    EXPECT_EQ(seen.size(), repainted.size()) << "a control was repainted twice";
    EXPECT_EQ(seen, expected);
    // The bounds keep the comparison meaningful: at least 4 controls were hit, and fewer than half
    // of all, so a full repaint would fail it.
    EXPECT_GE(expected.size(), 4u);
    EXPECT_LT(expected.size(), all.size() / 2);

    EXPECT_EQ(firstDifference(windowPixels(display, table), full, table->getWidth()), "");
    table->paint();
    EXPECT_EQ(firstDifference(windowPixels(display, table), full, table->getWidth()), "");
}
