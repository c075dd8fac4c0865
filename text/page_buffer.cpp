#include "text/page_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace quorvel {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Whole huge pages: a block that ends inside one could not use it.
std::size_t MappedLength(std::size_t bytes) { return RoundUp(bytes == 0 ? 1 : bytes, kHugePage); }

} // namespace

void* MapPages(std::size_t bytes) {
    // Map a huge page more than needed so the block can start on a huge-page
    // boundary, then return the unused head and tail. Address space only is
    // reserved; pages are taken when first written.
    const std::size_t length = MappedLength(bytes);
    const std::size_t mapped = length + kHugePage;
    void* raw =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    auto* base = static_cast<char*>(raw);
    auto* aligned = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(base), kHugePage));
    if (aligned != base)
        munmap(base, static_cast<std::size_t>(aligned - base));
    const std::size_t tail = mapped - static_cast<std::size_t>(aligned - base) - length;
    if (tail != 0)
        munmap(aligned + length, tail);
#ifdef MADV_HUGEPAGE
    madvise(aligned, length, MADV_HUGEPAGE); // a hint; without it pages stay small
#endif
    return aligned;
}

void UnmapPages(void* pages, std::size_t bytes) noexcept { munmap(pages, MappedLength(bytes)); }

PageBuffer::PageBuffer(std::size_t bytes) : FSize(bytes) {
    if (bytes < kMapFrom) {
        FData = new char[bytes == 0 ? 1 : bytes];
        return;
    }
    FData = static_cast<char*>(MapPages(bytes));
    FMapped = true;
}

PageBuffer::~PageBuffer() { Release(); }

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)), FSize(std::exchange(other.FSize, 0)),
      FMapped(std::exchange(other.FMapped, false)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        FData = std::exchange(other.FData, nullptr);
        FSize = std::exchange(other.FSize, 0);
        FMapped = std::exchange(other.FMapped, false);
    }
    return *this;
}

void PageBuffer::Shrink(std::size_t bytes) {
    if (bytes >= FSize)
        return;
    if (FMapped) {
        const std::size_t keep = MappedLength(bytes);
        const std::size_t length = MappedLength(FSize);
        if (keep < length)
            munmap(FData + keep, length - keep);
    }
    FSize = bytes;
}

void PageBuffer::Release() noexcept {
    if (FData == nullptr)
        return;
    if (FMapped)
        UnmapPages(FData, FSize);
    else
        delete[] FData;
    FData = nullptr;
    FSize = 0;
}

} // namespace quorvel
