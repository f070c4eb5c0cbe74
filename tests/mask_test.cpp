// The word test of the control-byte mask, holds_control_byte, against
// the byte rule that the listing keeps (a byte below 20h, or 7Fh), for
// every value of the host's unsigned int.  It is a static function of
// src/access_listing.cpp, reached by compiling that source into this
// test.  The listing table shows what a word test that misses a byte
// does to a name, on every program; this shows which words it misses.
#include <climits>
#include <cstdio>

#include <gtest/gtest.h>

#include "access_listing.cpp"

namespace {

bool is_control(unsigned int byte)
{
    return byte < 0x20 || byte == 0x7f;
}

TEST(ControlByteMask, WordTestAgreesWithTheByteRuleForEveryWord)
{
    static_assert(sizeof(unsigned int) == 4 && CHAR_BIT == 8, "the loops below are for 32 bits");
    // The low byte runs fastest; the three above it are taken apart
    // once for each run of 256.
    unsigned long misses = 0;
    unsigned int first_miss = 0;
    for (unsigned long high = 0; high < 0x1000000ul; high++) {
        const bool high_holds = is_control(high & 0xff) || is_control(high >> 8 & 0xff) ||
                                is_control(high >> 16);
        const unsigned int base = static_cast<unsigned int>(high << 8);
        unsigned int block_misses = 0;
        for (unsigned int low = 0; low < 0x100; low++)
            block_misses += (holds_control_byte(base | low) != 0) != (high_holds || is_control(low));
        if (block_misses != 0 && misses == 0)
            for (first_miss = base;
                 (holds_control_byte(first_miss) != 0) == (high_holds || is_control(first_miss & 0xff));
                 first_miss++) {
            }
        misses += block_misses;
    }
    char word[16];
    std::snprintf(word, sizeof word, "%08Xh", first_miss);
    EXPECT_EQ(misses, 0u) << "the first word the test gets wrong is " << word;
}

} // namespace
