#include "art/reserved_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace {

#if defined(__linux__)
constexpr bool dontneed_zeroes_pages = true;
#else
constexpr bool dontneed_zeroes_pages = false;
#endif

}  // namespace

unsigned char *reserve_memory(long long bytes)
{
    void *store = mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return store == MAP_FAILED ? nullptr : static_cast<unsigned char *>(store);
}

void hand_back_memory(unsigned char *store, long long from, long long to)
{
    if (to <= from)
        return;
    long long page = sysconf(_SC_PAGESIZE);
    long long first_page = (from + page - 1) / page * page;
    long long last_page = to / page * page;
    if (first_page >= last_page) {
        std::memset(store + from, 0, static_cast<size_t>(to - from));
        return;
    }
    // The part pages at either end stay and are cleared; the whole pages go
    // back where a private anonymous page is promised to read as zero after
    // MADV_DONTNEED (Linux). Elsewhere madvise may do nothing and still
    // succeed (WebAssembly's does), so the pages are cleared instead.
    std::memset(store + from, 0, static_cast<size_t>(first_page - from));
    if (!dontneed_zeroes_pages ||
        madvise(store + first_page, static_cast<size_t>(last_page - first_page), MADV_DONTNEED) != 0)
        std::memset(store + first_page, 0, static_cast<size_t>(last_page - first_page));
    std::memset(store + last_page, 0, static_cast<size_t>(to - last_page));
}

void clear_store(unsigned char *store, bool reserved, long long from, long long to)
{
    if (reserved)
        hand_back_memory(store, from, to);
    else if (to > from)
        std::memset(store + from, 0, static_cast<size_t>(to - from));
}
