// Memory for a list's bytes and its line index. A page fault costs several
// microseconds on the machines this runs on, and a fresh 20 MB buffer touched
// page by page takes five thousand of them: large blocks therefore come straight
// from the system, marked for transparent huge pages, which cuts that to about ten.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace quorvel {

// Memory of bytes bytes (at least PageBuffer::kMapFrom) mapped on its own, on a
// huge-page boundary; std::bad_alloc when there is none. Released by UnmapPages
// with the same size.
void* MapPages(std::size_t bytes);
void UnmapPages(void* pages, std::size_t bytes) noexcept;

class PageBuffer {
public:
    PageBuffer() = default;
    // Uninitialised room for bytes bytes; std::bad_alloc when there is none.
    explicit PageBuffer(std::size_t bytes);
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    char* Data() const { return FData; }
    std::size_t Size() const { return FSize; }
    // Gives the whole pages past the first bytes back to the system.
    void Shrink(std::size_t bytes);

    // Blocks from this size on are mapped on their own.
    static constexpr std::size_t kMapFrom = std::size_t{1} << 20;

private:
    void Release() noexcept;

    char* FData = nullptr;
    std::size_t FSize = 0;
    bool FMapped = false;
};

// Lets a std::vector of many elements live in mapped memory as well.
template <typename T>
struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < PageBuffer::kMapFrom)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(MapPages(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < PageBuffer::kMapFrom)
            std::allocator<T>().deallocate(p, n);
        else
            UnmapPages(p, bytes);
    }
    // Elements made without a value stay uninitialised, so that resizing a vector
    // that is about to be written anyway costs nothing.
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const PageAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace quorvel
