// Without the program's typeface (fontconfig is told to reject it, see
// fonts-without-inconsolata.conf) the scaled text is drawn in the monospaced
// face that stands in for it, narrowed to the same letter width, and the log
// says so once.
#include <gtest/gtest.h>

#include "FormFixture.h"

#include "toolkit/DisplayScale.h"
#include "toolkit/FontSpec.h"
#include "toolkit/ServerFont.h"

#include <cstdlib>

TEST_F(FormFixture, WithoutTheTypefaceAMonospacedFaceOfItsWidthStandsIn)
{
    ASSERT_NE(std::getenv("FONTCONFIG_FILE"), nullptr) << "run through ctest";
    for (int scale : { 2, 3 }) {
        setDisplayScale(scale);
        FontSpec spec;
        ServerFont* font = spec.getLoadedFont(display);
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(font->isScalable());
        EXPECT_EQ(font->familyName(), "DejaVu Sans Mono") << "scale " << scale;
        EXPECT_NEAR(font->textWidth("MMMMMMMMMM"), 10 * 7 * scale, 10) << "scale " << scale;
    }
    setDisplayScale(1);
    EXPECT_EQ(newLogLines(),
        std::vector<std::string> {
            "WARNING font Inconsolata not found, text drawn in DejaVu Sans Mono" });
}
