// The table's colours on the screen depth of the test's X server (the test
// runs on servers of 16, 24 and 30 bits): the table green, the red START
// button and the yellow of a card read back as the colours meant, within
// the precision of each channel of the visual.
#include <gtest/gtest.h>

#include "TableFixture.h"

#include "controls/ButtonCustom.h"
#include "images/CardImages.h"
#include "images/PaletteImage.h"

#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Channel {
    unsigned long mask;
    int shift = 0;
    int width = 0;
    explicit Channel(unsigned long m)
        : mask(m)
    {
        while (shift < 64 && !((mask >> shift) & 1UL))
            ++shift;
        for (unsigned long bits = mask >> shift; bits & 1UL; bits >>= 1)
            ++width;
    }
    // The 8-bit value a pixel's channel stands for.
    int value(unsigned long pixel) const
    {
        unsigned long top = (1UL << width) - 1;
        return static_cast<int>((((pixel & mask) >> shift) * 255 + top / 2) / top);
    }
    // How far a channel of this width may lie from the 8-bit value.
    int tolerance() const { return width >= 8 ? 1 : (256 >> width); }
};

class TableColoursTest : public TableTest {
protected:
    // The pixel at a window point, decoded with the visual's masks.
    void expectColour(int x, int y, uint32_t wanted, const char* what)
    {
        XImage* image = XGetImage(display, table->getWindow(), x, y, 1, 1, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr) << what;
        unsigned long pixel = XGetPixel(image, 0, 0);
        Channel channels[3]
            = { Channel(image->red_mask), Channel(image->green_mask), Channel(image->blue_mask) };
        XDestroyImage(image);
        for (int i = 0; i < 3; ++i) {
            int want = (wanted >> (16 - 8 * i)) & 0xFF;
            EXPECT_NEAR(channels[i].value(pixel), want, channels[i].tolerance())
                << what << ", channel "
                << "RGB"[i] << " of pixel 0x" << std::hex << pixel;
        }
    }
};

TEST_F(TableColoursTest, TableGreenStartRedAndCardYellowShowOnThisDepth)
{
    const int depth = DefaultDepth(display, DefaultScreen(display));
    const char* wanted = std::getenv("VELMARINO_XVFB_DEPTH");
    if (wanted) {
        ASSERT_EQ(depth, std::atoi(wanted)) << "the server has the depth this run is for";
    }
    ASSERT_EQ(DefaultVisual(display, DefaultScreen(display))->c_class, TrueColor);
    SCOPED_TRACE("depth " + std::to_string(depth));

    expectColour(700, 520, 0x077F00, "the table green");
    ButtonCustom* start = table->getStartButton();
    Point at = start->getPosition();
    // The face beside the caption, inside the bevel.
    expectColour(at.x + 6, at.y + start->getSize().height / 2, 0xFF0000, "the START face");

    // The ace of coins on a card place, and its first yellow pixel.
    std::unique_ptr<unsigned char[]> rgb(decodePaletteImage(cardWidth, cardHeight, cardImages[1]));
    int yellowX = -1, yellowY = -1;
    for (int y = 0; y < cardHeight && yellowX < 0; ++y)
        for (int x = 0; x < cardWidth; ++x) {
            const unsigned char* p = rgb.get() + (y * cardWidth + x) * 3;
            if (p[0] > 200 && p[1] > 200 && p[2] < 60) {
                yellowX = x;
                yellowY = y;
                break;
            }
        }
    ASSERT_GE(yellowX, 0) << "the ace of coins has yellow";
    const unsigned char* yellow = rgb.get() + (yellowY * cardWidth + yellowX) * 3;
    uint32_t yellowColour = (yellow[0] << 16) | (yellow[1] << 8) | yellow[2];
    MyImage* place = table->getCardView(39);
    place->setImage(table->pictureForId(1101));
    place->paint();
    pump();
    Point card = place->getPosition();
    expectColour(card.x + yellowX, card.y + yellowY, yellowColour, "the coin's yellow");
}

} // namespace
