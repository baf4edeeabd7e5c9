// Text on the drawing surface: the program font, measuring and drawText.
#include "DrawingSurface.h"
#include "toolkit/PaintContext.h"

#include "toolkit/Application.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Form.h"
#include "toolkit/ServerFont.h"
#include "toolkit/ServerImage.h"
#include "toolkit/TextCanvas.h"
#include "toolkit/TextLine.h"
#include "util/Strings.h"

#include <X11/Xlib.h>

#include <algorithm>

// When the first form's font matches nothing on the server, text falls back
// to "fixed", which every X server has. The failed font is remembered so its
// load is tried (and logged) once, not at every paint.
static const FontSpec* failedSpec = nullptr;
static std::string failedPattern;
static ServerFont* fallbackFont = nullptr;
static Display* fallbackDisplay = nullptr;

static ServerFont* fixedFont(Display* display)
{
    if (fallbackDisplay != display) {
        XFontStruct* fixed = XLoadQueryFont(display, "fixed");
        fallbackFont = fixed ? new ServerFont(display, fixed) : nullptr;
        fallbackDisplay = display;
    }
    return fallbackFont;
}

ServerFont* programFont(Display* display)
{
    if (!display)
        return nullptr;
    if (forms.empty())
        return fixedFont(display);
    FontSpec& spec = forms.front()->getFont();
    if (spec.isLoaded())
        return spec.getLoadedFont(display);
    bool failedBefore = failedSpec == &spec && failedPattern == spec.buildPattern();
    if (!failedBefore) {
        if (ServerFont* loaded = spec.getLoadedFont(display))
            return loaded;
        failedSpec = &spec;
        failedPattern = spec.buildPattern();
    }
    return fixedFont(display);
}

unsigned long DrawingSurface::programFontId()
{
    ServerFont* loaded = programFont(display());
    return loaded && loaded->get() ? loaded->get()->fid : 0;
}

// In device pixels.
int DrawingSurface::textWidth(const std::string& text)
{
    ServerFont* loaded = gc ? programFont(display()) : nullptr;
    return loaded ? loaded->textWidth(text) : 0;
}

// The scaled font's measures in logical pixels, rounded to the nearest.
static int logicalRounded(int device)
{
    return toLogicalRounded(device);
}

int DrawingSurface::lineHeight()
{
    ServerFont* loaded = gc ? programFont(display()) : nullptr;
    return loaded ? logicalRounded(loaded->ascent() + 1) : 15;
}

int DrawingSurface::charWidthM()
{
    return logicalRounded(textWidth("M"));
}

// A box converted by its edges is at least toDevice(width) device pixels
// wide wherever it stands, so a line that fits that fits the box.
bool DrawingSurface::lineFits(const std::string& line, int width)
{
    return width <= 0 || textWidth(line) <= toDevice(width);
}

// The step of drawText: the font's ascent + 1, at least 15 logical pixels;
// n steps of the answer cover n lines wherever the box stands.
int DrawingSurface::lineStep()
{
    ServerFont* loaded = gc ? programFont(display()) : nullptr;
    const int leastStep = toDeviceRounded(15);
    const int ascent = loaded ? loaded->ascent() : 0;
    const int step = ascent > leastStep ? ascent + 1 : leastStep;
    int logical = toLogical(step);
    while (toDevice(logical) < step)
        ++logical;
    return logical;
}

void DrawingSurface::drawString(int x, int baseline, const std::string& text)
{
    ServerFont* loaded = programFont(display());
    if (!loaded)
        return;
    if (form && form->isBackBuffered()) {
        // A letter's width beyond the measured text either side covers what
        // a glyph may reach past its advance.
        const int reach = loaded->ascent() / 2 + 1;
        drawn(x - reach, baseline - loaded->ascent() - 1, loaded->textWidth(text) + 2 * reach,
            loaded->ascent() + loaded->descent() + 2);
    }
    if (!loaded->isScalable()) {
        XDrawString(
            display(), windowId(), gc, x, baseline, text.data(), static_cast<int>(text.size()));
        return;
    }
    if (!textCanvas)
        textCanvas = std::make_unique<TextCanvas>(display());
    PaintContext* context = paintContextOf(form);
    textCanvas->drawText(*loaded, windowId(), context ? context->getClip() : nullptr, x, baseline,
        text, foregroundRgb);
}

// The line below the baseline (where a line step ends) of a line drawn
// alone in a box of the given height (device pixels) from top. The core font
// of scale 1 keeps the place it always had; a scalable font's box (ascent and
// descent) is centred in the box, or starts at its top when it is the taller.
static int loneBaseline(const ServerFont* font, int top, int height, int step)
{
    if (!font || !font->isScalable())
        return top + step + (height - step) / 2;
    const int fontHeight = font->ascent() + font->descent();
    return top + std::max(0, (height - fontHeight) / 2) + font->ascent() + 1;
}

int DrawingSurface::alignedX(int x, int width, int align, int lineWidth) const
{
    if (width <= 0 || align == 0 || lineWidth == 0)
        return x;
    if (align == 1)
        return x + width - lineWidth;
    return x + (width - lineWidth) / 2;
}

void DrawingSurface::drawText(int x, int y, int width, int height, const std::string& text,
    int64_t textColour, int64_t backColour, const void*, int align)
{
    if (!gc)
        return;
    // The box in device pixels; the layout below is the one of scale 1 with
    // its fixed distances (the 15-pixel least line step, the 9-pixel least
    // height) scaled as well.
    // The box is converted by its edges; the fill keeps the box's fill of
    // scale 1, (width - 1) x height logical pixels.
    const int fillWidth = toDeviceSpan(x, width - 1), fillHeight = toDeviceSpan(y, height);
    width = toDeviceSpan(x, width);
    height = toDeviceSpan(y, height);
    x = toDevice(x);
    y = toDevice(y);
    const int leastStep = toDeviceRounded(15);
    std::string remaining = text;
    for (bool first = true;; first = false) {
        setColour(textColour);
        if (backColour != -1)
            setBackground(backColour);
        ServerFont* loaded = programFont(display());
        int ascent = loaded ? loaded->ascent() : 0;
        int step = ascent > leastStep ? ascent + 1 : leastStep;
        if (height <= toDeviceRounded(9))
            return;
        TextLine line = firstLine(remaining);
        if (width > 0)
            fitLine(line, remaining, width, [this](const std::string& t) { return textWidth(t); });
        if (width > 0 && backColour != -1 && first) {
            // The box's fill of scale 1: (width - 1) x height pixels.
            setColour(backColour);
            fillDevice(x, y, fillWidth, fillHeight);
            setColour(textColour);
        }
        int lineWidth = textWidth(line.text);
        if (line.rest == 0) {
            int baseline = first ? loneBaseline(loaded, y, height, step) : y + step;
            drawString(alignedX(x, width, align, lineWidth), baseline - 1, line.text);
            return;
        }
        y += step;
        drawString(line.wrapped ? x : alignedX(x, width, align, lineWidth), y - 1, line.text);
        if (line.wrapped)
            align = 0;
        remaining = trim(remaining.substr(line.text.size()));
        height -= step;
    }
}
