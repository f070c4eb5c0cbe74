// Reading the two fields of a record, in-process.
#include <string>

#include <gtest/gtest.h>

#include "user_file.h"
#include "user_record.h"

namespace {

const unsigned char *bytes(const std::string &record)
{
    return reinterpret_cast<const unsigned char *>(record.data());
}

TEST(Record, LayoutConstants)
{
    EXPECT_EQ(USER_RECORD_SIZE, 239);
    EXPECT_EQ(ACCESS_OFFSET, 179);
}

TEST(Record, AccessLevelIsTheLowByteOfTheLittleEndianField)
{
    struct {
        unsigned long access;
        unsigned int level;
    } cases[] = {
        {0, 0},           {1, 1},         {255, 255},          {256, 0},
        {257, 1},         {0x7F00, 0},    {0xFFFFFFFFul, 255}, {0xFFFFFF00ul, 0},
        {0x01020304ul, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.access);
        std::string record = user_record({"name", c.access});
        ASSERT_EQ(record.size(), 239u);
        EXPECT_EQ(record_access_level(bytes(record)), c.level);
    }
}

TEST(Record, NameEndsAtFirstNulOrWhereAccessBegins)
{
    struct {
        std::string name;
        size_t length;
    } cases[] = {
        {"", 0},
        {"Sysop", 5},
        {std::string(30, 'x'), 30},
        {std::string(178, 'x'), 178},
        {std::string(179, 'x'), 179},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.size());
        // An access field of no NUL bytes shows a reader that runs past it.
        std::string record = user_record({c.name, 0x01010101ul});
        EXPECT_EQ(record_name_length(bytes(record)), c.length);
        EXPECT_EQ(std::string(record.data(), record_name_length(bytes(record))), c.name);
    }
}

} // namespace
