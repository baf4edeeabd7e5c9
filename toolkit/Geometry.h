// Pixel geometry shared by the toolkit. A Point or Size travels packed in one
// 64-bit value where an interface wants a single number: the first coordinate
// in the low 32 bits, the second in the high 32 bits.
#pragma once

#include <cstdint>

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    uint64_t packed() const
    {
        return static_cast<uint32_t>(x) | (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32);
    }
    static Point unpack(uint64_t value)
    {
        return { static_cast<int32_t>(static_cast<uint32_t>(value)),
            static_cast<int32_t>(static_cast<uint32_t>(value >> 32)) };
    }
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;

    uint64_t packed() const { return Point { width, height }.packed(); }
    static Size unpack(uint64_t value)
    {
        Point point = Point::unpack(value);
        return { point.x, point.y };
    }
    bool operator==(const Size& other) const
    {
        return width == other.width && height == other.height;
    }
    bool operator!=(const Size& other) const { return !(*this == other); }
};
