#include "util/Strings.h"

#include <gtest/gtest.h>

TEST(Strings, NumberTexts)
{
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(formatInt(7, '0', 2), "07");
    EXPECT_EQ(formatInt(2026, '0', 4), "2026");
    EXPECT_EQ(formatInt(42, '0', 8), "00000042");
    EXPECT_EQ(formatInt(5, ' ', 3), "  5");
    EXPECT_EQ(formatInt(12345, '0', 2), "12345");
    EXPECT_EQ(formatInt(3, '0', -1), "3");
    EXPECT_EQ(padRight("ab", '.', 4), "ab..");
}

TEST(Strings, Hex)
{
    struct Case {
        unsigned value;
        const char* hex;
    };
    for (Case c : { Case { 10, "0A" }, { 255, "FF" }, { 0, "00" }, { 511, "FF" }, { 256, "00" } })
        EXPECT_EQ(byteToHex(c.value), c.hex) << c.value;
}

TEST(Strings, CaseAndTrim)
{
    EXPECT_EQ(toUpper("ace.bmp 1"), "ACE.BMP 1");
    EXPECT_EQ(toLower("ACE\xC8"), "ace\xC8");
    EXPECT_EQ(trim("  x  "), "x");
    EXPECT_EQ(trimRight("  x  "), "  x");
    EXPECT_EQ(trimLeft("  x  "), "x  ");
    EXPECT_EQ(trim("\t\n"), "");
    EXPECT_EQ(trim("\v\f\r a b \r\n"), "a b");
}

TEST(Strings, Replace)
{
    EXPECT_EQ(replaceAll("a/b/c", "/", ""), "abc");
    EXPECT_EQ(replaceAll("aaaa", "aa", "a"), "a");
    EXPECT_EQ(replaceAll("abc", "x", "y"), "abc");
    EXPECT_EQ(replaceChar("a\\b\\c", '\\', '/'), "a/b/c");
    EXPECT_EQ(replaceChar("a-b-c", '-', 0), "abc");
}

TEST(Strings, Split)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(split("a,,b", ","), (V { "a", "", "b" }));
    EXPECT_EQ(split("a,b,", ","), (V { "a", "b" }));
    EXPECT_EQ(split(",a", ","), (V { "", "a" }));
    EXPECT_EQ(split("abc", ","), (V { "abc" }));
    EXPECT_EQ(split("a--b", "--"), (V { "a", "b" }));
    EXPECT_TRUE(split("", ",").empty());
    EXPECT_TRUE(split("abc", "").empty());
}

TEST(Strings, NumberStyle)
{
    EXPECT_EQ(formatFixed2(2.5), "2.50");
    EXPECT_EQ(formatThousands(1234567), "1.234.567");
    EXPECT_EQ(formatThousands(999), "999");
    EXPECT_EQ(formatThousands(-123456), "-123.456");
    EXPECT_EQ(formatThousands(1234567890123LL), "1234.567.890.123");
    EXPECT_EQ(formatDecimal(1234567.891), "1.234.567,89");
    EXPECT_EQ(formatDecimal(2.999), "3,00");
    EXPECT_EQ(formatDecimal(-1234.5), "-1.234,50");
    EXPECT_DOUBLE_EQ(parseNumber("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(parseNumber("x"), 0.0);
    EXPECT_EQ(decimalSeparator(), ",");
    EXPECT_EQ(thousandsSeparator(), ".");

    decimalComma = 0;
    EXPECT_EQ(formatDecimal(1234.5), "1,234.50");
    EXPECT_DOUBLE_EQ(parseNumber("1,234.56"), 1234.56);
    decimalComma = 1;
}

TEST(Strings, Url)
{
    EXPECT_EQ(urlEncode("a b-c._~/"), "a%20b-c._~%2F");
    EXPECT_EQ(urlDecode("a%20b"), "a b");
    EXPECT_EQ(urlDecode("a%00b"), "ab");
    EXPECT_EQ(urlDecode("100%"), "100%");
    EXPECT_EQ(urlDecode("%4"), "%4");
    EXPECT_EQ(urlDecode(urlEncode("x=1&y=\xE8")), "x=1&y=\xE8");
}
