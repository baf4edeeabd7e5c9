/*
 * Gives drawing tests a mapped window on one process-wide X connection and reads its pixels back.
 * SetUp turns on synchronous requests, zeroes the error count, notes the log's length and opens
 * the default form; TearDown deletes the forms and then checks the error count.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"

#include "TestSupport.h"
#include "util/DiagnosticLog.h"
#include "toolkit/DisplayConnection.h"

#include <X11/Xutil.h>

DisplayConnection& testConnection()
{
    // Never deleted, so it outlives whatever still uses it at exit.
    static DisplayConnection* connection = new DisplayConnection("Velmarino drawing test");
    return *connection;
}

Snapshot::Snapshot(Display* display, unsigned long drawable, int x, int y, int width, int height)
    : left(x)
    , top(y)
    , w(width)
    , h(height)
    , pixels(static_cast<size_t>(width) * height, 0xFFFFFFFFu)
{
    // On failure the pixels keep 0xFFFFFFFF, which no masked 24-bit pixel can equal, not even
    // white.
    XImage* image = XGetImage(display, drawable, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels[row * width + column] = XGetPixel(image, column, row) & 0xFFFFFF;
    XDestroyImage(image);
}

uint32_t Snapshot::at(int x, int y) const
{
    // With left 10, top 5 and w 20, the point (12, 6) is column 2, row 1, index 22.
    int column = x - left, row = y - top;
    if (column < 0 || row < 0 || column >= w || row >= h)
        return 0xFFFFFFFFu;
    return pixels[row * w + column];
}

void FormFixture::SetUp()
{
    ASSERT_TRUE(requireXServer());
    display = testConnection().getDisplay();
    ASSERT_NE(display, nullptr);
    XSynchronize(display, True);
    installCountingErrorHandler();
    resetXErrorCount();
    logStart = readWholeFile(logFileName).size();
    form = openForm(0, 0, background);
}

void FormFixture::TearDown()
{
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        delete *it;
    opened.clear();
    if (display)
        XSync(display, False);
    EXPECT_EQ(xErrorCount(), 0) << "X protocol errors during the test";
}

Form* FormFixture::openForm(int x, int y, int64_t backColor)
{
    Form* created = new Form(nullptr);
    // Listed at once, so TearDown deletes it even if the test stops early.
    opened.push_back(created);
    created->setDisplay(&testConnection());
    created->setPosition(x, y);
    created->setSize(formWidth, formHeight);
    created->setBackColor(backColor);
    created->show();
    XSync(display, False);
    // Reading an unmapped window is an X error, hence the wait, limited to 200 tries.
    for (int i = 0; i < 200; ++i) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, created->getWindow(), &attributes);
        if (attributes.map_state == IsViewable)
            break;
        XSync(display, False);
    }
    return created;
}

uint32_t FormFixture::pixel(int x, int y) const
{
    return readPixel(display, form->getWindow(), x, y);
}

Snapshot FormFixture::grab(int x, int y, int width, int height) const
{
    return Snapshot(display, form->getWindow(), x, y, width, height);
}

std::vector<std::string> FormFixture::newLogLines() const
{
    std::string text = readWholeFile(logFileName);
    std::vector<std::string> lines;
    size_t start = logStart;
    // For "a\r\nb" the first line is a, start moves to 3, and b runs to the end. Empty lines are
    // kept, but a final newline adds none.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
