#include "game/map/zero_pages.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace varnholt {

namespace {
// From this size on, fresh pages straight from the system: the heap may hand
// back memory it used before, which it must then clear page by page.
constexpr size_t mappedFrom = 256 * 1024;
}  // namespace

ZeroPages::ZeroPages(size_t bytes) : bytes_(bytes) {
    if (bytes == 0) return;
    if (bytes >= mappedFrom) {
        void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        data_ = pages;
        mapped_ = true;
        return;
    }
    data_ = std::calloc(bytes, 1);
    if (!data_) throw std::bad_alloc();
}

ZeroPages::~ZeroPages() {
    if (mapped_)
        munmap(data_, bytes_);
    else
        std::free(data_);
}

}  // namespace varnholt
