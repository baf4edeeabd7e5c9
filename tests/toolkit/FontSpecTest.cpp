/*
 * Checks how a font description becomes an X font name pattern and how the matching server font is
 * loaded, replaced or reported missing. The pattern test needs no server; the others open their
 * own connection and fetch the font through xFontOf, which loads on first use and then returns the
 * same structure. Once a font is loaded, its real ascent replaces the requested size in the
 * pattern.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "XTestSupport.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/FontSpec.h"
#include "toolkit/ServerFont.h"
#include "util/TextFile.h"

TEST(FontSpec, Patterns)
{
    FontSpec plain;
    EXPECT_EQ(plain.buildPattern(), "-*-*-Medium-R-Normal--14-*");

    FontSpec bold("adobe-helvetica", 12);
    bold.setBold(true);
    EXPECT_EQ(bold.buildPattern(), "-adobe-helvetica-Bold-R-Normal--12-*");

    // Italic changes the field after the slant, not the R itself.
    FontSpec both;
    both.setBold(true);
    both.setItalic(true);
    EXPECT_EQ(both.buildPattern(), "-*-*-Bold-R-Italic--14-*");
    EXPECT_EQ(FontSpec("misc-fixed").getSize(), 14);
    EXPECT_EQ(plain.getPointSize(), 14);
}

TEST(FontSpec, LoadsFromTheServerAndFreesOnReload)
{
    ASSERT_TRUE(requireXServer());
    DisplayConnection connection("fonts");
    Display* display = connection.getDisplay();
    XSynchronize(display, True);

    FontSpec font;
    XFontStruct* loaded = xFontOf(font, display);
    ASSERT_NE(loaded, nullptr) << "no font matches " << font.buildPattern();
    EXPECT_TRUE(font.isLoaded());
    EXPECT_EQ(xFontOf(font, display), loaded); // loaded once
    EXPECT_EQ(font.getPointSize(), loaded->ascent);
    EXPECT_EQ(
        font.buildPattern(), "-*-*-Medium-R-Normal--" + std::to_string(loaded->ascent) + "-*");

    // Copied out first, because loaded must not be used once load has replaced the font.
    Font firstId = loaded->fid;
    font.load(display);
    ASSERT_TRUE(font.isLoaded());
    // The first server font was freed: querying its id now fails.
    installCountingErrorHandler();
    resetXErrorCount();
    // Xlib's default handler would end the process on this error; with the counting handler the
    // call returns null.
    XFontStruct* stale = XQueryFont(display, firstId);
    if (stale)
        XFreeFontInfo(nullptr, stale, 0);
    EXPECT_EQ(stale, nullptr);

    FontSpec copy(font);
    EXPECT_FALSE(copy.isLoaded()); // copies load their own server font
}

// The accented letters of the Italian texts are ISO 8859-1 bytes: the program
// font must be a Latin-1 font, whichever font the server lists first.
TEST(FontSpec, LoadsALatin1Font)
{
    ASSERT_TRUE(requireXServer());
    DisplayConnection connection("fonts");
    Display* display = connection.getDisplay();
    FontSpec font;
    XFontStruct* loaded = xFontOf(font, display);
    ASSERT_NE(loaded, nullptr);
    std::string charset;
    // Both properties hold atoms, not text; joined with a dash, ISO8859 and 1 give ISO8859-1.
    for (const char* property : { "CHARSET_REGISTRY", "CHARSET_ENCODING" }) {
        unsigned long value = 0;
        ASSERT_TRUE(XGetFontProperty(loaded, XInternAtom(display, property, False), &value));
        char* name = XGetAtomName(display, static_cast<Atom>(value));
        charset += charset.empty() ? name : std::string("-") + name;
        XFree(name);
    }
    EXPECT_STRCASEEQ(charset.c_str(), "ISO8859-1");
    EXPECT_LE(loaded->min_char_or_byte2, 0xE0u);
    EXPECT_GE(loaded->max_char_or_byte2, 0xF9u); // à to ù
}

TEST(FontSpec, NoMatchLogsAndStaysUnloaded)
{
    ASSERT_TRUE(requireXServer());
    TempDir dir;
    // The log is opened by relative name, so a fresh directory guarantees that it holds only this
    // test's line.
    ScopedChdir inDir(dir.path());
    DisplayConnection connection("fonts");
    FontSpec missing("nosuchfoundry-nosuchfamily", 14);
    StdoutCapture output;
    EXPECT_EQ(xFontOf(missing, connection.getDisplay()), nullptr);
    output.take();
    EXPECT_FALSE(missing.isLoaded());
    // Without a server font there is no ascent, so the requested 14 remains.
    EXPECT_EQ(missing.getPointSize(), 14);
    EXPECT_EQ(
        TextFile("log.txt").readLines(), std::vector<std::string> { "XLoadQueryFont failed" });
}
