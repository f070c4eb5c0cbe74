// The runtime's malloc over the fake's heap: blocks that keep apart,
// requests it must refuse, the heap used to its limit and no further,
// and freed blocks used again.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "fake_sys.h"

namespace {

// The header before a block, and the unit that sizes are rounded up to,
// on the host: a size_t and an int (runtime/src/malloc.c).
const size_t UNIT = 16;

size_t rounded(size_t n)
{
    return (std::max<size_t>(n, 1) + UNIT - 1) / UNIT * UNIT;
}

uintptr_t address(const void *p)
{
    return reinterpret_cast<uintptr_t>(p);
}

const uintptr_t heap_start = address(rt___heap_start);

using Block = std::pair<void *, size_t>;

// Takes blocks of n bytes until none is left.
std::vector<Block> take_all(size_t n)
{
    std::vector<Block> held;
    while (void *p = rt_malloc(n))
        held.emplace_back(p, n);
    return held;
}

void free_all(const std::vector<Block> &held)
{
    for (const Block &b : held)
        rt_free(b.first);
}

using Malloc = RuntimeTest;

TEST_F(Malloc, BlocksKeepApart)
{
    const size_t sizes[] = {0, 1, 2, 15, 16, 17, 239, 1000, 8192, 16384};
    std::vector<Block> held;
    for (size_t n : sizes) {
        void *p = rt_malloc(n);
        ASSERT_NE(p, nullptr) << n;
        held.emplace_back(p, std::max<size_t>(n, 1));
    }
    for (size_t i = 0; i < held.size(); i++) {
        SCOPED_TRACE(sizes[i]);
        const uintptr_t p = address(held[i].first);
        EXPECT_GE(p, heap_start);
        EXPECT_LE(p + held[i].second, rt___heap_limit);
        for (size_t j = 0; j < i; j++) {
            const uintptr_t q = address(held[j].first);
            EXPECT_TRUE(p + held[i].second <= q || q + held[j].second <= p)
                << "overlaps the block of " << sizes[j];
        }
        std::fill_n(static_cast<unsigned char *>(held[i].first), held[i].second, i + 1);
    }
    // Filling each block to its end spoiled no other, nor a header that
    // the next malloc reads.
    free_all({held[3], held[6]});
    void *more = rt_malloc(239);
    EXPECT_EQ(more, held[6].first);
    for (size_t i = 0; i < held.size(); i++) {
        if (i == 3 || i == 6)
            continue;
        const unsigned char *p = static_cast<const unsigned char *>(held[i].first);
        EXPECT_EQ(std::count(p, p + held[i].second, i + 1), long(held[i].second)) << sizes[i];
    }
}

// A request larger than the heap fails, and so does one that would wrap
// around when rounded up or given its header.
TEST_F(Malloc, RefusesWhatCannotFit)
{
    const size_t sizes[] = {
        SIZE_MAX,           SIZE_MAX - UNIT + 2,    SIZE_MAX / 2,
        rt___heap_limit,    rt___heap_limit + 1,    fake_heap_size,
        fake_heap_size - 1, fake_heap_size - UNIT + 1,
    };
    for (size_t n : sizes) {
        SCOPED_TRACE(n);
        rt_errno = 0;
        EXPECT_EQ(rt_malloc(n), nullptr);
        EXPECT_EQ(rt_errno, runtime_errno("ENOMEM"));
    }
    EXPECT_NE(rt_malloc(fake_heap_size - UNIT), nullptr) << "the whole heap in one block";
}

TEST_F(Malloc, UsesTheHeapToItsLimit)
{
    // A heap of 4 KiB, every byte taken, the request halved whenever it
    // fails.
    rt___heap_limit = heap_start + 4096;
    std::vector<Block> held;
    for (size_t n = 4096; n > 0; n /= 2)
        for (const Block &b : take_all(n))
            held.push_back(b);
    EXPECT_EQ(rt_errno, runtime_errno("ENOMEM"));
    uintptr_t top = heap_start;
    for (const Block &b : held) {
        EXPECT_GE(address(b.first), heap_start);
        EXPECT_LE(address(b.first) + b.second, rt___heap_limit);
        top = std::max(top, address(b.first) + rounded(b.second));
    }
    EXPECT_LT(rt___heap_limit - top, UNIT + rounded(1)) << "room left unused";

    // The limit moved above the heap's top: a block that fits exactly is
    // given, one a byte too large is not.
    const struct {
        size_t room, request;
        bool fits;
    } steps[] = {
        {UNIT + 63, 64, false},   {UNIT + 64, 64, true}, {UNIT, 1, false},
        {2 * UNIT - 1, 1, false}, {2 * UNIT, 1, true},   {0, 0, false},
        {UNIT + 100, 100, false}, {UNIT + 112, 100, true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(testing::Message() << s.request << " bytes in " << s.room);
        rt___heap_limit = top + s.room;
        void *p = rt_malloc(s.request);
        EXPECT_EQ(p != nullptr, s.fits);
        if (p == nullptr)
            continue;
        EXPECT_EQ(address(p), top + UNIT);
        top = address(p) + rounded(s.request);
        EXPECT_EQ(top, rt___heap_limit);
    }
}

TEST_F(Malloc, FreedBlocksAreUsedAgain)
{
    void *a = rt_malloc(100), *b = rt_malloc(100), *c = rt_malloc(100), *big = rt_malloc(1000);
    ASSERT_EQ(address(a), heap_start + UNIT);
    ASSERT_TRUE(b != nullptr && c != nullptr && big != nullptr);

    // A freed block is split for smaller ones, which stay inside it.
    rt_free(big);
    void *x = rt_malloc(100), *y = rt_malloc(100);
    for (void *q : {x, y}) {
        EXPECT_GE(address(q), address(big));
        EXPECT_LE(address(q) + 100, address(big) + 1000);
    }
    // The pieces join again, in the same place.
    rt_free(x);
    rt_free(y);
    EXPECT_EQ(rt_malloc(1000), big);

    // Free neighbours join into one block for a larger request.
    rt_free(a);
    rt_free(b);
    EXPECT_EQ(rt_malloc(200), a);
    rt_free(nullptr);
}

// Once all is freed, as many blocks fit as the first time: nothing is
// lost to pieces, and a block costs its header and no more.
TEST_F(Malloc, NothingIsLostToPieces)
{
    const size_t count = fake_heap_size / (rounded(1000) + UNIT);
    std::vector<Block> first = take_all(1000);
    EXPECT_EQ(first.size(), count);
    free_all(first);
    EXPECT_EQ(take_all(1000).size(), count);
}

} // namespace
