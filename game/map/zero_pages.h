#pragma once

#include <cstddef>
#include <type_traits>

namespace varnholt {

// A block of zero bytes whose memory pages, when the block is big, are
// supplied by the system only once something reads or writes them. A map's
// per-cell counters and search slots are used only near its units, so on a
// big map they cost memory only there. Small blocks come from the ordinary
// heap.
class ZeroPages {
public:
    ZeroPages() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit ZeroPages(size_t bytes);
    ~ZeroPages();
    ZeroPages(const ZeroPages&) = delete;
    ZeroPages& operator=(const ZeroPages&) = delete;

    void* data() const { return data_; }

private:
    void* data_ = nullptr;
    size_t bytes_ = 0;
    bool mapped_ = false;  // from the system directly, not the heap
};

// `size` values of a type for which all zero bytes are the empty value
// (integers, pointers), all zero to begin with.
template <class T>
requires std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>
class ZeroedArray {
public:
    ZeroedArray() = default;
    explicit ZeroedArray(size_t size) : pages_(size * sizeof(T)) {}

    T* data() const { return static_cast<T*>(pages_.data()); }
    T& operator[](size_t index) const { return data()[index]; }

private:
    ZeroPages pages_;
};

}  // namespace varnholt
