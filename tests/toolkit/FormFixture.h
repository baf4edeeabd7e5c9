// A mapped form on the test X server for drawing tests, with helpers to read
// its window back and to look at what the diagnostic log gained. Include after
// <gtest/gtest.h>.
#pragma once

#include "XTestSupport.h"
#include "toolkit/Form.h"

#include <cstdint>
#include <string>
#include <vector>

class DisplayConnection;

// The connection of the whole test process (the first one becomes the
// program-wide default and must outlive every use of it).
DisplayConnection& testConnection();

// A window area read back once, as 0xRRGGBB pixels.
class Snapshot {
public:
    Snapshot(Display* display, unsigned long drawable, int x, int y, int width, int height);
    uint32_t at(int x, int y) const; // window coordinates
    int width() const { return w; }
    int height() const { return h; }
    bool operator==(const Snapshot& other) const { return pixels == other.pixels; }

private:
    int left, top, w, h;
    std::vector<uint32_t> pixels;
};

class FormFixture : public ::testing::Test {
protected:
    static constexpr int formWidth = 320;
    static constexpr int formHeight = 240;
    static constexpr int64_t background = 0x203040;

    void SetUp() override;
    void TearDown() override;

    // A new mapped form at (x, y) with the given background (-1 = none).
    Form* openForm(int x, int y, int64_t backColor);
    uint32_t pixel(int x, int y) const;
    Snapshot grab(int x, int y, int width, int height) const;
    // Log lines written since SetUp.
    std::vector<std::string> newLogLines() const;

    Display* display = nullptr;
    Form* form = nullptr;

private:
    std::vector<Form*> opened;
    size_t logStart = 0;
};
