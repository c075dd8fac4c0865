// The buffers of one conversion, mapped for the call and unmapped after it, so
// that megabytes of batches go back to the system at once instead of staying
// in the heap (and raising the allocator's threshold for mapping).
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace quorvel {

class TBatchMemory {
public:
    explicit TBatchMemory(size_t size) : FSize(size) {
        void* p = ::mmap(nullptr, FSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        FBytes = static_cast<uint8_t*>(p);
    }
    ~TBatchMemory() { ::munmap(FBytes, FSize); }
    TBatchMemory(const TBatchMemory&) = delete;
    TBatchMemory& operator=(const TBatchMemory&) = delete;

    uint8_t* get() const { return FBytes; }

private:
    size_t FSize;
    uint8_t* FBytes = nullptr;
};

} // namespace quorvel
