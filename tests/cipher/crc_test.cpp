#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cipher/crc.h"

namespace quorvel {
namespace {

// The check form without start value or final inversion, as old container
// headers use it.
uint32_t RawFold(const std::string& bytes, uint32_t reg = 0) {
    for (unsigned char c : bytes)
        reg = Crc32Update(c, reg);
    return reg;
}

TEST(Crc32Test, TableHoldsTheReflectedPolynomialSteps) {
    EXPECT_EQ(Crc32Table[0], 0x00000000u);
    EXPECT_EQ(Crc32Table[1], 0x77073096u);
    EXPECT_EQ(Crc32Table[128], 0xEDB88320u);
    EXPECT_EQ(Crc32Table[255], 0x2D02EF8Du);
    // Every entry against the polynomial division done one bit at a time.
    for (uint32_t v = 0; v < 256; ++v) {
        uint32_t bitwise = v;
        for (int bit = 0; bit < 8; ++bit)
            bitwise = (bitwise >> 1) ^ ((bitwise & 1u) ? 0xEDB88320u : 0u);
        ASSERT_EQ(Crc32Table[v], bitwise) << v;
        ASSERT_EQ(Crc32Update(static_cast<uint8_t>(v), 0), bitwise) << v;
    }
}

TEST(Crc32Test, BufferGivesTheStandardCheckValues) {
    struct Case {
        std::string bytes;
        uint32_t crc;
    };
    const Case cases[] = {
        {"123456789", 0xCBF43926u},
        {std::string(1, '\0'), 0xD202EF8Du},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {"a", 0xE8B7BE43u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crc32Buffer(c.bytes.data(), static_cast<int32_t>(c.bytes.size())), c.crc) << c.bytes;
}

TEST(Crc32Test, EmptyOrNegativeLengthGivesZero) {
    const char bytes[] = "abc";
    for (int32_t length : {0, -1, -100})
        EXPECT_EQ(Crc32Buffer(bytes, length), 0u) << length;
}

TEST(Crc32Test, RawFoldIsNotTheStandardValue) {
    EXPECT_EQ(RawFold("123456789"), 0x2DFD2D88u);
    // From a register of 0, leading zero bytes change nothing in the raw form...
    EXPECT_EQ(RawFold(std::string(5, '\0') + "123456789"), 0x2DFD2D88u);
    // ...but they do in the standard one.
    const std::string padded = std::string(5, '\0') + "123456789";
    EXPECT_NE(Crc32Buffer(padded.data(), static_cast<int32_t>(padded.size())), 0xCBF43926u);
}

} // namespace
} // namespace quorvel
