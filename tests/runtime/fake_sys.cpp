// The fake system layer (fake_sys.h): the runtime's rt___sys_...
// functions, its heap, and the fixture that resets them.
#include "fake_sys.h"

#include <algorithm>
#include <cstring>

FakeSystem fake;

namespace {

struct OpenFile {
    std::string bytes;
    size_t offset;
};

// Handles from open; 0 to 4 are DOS's standard ones.
std::map<int, OpenFile> open_files;
int next_fd = 5;

// Whether this call of its kind is the one to fail; counts it.
bool fails(FakeCall call)
{
    ++fake.calls[call];
    return fake.fail_code[call] != 0 && fake.calls[call] == fake.fail_at[call];
}

// DOS's codes for a file not found, a write to a file opened for
// reading, and a handle not open.
const unsigned int FILE_NOT_FOUND = 2;
const unsigned int ACCESS_DENIED = 5;
const unsigned int INVALID_HANDLE = 6;

} // namespace

std::vector<std::string> FakeSystem::writes_to(int fd) const
{
    std::vector<std::string> to_fd;
    for (const auto &w : writes)
        if (w.first == fd)
            to_fd.push_back(w.second);
    return to_fd;
}

std::string FakeSystem::written(int fd) const
{
    std::string all;
    for (const std::string &s : writes_to(fd))
        all += s;
    return all;
}

const size_t fake_heap_size = 1 << 20;

extern "C" {

// Aligned for malloc's blocks, so that the first one starts at its
// start.
alignas(16) unsigned char rt___heap_start[fake_heap_size];
size_t rt___heap_limit;
// The end of the last block, which malloc keeps (runtime/src/malloc.c);
// NULL before its first call.
extern void *rt_heap_top;

int rt___sys_open_read(const char *path)
{
    if (fails(FAKE_OPEN))
        return rt___sys_fail(fake.fail_code[FAKE_OPEN]);
    auto f = fake.files.find(path);
    if (f == fake.files.end())
        return rt___sys_fail(FILE_NOT_FOUND);
    open_files[next_fd] = OpenFile{f->second, 0};
    return next_fd++;
}

int rt___sys_close(int fd)
{
    if (fails(FAKE_CLOSE))
        return rt___sys_fail(fake.fail_code[FAKE_CLOSE]);
    if (open_files.erase(fd) == 0)
        return rt___sys_fail(INVALID_HANDLE);
    return 0;
}

int rt___sys_read(int fd, void *buf, unsigned int n)
{
    fake.read_sizes.push_back(n);
    if (fails(FAKE_READ))
        return rt___sys_fail(fake.fail_code[FAKE_READ]);
    auto f = open_files.find(fd);
    if (f == open_files.end())
        return rt___sys_fail(INVALID_HANDLE);
    OpenFile &file = f->second;
    size_t got = std::min<size_t>({n, fake.read_max, file.bytes.size() - file.offset});
    std::memcpy(buf, file.bytes.data() + file.offset, got);
    file.offset += got;
    return static_cast<int>(got);
}

int rt___sys_write(int fd, const void *buf, unsigned int n)
{
    if (fails(FAKE_WRITE))
        return rt___sys_fail(fake.fail_code[FAKE_WRITE]);
    if (open_files.count(fd) != 0)
        return rt___sys_fail(ACCESS_DENIED);
    if (fd != 1 && fd != 2)
        return rt___sys_fail(INVALID_HANDLE);
    size_t taken = std::min<size_t>({n, fake.write_max, fake.disk_room});
    fake.disk_room -= taken;
    fake.writes.emplace_back(fd, std::string(static_cast<const char *>(buf), taken));
    return static_cast<int>(taken);
}

int rt___sys_is_device(int fd)
{
    auto d = fake.devices.find(fd);
    return d != fake.devices.end() && d->second;
}

[[noreturn]] void rt___sys_exit(int status)
{
    fake.exit_status = status;
    std::longjmp(fake.exit_jump, 1);
}

} // extern "C"

void RuntimeTest::SetUp()
{
    fake = FakeSystem();
    open_files.clear();
    rt_heap_top = nullptr;
    rt___heap_limit = reinterpret_cast<size_t>(rt___heap_start + fake_heap_size);
    rt___streams_reset();
    rt_errno = 0;
}

void RuntimeTest::TearDown()
{
    EXPECT_EQ(rt___streams_open(), 0) << "a stream of fopen was left open";
}

int runtime_errno(const std::string &name)
{
    for (const rt_errno_name *e = rt___errno_names; e->name != nullptr; e++)
        if (name == e->name)
            return e->number;
    ADD_FAILURE() << name << " is not among the runtime's errors";
    return -1;
}
