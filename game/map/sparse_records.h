#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace varnholt {

// Records of `T` for some of `size` places, made when a place first needs
// one and owned here. The places are kept in chunks made with their first
// record, so that looking at every place of a table with few records reads
// little more than the list of chunks.
template <class T>
class SparseRecords {
public:
    explicit SparseRecords(size_t size) : chunks_((size + chunkSize - 1) / chunkSize) {}

    // None when the place has no record.
    T* find(size_t place) const {
        const Chunk& chunk = chunks_[place / chunkSize];
        return chunk ? chunk[place % chunkSize].get() : nullptr;
    }
    T& make(size_t place) {
        Chunk& chunk = chunks_[place / chunkSize];
        if (!chunk) chunk = std::make_unique<std::unique_ptr<T>[]>(chunkSize);
        std::unique_ptr<T>& record = chunk[place % chunkSize];
        if (!record) record = std::make_unique<T>();
        return *record;
    }
    // Destroys the place's record; nothing may refer into it any more.
    void drop(size_t place) {
        if (Chunk& chunk = chunks_[place / chunkSize]) chunk[place % chunkSize].reset();
    }

private:
    static constexpr size_t chunkSize = 1024;
    using Chunk = std::unique_ptr<std::unique_ptr<T>[]>;
    std::vector<Chunk> chunks_;
};

}  // namespace varnholt
