/*
 * Reads the sound files of the source tree whole and checks the fields of their 44-byte WAV header
 * at fixed offsets, then works out the playing time from the size of the data.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Goes from the last byte down, so the first byte ends in the lowest bits: 0x22 0x56 0 0 gives
// 0x5622 = 22050. The cast to uint8_t keeps a byte above 127 from spreading its sign.
static uint32_t little(const std::string& bytes, size_t offset, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | uint8_t(bytes[offset + i]);
    return value;
}

// The sound player hands these files to "aplay": plain 16-bit mono PCM WAV.
TEST(ArtSounds, SoundFilesArePlainPcmOfTheRightLength)
{
    struct Case {
        const char* name;
        double shortest, longest;
    };
    for (const Case& c : { Case { "beep.wav", 0.1, 0.2 }, Case { "applauso.wav", 2.0, 3.0 },
             Case { "risata.wav", 1.5, 2.5 } }) {
        std::string bytes = readWholeFile(std::string(PROJECT_SOURCE_DIR) + "/Data/" + c.name);
        // Must stop the test here, since the reads below index up to byte 43 without a check.
        ASSERT_GE(bytes.size(), 44u) << c.name;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << c.name;
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ") << c.name;
        EXPECT_EQ(little(bytes, 20, 2), 1u) << c.name << " format";
        EXPECT_EQ(little(bytes, 22, 2), 1u) << c.name << " channels";
        uint32_t rate = little(bytes, 24, 4);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << c.name;
        EXPECT_EQ(little(bytes, 34, 2), 16u) << c.name << " bits";
        EXPECT_EQ(bytes.substr(36, 4), "data") << c.name;
        // Two bytes a sample: 88200 data bytes at a rate of 22050 last 2 seconds.
        double seconds = little(bytes, 40, 4) / 2.0 / rate;
        EXPECT_GE(seconds, c.shortest) << c.name;
        EXPECT_LE(seconds, c.longest) << c.name;
    }
}
