// The runtime's errors: each DOS and OS/2 code it knows, to its errno
// and the exact words the programs print; any other code, an I/O error.
// The tables are written out here, not read from runtime/include/bits/
// errors.h, so that a misspelled text or a code on the wrong line there
// fails.  Adding an error there is a line in each table here.
#include <climits>
#include <string>
#include <vector>

#include "fake_sys.h"

namespace {

// Every error of the runtime, with its text.
const struct {
    const char *name;
    const char *text;
} texts[] = {
    {"EINVAL", "Invalid argument"},
    {"ENOENT", "File not found"},
    {"ENOTDIR", "Path not found"},
    {"EMFILE", "Too many open files"},
    {"EACCES", "Access denied"},
    {"EBADF", "Invalid handle"},
    {"ENOMEM", "Insufficient memory"},
    {"ENODEV", "Invalid drive"},
    {"EROFS", "Write protect error"},
    {"ENOTREADY", "Drive not ready"},
    {"EDATA", "Data error"},
    {"ESEEK", "Seek error"},
    {"EMEDIA", "Unknown media type"},
    {"ESECTOR", "Sector not found"},
    {"EWRITEFAULT", "Write fault"},
    {"EREADFAULT", "Read fault"},
    {"EGENERAL", "General failure"},
    {"EBUSY", "Sharing violation"},
    {"ELOCKED", "Lock violation"},
    {"ENAMEINVAL", "Invalid name"},
    {"ENAMETOOLONG", "File name too long"},
    {"EIO", "I/O error"},
    {"ENOSPC", "Disk full"},
};

// Every DOS and OS/2 error code that the runtime maps, with its error.
const struct {
    unsigned int code;
    const char *name;
} codes[] = {
    {1, "EINVAL"},         // invalid function
    {2, "ENOENT"},         // file not found
    {3, "ENOTDIR"},        // path not found
    {4, "EMFILE"},         // too many open files
    {5, "EACCES"},         // access denied
    {6, "EBADF"},          // invalid handle
    {7, "ENOMEM"},         // memory control blocks destroyed
    {8, "ENOMEM"},         // insufficient memory
    {9, "ENOMEM"},         // invalid memory block address
    {12, "EINVAL"},        // invalid access mode
    {15, "ENODEV"},        // invalid drive
    {19, "EROFS"},         // write-protected disk
    {21, "ENOTREADY"},     // drive not ready
    {23, "EDATA"},         // data error (CRC)
    {25, "ESEEK"},         // seek error
    {26, "EMEDIA"},        // unknown media type
    {27, "ESECTOR"},       // sector not found
    {29, "EWRITEFAULT"},   // write fault
    {30, "EREADFAULT"},    // read fault
    {31, "EGENERAL"},      // general failure
    {32, "EBUSY"},         // sharing violation
    {33, "ELOCKED"},       // lock violation
    {39, "ENOSPC"},        // disk full (DOS 4)
    {87, "EINVAL"},        // invalid parameter (OS/2)
    {110, "ENOENT"},       // open failed (OS/2)
    {112, "ENOSPC"},       // disk full (OS/2)
    {123, "ENAMEINVAL"},   // invalid name (OS/2)
    {206, "ENAMETOOLONG"}, // file name too long (OS/2)
};

std::string text_of(const std::string &name)
{
    for (const auto &t : texts)
        if (name == t.name)
            return t.text;
    ADD_FAILURE() << name << " has no text in this test's table";
    return "";
}

bool is_mapped(unsigned int code)
{
    for (const auto &c : codes)
        if (c.code == code)
            return true;
    return false;
}

using Errors = RuntimeTest;

TEST_F(Errors, EachErrorHasItsText)
{
    for (const auto &t : texts) {
        SCOPED_TRACE(t.name);
        EXPECT_STREQ(rt_strerror(runtime_errno(t.name)), t.text);
    }
}

TEST_F(Errors, TheRuntimeHasNoErrorOutsideTheTable)
{
    for (const rt_errno_name *e = rt___errno_names; e->name != nullptr; e++) {
        SCOPED_TRACE(e->name);
        EXPECT_EQ(rt_strerror(e->number), text_of(e->name));
    }
}

TEST_F(Errors, EachCodeSetsItsErrno)
{
    for (const auto &c : codes) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", " << c.name);
        rt_errno = 0;
        EXPECT_EQ(rt___sys_fail(c.code), -1);
        EXPECT_EQ(rt_errno, runtime_errno(c.name));
        EXPECT_EQ(rt_strerror(rt_errno), text_of(c.name));
    }
}

// Every code the systems' 16-bit AX can hold.
TEST_F(Errors, AnyOtherCodeIsAnIOError)
{
    const int eio = runtime_errno("EIO");
    std::vector<unsigned int> wrong;
    for (unsigned int code = 0; code <= 0xffff; code++) {
        if (is_mapped(code))
            continue;
        rt_errno = 0;
        if (rt___sys_fail(code) != -1 || rt_errno != eio ||
            std::string(rt_strerror(rt_errno)) != "I/O error")
            wrong.push_back(code);
    }
    EXPECT_EQ(wrong, std::vector<unsigned int>()) << "codes that are not an I/O error";
}

TEST_F(Errors, NumbersOutsideTheListAreUnknown)
{
    int count = 0;
    for (const rt_errno_name *e = rt___errno_names; e->name != nullptr; e++)
        count = std::max(count, e->number + 1);
    EXPECT_STREQ(rt_strerror(0), "No error");
    for (int e : {-1, count, count + 1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(e);
        EXPECT_STREQ(rt_strerror(e), "Unknown error");
    }
}

// A system call that fails sets errno from the system's code, and the
// stdio call over it reports the failure.
TEST_F(Errors, AFailedCallReportsItsCode)
{
    const struct {
        FakeCall call;
        unsigned int code;
        const char *name;
    } cases[] = {
        {FAKE_OPEN, 2, "ENOENT"},   {FAKE_OPEN, 3, "ENOTDIR"},
        {FAKE_OPEN, 4, "EMFILE"},   {FAKE_OPEN, 5, "EACCES"},
        {FAKE_OPEN, 15, "ENODEV"},  {FAKE_OPEN, 32, "EBUSY"},
        {FAKE_OPEN, 110, "ENOENT"}, {FAKE_OPEN, 123, "ENAMEINVAL"},
        {FAKE_OPEN, 206, "ENAMETOOLONG"},
        {FAKE_READ, 5, "EACCES"},   {FAKE_READ, 6, "EBADF"},
        {FAKE_OPEN, 21, "ENOTREADY"},
        {FAKE_READ, 33, "ELOCKED"}, {FAKE_READ, 30, "EREADFAULT"},
        {FAKE_READ, 0xffff, "EIO"},
        {FAKE_WRITE, 5, "EACCES"},  {FAKE_WRITE, 19, "EROFS"},
        {FAKE_WRITE, 29, "EWRITEFAULT"},
        {FAKE_WRITE, 39, "ENOSPC"}, {FAKE_WRITE, 112, "ENOSPC"},
        {FAKE_WRITE, 0xffff, "EIO"},
        {FAKE_CLOSE, 6, "EBADF"},   {FAKE_CLOSE, 0xffff, "EIO"},
    };
    for (const auto &c : cases) {
        const char *const calls[] = {"open", "read", "write", "close"};
        SCOPED_TRACE(testing::Message() << calls[c.call] << ", code " << c.code);
        SetUp();
        fake.files["USERS.DAT"] = std::string(100, 'x');
        fake.fail_code[c.call] = c.code;
        fake.fail_at[c.call] = 1;
        char record[239];
        RT_FILE *f;
        switch (c.call) {
        case FAKE_OPEN:
            EXPECT_EQ(rt_fopen("USERS.DAT", "rb"), nullptr);
            break;
        case FAKE_READ:
            ASSERT_NE(f = rt_fopen("USERS.DAT", "rb"), nullptr);
            EXPECT_EQ(rt_fread(record, 1, sizeof record, f), 0u);
            EXPECT_EQ(rt_ferror(f), 1);
            rt_fclose(f);
            break;
        case FAKE_WRITE:
            EXPECT_EQ(rt_printf("%s\n", "listing"), 8);
            EXPECT_EQ(rt_fflush(rt_stdout), -1);
            EXPECT_EQ(rt_ferror(rt_stdout), 1);
            break;
        case FAKE_CLOSE:
            ASSERT_NE(f = rt_fopen("USERS.DAT", "rb"), nullptr);
            EXPECT_EQ(rt_fclose(f), -1);
            EXPECT_EQ(rt___streams_open(), 0) << "the slot stays taken";
            break;
        default:
            FAIL();
        }
        EXPECT_EQ(rt_errno, runtime_errno(c.name));
        EXPECT_EQ(rt_strerror(rt_errno), text_of(c.name));
    }
}

} // namespace
