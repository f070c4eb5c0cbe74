// The runtime's streams over the fake system: fopen's modes and slots,
// fread and fwrite at the edges of their buffers, line buffering for a
// device, a full disk, printf's conversions, and exit's flush.
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fake_sys.h"
#include "listing_cases.h"

namespace {

// The program's own read buffer, the block in which a listing to a
// file goes out (runtime/src/std_streams.c), and the buffer that the first
// read takes where the program gave none (READ_BUFSIZ).
const size_t PROGRAM_BUFFER = 16384;
const size_t STDOUT_BLOCK = 16384;
const size_t READ_BUFFER = 8192;

// Bytes that tell their offsets apart: no run of them repeats at a
// buffer's size.
std::string numbered(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; i++)
        s[i] = static_cast<char>(i % 251);
    return s;
}

// A buffer for setvbuf with guard bytes on either side, which the
// runtime must never touch.
struct GuardedBuffer {
    static const size_t GUARD = 16;
    std::vector<char> bytes;
    size_t size;

    explicit GuardedBuffer(size_t n) : bytes(n + 2 * GUARD, '\xee'), size(n) {}
    char *data() { return bytes.data() + GUARD; }
    bool guards_intact() const
    {
        for (size_t i = 0; i < GUARD; i++)
            if (bytes[i] != '\xee' || bytes[GUARD + size + i] != '\xee')
                return false;
        return true;
    }
};

using Fopen = RuntimeTest;

TEST_F(Fopen, OnlyBinaryReading)
{
    fake.files["USERS.DAT"] = "x";
    for (const char *mode : {"r", "w", "wb", "ab", "rb+", "rt", "br", "rbx", ""}) {
        SCOPED_TRACE(mode);
        rt_errno = 0;
        EXPECT_EQ(rt_fopen("USERS.DAT", mode), nullptr);
        EXPECT_EQ(rt_errno, runtime_errno("EINVAL"));
    }
    EXPECT_EQ(fake.calls[FAKE_OPEN], 0);
    RT_FILE *f = rt_fopen("USERS.DAT", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(rt_fclose(f), 0);
}

TEST_F(Fopen, FourStreamsAtATime)
{
    fake.files["USERS.DAT"] = "x";
    std::vector<RT_FILE *> open;
    for (int i = 0; i < 4; i++) {
        open.push_back(rt_fopen("USERS.DAT", "rb"));
        ASSERT_NE(open.back(), nullptr) << i;
    }
    EXPECT_EQ(rt_fopen("USERS.DAT", "rb"), nullptr);
    EXPECT_EQ(rt_errno, runtime_errno("EMFILE"));
    EXPECT_EQ(fake.calls[FAKE_OPEN], 4);
    // A closed stream's slot is free again.
    EXPECT_EQ(rt_fclose(open[2]), 0);
    open[2] = rt_fopen("USERS.DAT", "rb");
    EXPECT_NE(open[2], nullptr);
    for (RT_FILE *f : open)
        if (f != nullptr)
            EXPECT_EQ(rt_fclose(f), 0);
}

TEST_F(Fopen, MissingFile)
{
    EXPECT_EQ(rt_fopen("NOUSERS.DAT", "rb"), nullptr);
    EXPECT_EQ(rt_errno, runtime_errno("ENOENT"));
}

// Without memory for its buffer a file is read all the same, a byte for
// each read of the system, as a program whose setvbuf was refused reads
// it: a refused buffer only costs speed.
TEST_F(Fopen, NoMemoryForTheBuffer)
{
    const std::string file = numbered(3 * 239);
    fake.files["USERS.DAT"] = file;
    std::vector<void *> held;
    for (size_t n = fake_heap_size; n > 0; n /= 2)
        while (void *p = rt_malloc(n))
            held.push_back(p);
    RT_FILE *f = rt_fopen("USERS.DAT", "rb");
    ASSERT_NE(f, nullptr);
    std::string records(file.size(), '\0');
    EXPECT_EQ(rt_fread(records.data(), 239, 3, f), 3u);
    EXPECT_EQ(records, file);
    EXPECT_EQ(rt_ferror(f), 0);
    EXPECT_EQ(fake.read_sizes, std::vector<unsigned int>(file.size(), 1));
    EXPECT_EQ(rt_fclose(f), 0);
    for (void *p : held)
        rt_free(p);
    // With the memory back, a file is read in buffers' worths again.
    fake.read_sizes.clear();
    f = rt_fopen("USERS.DAT", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(rt_fread(records.data(), 239, 3, f), 3u);
    EXPECT_EQ(fake.read_sizes.front(), READ_BUFFER);
    EXPECT_EQ(rt_fclose(f), 0);
}

using Fclose = RuntimeTest;

// The buffer that the first read took is the library's, and fclose
// gives it back: with room in the heap for one, a file is opened, read
// and closed again and again.  A buffer the program gave stays its own.
TEST_F(Fclose, GivesBackTheBufferTheLibraryTook)
{
    fake.files["USERS.DAT"] = numbered(1000);
    void *room = rt_malloc(READ_BUFFER);
    ASSERT_NE(room, nullptr);
    std::vector<void *> held;
    for (size_t n = fake_heap_size; n > 0; n /= 2)
        while (void *p = rt_malloc(n))
            held.push_back(p);
    rt_free(room);
    char record[239];
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        RT_FILE *f = rt_fopen("USERS.DAT", "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(rt_fread(record, 1, sizeof record, f), sizeof record);
        EXPECT_EQ(rt_ferror(f), 0);
        EXPECT_EQ(rt_fclose(f), 0);
    }

    GuardedBuffer own(64);
    RT_FILE *f = rt_fopen("USERS.DAT", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(rt_setvbuf(f, own.data(), RT_IOFBF, own.size), 0);
    EXPECT_EQ(rt_fread(record, 1, sizeof record, f), sizeof record);
    EXPECT_EQ(rt_fclose(f), 0);
    // Freed, it would have had a block header written before it.
    EXPECT_TRUE(own.guards_intact()) << "the program's buffer was freed";
    // The heap holds just the one buffer's room still.
    room = rt_malloc(READ_BUFFER);
    EXPECT_NE(room, nullptr);
    EXPECT_EQ(rt_malloc(1), nullptr);
    rt_free(room);
    for (void *p : held)
        rt_free(p);
}

using Fread = RuntimeTest;

// Requests of every size against a 16-byte buffer: each gives the file's
// next bytes, counts whole items, and touches neither the bytes after
// the request nor those around the buffer.
TEST_F(Fread, RequestsAtTheBuffersEdges)
{
    const size_t BUFFER = 16;
    struct Request {
        size_t size, nmemb, items;
    };
    const struct {
        const char *what;
        size_t file;
        unsigned int read_max;
        std::vector<Request> requests;
    } cases[] = {
        {"within the buffer", 40, ~0u, {{1, 8, 8}, {1, 8, 8}}},
        {"spanning a refill", 40, ~0u, {{1, 12, 12}, {1, 12, 12}, {1, 12, 12}, {1, 12, 4}}},
        {"the buffer exactly", 40, ~0u, {{1, 16, 16}, {1, 16, 16}, {1, 16, 8}}},
        {"one past the buffer", 40, ~0u, {{1, 17, 17}, {1, 17, 17}, {1, 17, 6}}},
        {"larger than the buffer", 100, ~0u, {{1, 40, 40}, {1, 40, 40}, {1, 40, 20}}},
        {"records spanning refills", 50, ~0u, {{7, 3, 3}, {7, 3, 3}, {7, 3, 1}, {7, 3, 0}}},
        {"records of the buffer's size", 48, ~0u, {{16, 1, 1}, {16, 2, 2}, {16, 1, 0}}},
        {"zero-sized", 40, ~0u, {{0, 5, 0}, {5, 0, 0}, {1, 10, 10}, {0, 0, 0}, {1, 10, 10}}},
        {"short reads", 40, 5, {{1, 12, 12}, {1, 30, 28}}},
        {"a byte a read", 20, 1, {{1, 16, 16}, {4, 1, 1}, {1, 1, 0}}},
        {"past the end", 40, ~0u, {{1, 40, 40}, {1, 1, 0}, {1, 1, 0}}},
        {"an empty file", 0, ~0u, {{1, 1, 0}, {239, 1, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::string file = numbered(c.file);
        fake.files["USERS.DAT"] = file;
        fake.read_max = c.read_max;
        RT_FILE *f = rt_fopen("USERS.DAT", "rb");
        ASSERT_NE(f, nullptr);
        GuardedBuffer buffer(BUFFER);
        ASSERT_EQ(rt_setvbuf(f, buffer.data(), RT_IOFBF, BUFFER), 0);
        size_t offset = 0;
        for (const Request &r : c.requests) {
            SCOPED_TRACE(testing::Message() << r.size << " x " << r.nmemb << " at " << offset);
            const size_t want = r.size * r.nmemb;
            GuardedBuffer dest(want);
            EXPECT_EQ(rt_fread(dest.data(), r.size, r.nmemb, f), r.items);
            EXPECT_EQ(std::string(dest.data(), r.items * r.size),
                      file.substr(offset, r.items * r.size));
            EXPECT_TRUE(dest.guards_intact()) << "written outside the request";
            // A part of an item at the end is read, and lost.
            offset = std::min(offset + want, file.size());
        }
        EXPECT_TRUE(buffer.guards_intact()) << "written outside the buffer";
        for (unsigned int n : fake.read_sizes)
            EXPECT_LE(n, BUFFER) << "a read larger than the buffer";
        EXPECT_EQ(rt_ferror(f), 0);
        EXPECT_EQ(rt_fclose(f), 0);
    }
}

// The program's reading: 239-byte records, through the buffer fopen
// gives and through the program's own.
TEST_F(Fread, RecordsOfAWholeFile)
{
    const size_t RECORD = 239, RECORDS = 200;
    for (size_t buffer : {size_t(0), PROGRAM_BUFFER}) {
        SCOPED_TRACE(buffer);
        SetUp();
        const std::string file = numbered(RECORD * RECORDS + 100);
        fake.files["VORNUSR.DAT"] = file;
        RT_FILE *f = rt_fopen("VORNUSR.DAT", "rb");
        ASSERT_NE(f, nullptr);
        std::vector<char> own(buffer);
        if (buffer != 0)
            ASSERT_EQ(rt_setvbuf(f, own.data(), RT_IOFBF, buffer), 0);
        char record[RECORD];
        size_t n = 0;
        while (rt_fread(record, 1, RECORD, f) == RECORD) {
            ASSERT_EQ(std::string(record, RECORD), file.substr(n * RECORD, RECORD)) << n;
            n++;
        }
        EXPECT_EQ(n, RECORDS);
        EXPECT_EQ(rt_ferror(f), 0);
        EXPECT_EQ(rt_fclose(f), 0);
    }
}

TEST_F(Fread, ErrorPartWay)
{
    fake.files["USERS.DAT"] = numbered(100);
    fake.fail_code[FAKE_READ] = 5;
    fake.fail_at[FAKE_READ] = 3;
    RT_FILE *f = rt_fopen("USERS.DAT", "rb");
    ASSERT_NE(f, nullptr);
    char buffer[16];
    ASSERT_EQ(rt_setvbuf(f, buffer, RT_IOFBF, sizeof buffer), 0);
    char dest[100];
    EXPECT_EQ(rt_fread(dest, 1, sizeof dest, f), 32u);
    EXPECT_EQ(std::string(dest, 32), numbered(32));
    EXPECT_EQ(rt_ferror(f), 1);
    EXPECT_EQ(rt_errno, runtime_errno("EACCES"));
    EXPECT_EQ(rt_fclose(f), 0);
}

// A request whose size * nmemb a size_t cannot hold is refused, not
// wrapped around; and each stream takes only its own direction.
TEST_F(Fread, RefusedRequests)
{
    const size_t half = SIZE_MAX / 2 + 1, root = size_t(1) << (sizeof(size_t) * 4);
    const std::pair<size_t, size_t> overflowing[] = {
        {half, 2}, {2, half}, {root, root}, {SIZE_MAX, SIZE_MAX}, {SIZE_MAX / 3 + 1, 3},
    };
    for (const auto &o : overflowing) {
        SCOPED_TRACE(testing::Message() << o.first << " x " << o.second);
        SetUp();
        fake.files["USERS.DAT"] = numbered(100);
        RT_FILE *f = rt_fopen("USERS.DAT", "rb");
        ASSERT_NE(f, nullptr);
        char dest[1];
        EXPECT_EQ(rt_fread(dest, o.first, o.second, f), 0u);
        EXPECT_EQ(rt_errno, runtime_errno("EINVAL"));
        EXPECT_EQ(rt_ferror(f), 1);
        EXPECT_EQ(fake.calls[FAKE_READ], 0);
        EXPECT_EQ(rt_fclose(f), 0);

        rt_errno = 0;
        EXPECT_EQ(rt_fwrite(dest, o.first, o.second, rt_stdout), 0u);
        EXPECT_EQ(rt_errno, runtime_errno("EINVAL"));
        EXPECT_EQ(rt_ferror(rt_stdout), 1);
        EXPECT_EQ(rt_fflush(rt_stdout), 0);
        EXPECT_EQ(fake.calls[FAKE_WRITE], 0);
    }

    SetUp();
    char byte = 'x';
    EXPECT_EQ(rt_fread(&byte, 1, 1, rt_stdout), 0u);
    EXPECT_EQ(rt_errno, runtime_errno("EBADF"));
    EXPECT_EQ(rt_ferror(rt_stdout), 1);
    fake.files["USERS.DAT"] = "x";
    RT_FILE *f = rt_fopen("USERS.DAT", "rb");
    ASSERT_NE(f, nullptr);
    rt_errno = 0;
    EXPECT_EQ(rt_fwrite(&byte, 1, 1, f), 0u);
    EXPECT_EQ(rt_errno, runtime_errno("EBADF"));
    EXPECT_EQ(rt_ferror(f), 1);
    EXPECT_EQ(rt_fclose(f), 0);
}

using Fwrite = RuntimeTest;

// Writes to standard output, a text stream, through an 8-byte buffer:
// what goes out while writing and what the flush sends after.
TEST_F(Fwrite, WritesAtTheBuffersEdges)
{
    const size_t BUFFER = 8;
    const struct {
        const char *what;
        std::vector<std::string> writes;
        std::vector<std::string> while_writing, at_flush;
    } cases[] = {
        {"a line", {"abc\n"}, {}, {"abc\r\n"}},
        {"CR LF filling the buffer", {"abcdef\n"}, {}, {"abcdef\r\n"}},
        {"CR and LF on either side of its end", {"abcdefg\n"}, {"abcdefg\r"}, {"\n"}},
        {"the line end starting the next buffer", {"abcdefgh\n"}, {"abcdefgh"}, {"\r\n"}},
        {"the buffer exactly", {"01234567"}, {}, {"01234567"}},
        {"one past the buffer", {"012345678"}, {"01234567"}, {"8"}},
        {"larger than two buffers", {"0123456789abcdefXYZ"}, {"01234567", "89abcdef"}, {"XYZ"}},
        {"runs in one write", {"a\nb\nc\n"}, {"a\r\nb\r\nc\r"}, {"\n"}},
        {"writes that fill it", {"abcde", "fghij"}, {"abcdefgh"}, {"ij"}},
        {"an empty write", {""}, {}, {}},
        {"a line end alone", {"\n", "\n", "\n", "\n"}, {}, {"\r\n\r\n\r\n\r\n"}},
        {"line ends past the buffer", {"\n\n\n\n\n"}, {"\r\n\r\n\r\n\r\n"}, {"\r\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        GuardedBuffer buffer(BUFFER);
        ASSERT_EQ(rt_setvbuf(rt_stdout, buffer.data(), RT_IOFBF, BUFFER), 0);
        std::string all;
        for (const std::string &w : c.writes) {
            EXPECT_EQ(rt_fwrite(w.data(), 1, w.size(), rt_stdout), w.size());
            all += w;
        }
        EXPECT_EQ(fake.writes_to(1), c.while_writing);
        EXPECT_EQ(rt_fflush(rt_stdout), 0);
        std::vector<std::string> everything = c.while_writing;
        everything.insert(everything.end(), c.at_flush.begin(), c.at_flush.end());
        EXPECT_EQ(fake.writes_to(1), everything);
        EXPECT_EQ(fake.written(1), crlf(all));
        EXPECT_TRUE(buffer.guards_intact()) << "written outside the buffer";
        EXPECT_EQ(rt_ferror(rt_stdout), 0);
    }
}

// A listing to a file goes out in whole blocks of standard output's
// buffer, whichever way its lines fall on the blocks' edges.
TEST_F(Fwrite, AListingGoesOutInWholeBlocks)
{
    for (size_t line : {size_t(45), size_t(64), STDOUT_BLOCK - 1, STDOUT_BLOCK, STDOUT_BLOCK + 1}) {
        SCOPED_TRACE(line);
        SetUp();
        std::string listing;
        while (listing.size() < 3 * STDOUT_BLOCK) {
            std::string text = numbered(line - 1);
            for (char &ch : text)
                if (ch == '\n' || ch == '\r')
                    ch = '.';
            text += '\n';
            EXPECT_EQ(rt_fwrite(text.data(), 1, text.size(), rt_stdout), text.size());
            listing += text;
        }
        EXPECT_EQ(rt_fflush(rt_stdout), 0);
        std::vector<std::string> writes = fake.writes_to(1);
        ASSERT_FALSE(writes.empty());
        for (size_t i = 0; i + 1 < writes.size(); i++)
            EXPECT_EQ(writes[i].size(), STDOUT_BLOCK) << "write " << i;
        EXPECT_EQ(fake.written(1), crlf(listing));
    }
}

// On a device, such as the screen, each line goes out when it is
// complete; to a file, nothing before the buffer is full or flushed.
// Standard error goes out at the end of every call.
TEST_F(Fwrite, LineBufferingForADevice)
{
    for (bool device : {true, false}) {
        SCOPED_TRACE(device ? "a device" : "a file");
        SetUp();
        fake.devices[1] = device;
        rt___stdio_init();
        EXPECT_EQ(rt_printf("%s\n", "plimbview, (c) 2026 the plimb developers"), 41);
        const std::string banner = "plimbview, (c) 2026 the plimb developers\r\n";
        EXPECT_EQ(fake.written(1), device ? banner : "");
        const std::string lines = "Ada Quillfeather               -> Access: 255\nCosima";
        EXPECT_EQ(rt_fwrite(lines.data(), 1, lines.size(), rt_stdout), lines.size());
        const std::string first = "Ada Quillfeather               -> Access: 255\r\n";
        const std::vector<std::string> line_by_line = {banner, first};
        EXPECT_EQ(fake.writes_to(1), device ? line_by_line : std::vector<std::string>());
        EXPECT_EQ(rt_fprintf(rt_stderr, "plimb: %s\n", "Access denied"), 21);
        EXPECT_EQ(fake.writes_to(2), std::vector<std::string>{"plimb: Access denied\r\n"});
        EXPECT_EQ(rt_fflush(rt_stdout), 0);
        EXPECT_EQ(fake.written(1), banner + first + "Cosima");
    }
}

// setvbuf's mode replaces the one the start-up chose: a device's line
// buffering gives way to full buffering or to none, and a file is line
// buffered when asked.
TEST_F(Fwrite, SetvbufReplacesTheMode)
{
    const struct {
        const char *what;
        bool device;
        int mode;
        std::vector<std::string> while_writing, at_flush;
    } cases[] = {
        {"a device, fully buffered", true, RT_IOFBF, {}, {"one\r\ntwo\r\nthree"}},
        {"a device, unbuffered", true, RT_IONBF, {"one\r\n", "two\r\nthree"}, {}},
        {"a file, line buffered", false, RT_IOLBF, {"one\r\n", "two\r\n"}, {"three"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fake.devices[1] = c.device;
        rt___stdio_init();
        ASSERT_EQ(rt_setvbuf(rt_stdout, nullptr, c.mode, 0), 0);
        EXPECT_EQ(rt_printf("%s\n", "one"), 4);
        EXPECT_EQ(rt_fwrite("two\nthree", 1, 9, rt_stdout), 9u);
        EXPECT_EQ(fake.writes_to(1), c.while_writing);
        EXPECT_EQ(rt_fflush(rt_stdout), 0);
        std::vector<std::string> everything = c.while_writing;
        everything.insert(everything.end(), c.at_flush.begin(), c.at_flush.end());
        EXPECT_EQ(fake.writes_to(1), everything);
    }
}

// An unbuffered stream's bytes are out when the call that wrote them
// returns, each call's in one write where the buffer holds them, in
// pieces where it does not: fwrite, printf, and a printf that stops at
// a conversion it does not know, its text before that included.
TEST_F(Fwrite, UnbufferedStreamWritesAtEachCall)
{
    for (size_t buffer : {size_t(0), size_t(4)}) {
        SCOPED_TRACE(buffer);
        SetUp();
        GuardedBuffer own(buffer);
        ASSERT_EQ(rt_setvbuf(rt_stdout, buffer != 0 ? own.data() : nullptr, RT_IONBF, buffer),
                  0);
        std::string all;
        size_t writes = 0;
        auto out_at_once = [&](const std::string &text) {
            all += text;
            EXPECT_EQ(fake.written(1), crlf(all));
            if (buffer == 0)
                EXPECT_EQ(fake.writes_to(1).size(), ++writes) << "one write for the call";
        };
        for (const std::string text : {"abc", "de\nfghij"}) {
            EXPECT_EQ(rt_fwrite(text.data(), 1, text.size(), rt_stdout), text.size());
            out_at_once(text);
        }
        EXPECT_EQ(rt_printf("%s|", "kl"), 3);
        out_at_once("kl|");
        EXPECT_EQ(rt_printf("mn%d", 5), -1);
        out_at_once("mn");
        EXPECT_TRUE(own.guards_intact());
        EXPECT_EQ(rt_ferror(rt_stdout), 0);
    }
}

// Standard error's buffer is small: a longer message goes out in pieces
// within the one call.
TEST_F(Fwrite, LongMessageToStandardError)
{
    const std::string word(300, 'w');
    EXPECT_EQ(rt_fprintf(rt_stderr, "plimb: %s\n", word.c_str()), 308);
    EXPECT_EQ(fake.written(2), "plimb: " + word + "\r\n");
    EXPECT_GT(fake.writes_to(2).size(), 1u);
}

// DOS reports a full disk as a short count, and the runtime calls it
// "Disk full"; OS/2 and DOS 4 have codes for it too.  The stream stays
// usable, its error indicator set.
TEST_F(Fwrite, FullDisk)
{
    const struct {
        const char *what;
        size_t disk_room;
        unsigned int write_max, code;
        size_t out;
    } cases[] = {
        {"room for part of the flush", 10, ~0u, 0, 10},
        {"no room at all", 0, ~0u, 0, 0},
        {"room for all but a byte", 19, ~0u, 0, 19},
        {"a write that stops short", ~size_t(0), 3, 0, 3},
        {"DOS 4's code", ~size_t(0), ~0u, 39, 0},
        {"OS/2's code", ~size_t(0), ~0u, 112, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fake.disk_room = c.disk_room;
        fake.write_max = c.write_max;
        fake.fail_code[FAKE_WRITE] = c.code;
        fake.fail_at[FAKE_WRITE] = 1;
        EXPECT_EQ(rt_printf("%s\n", "0123456789abcdefXY"), 19);
        EXPECT_EQ(rt_fflush(rt_stdout), -1);
        EXPECT_EQ(rt_ferror(rt_stdout), 1);
        EXPECT_EQ(rt_errno, runtime_errno("ENOSPC"));
        EXPECT_STREQ(rt_strerror(rt_errno), "Disk full");
        EXPECT_EQ(fake.written(1), std::string("0123456789abcdefXY\r\n").substr(0, c.out));

        // The bytes that did not fit are dropped; the next ones go out.
        fake.disk_room = ~size_t(0);
        fake.write_max = ~0u;
        fake.writes.clear();
        EXPECT_EQ(rt_printf("%s\n", "more"), 5);
        EXPECT_EQ(rt_fflush(rt_stdout), 0);
        EXPECT_EQ(fake.written(1), "more\r\n");
        EXPECT_EQ(rt_ferror(rt_stdout), 1) << "the indicator stays set";
    }
}

// A flush inside fwrite that meets a full disk fails the fwrite, and a
// failed unbuffered write fails printf.
TEST_F(Fwrite, FullDiskWhileWriting)
{
    fake.disk_room = 100;
    const std::string block(STDOUT_BLOCK + 1, 'x');
    EXPECT_EQ(rt_fwrite(block.data(), 1, block.size(), rt_stdout), 0u);
    EXPECT_EQ(rt_ferror(rt_stdout), 1);
    EXPECT_EQ(rt_errno, runtime_errno("ENOSPC"));

    SetUp();
    fake.disk_room = 5;
    EXPECT_EQ(rt_fprintf(rt_stderr, "plimb: %s\n", "Access denied"), -1);
    EXPECT_EQ(rt_ferror(rt_stderr), 1);
    EXPECT_EQ(rt_errno, runtime_errno("ENOSPC"));
    EXPECT_EQ(fake.written(2), "plimb");
}

using Printf = RuntimeTest;

// What the programs print: text, and "%s".  Any other conversion fails
// with EINVAL rather than printing something else; the text before it
// is out already.
TEST_F(Printf, Conversions)
{
    const struct {
        const char *format;
        std::vector<const char *> args;
        const char *out;
        int returned;
        const char *error;
    } cases[] = {
        {"usage: plimb vornusr.dat", {}, "usage: plimb vornusr.dat", 24, nullptr},
        {"%s\n", {"plimbview/2, (c) 2026 the plimb developers"},
         "plimbview/2, (c) 2026 the plimb developers\r\n", 43, nullptr},
        {"plimb: %s\n", {"File not found"}, "plimb: File not found\r\n", 22, nullptr},
        {"%s", {""}, "", 0, nullptr},
        {"", {}, "", 0, nullptr},
        {"%s%s", {"ab", "cd"}, "abcd", 4, nullptr},
        {"[%s] %s.", {"a b", "c"}, "[a b] c.", 8, nullptr},
        {"%s", {"100% sure %s"}, "100% sure %s", 12, nullptr},
        {"ab%d", {}, "ab", -1, "EINVAL"},
        {"%i", {}, "", -1, "EINVAL"},
        {"%-30s", {"name"}, "", -1, "EINVAL"},
        {"100%%", {}, "100", -1, "EINVAL"},
        {"50%", {}, "50", -1, "EINVAL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        SetUp();
        int n;
        switch (c.args.size()) {
        case 0:
            n = rt_printf(c.format);
            break;
        case 1:
            n = rt_printf(c.format, c.args[0]);
            break;
        default:
            n = rt_printf(c.format, c.args[0], c.args[1]);
            break;
        }
        EXPECT_EQ(n, c.returned);
        EXPECT_EQ(rt_errno, c.error != nullptr ? runtime_errno(c.error) : 0);
        EXPECT_EQ(rt_fflush(rt_stdout), 0);
        EXPECT_EQ(fake.written(1), c.out);
        // A format it does not know is no error of the stream.
        EXPECT_EQ(rt_ferror(rt_stdout), 0);
    }
}

// printf's result tells whether its own writes failed; the stream's
// error indicator keeps an earlier failure.
TEST_F(Printf, ResultOfEachCall)
{
    fake.fail_code[FAKE_WRITE] = 5;
    fake.fail_at[FAKE_WRITE] = 1;
    EXPECT_EQ(rt_fprintf(rt_stderr, "plimb: %s\n", "first"), -1);
    EXPECT_EQ(rt_ferror(rt_stderr), 1);
    EXPECT_EQ(rt_errno, runtime_errno("EACCES"));
    EXPECT_EQ(rt_fprintf(rt_stderr, "plimb: %s\n", "second"), 14);
    EXPECT_EQ(fake.written(2), "plimb: second\r\n");
    EXPECT_EQ(rt_ferror(rt_stderr), 1);
}

using Exit = RuntimeTest;

// exit flushes what the streams hold and hands the status to the
// system as it is.
TEST_F(Exit, FlushesAndPassesTheStatus)
{
    for (int status : {0, 1, 2, 255, 256, -1}) {
        SCOPED_TRACE(status);
        SetUp();
        EXPECT_EQ(rt_printf("%s\n", "pending"), 8);
        EXPECT_EQ(fake.written(1), "");
        if (setjmp(fake.exit_jump) == 0)
            rt_exit(status);
        EXPECT_EQ(fake.exit_status, status);
        EXPECT_EQ(fake.written(1), "pending\r\n");
    }
}

} // namespace
