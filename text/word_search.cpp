#include "text/word_search.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace quorvel {

std::u16string_view TrimTerm(std::u16string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] <= 32)
        ++first;
    while (last > first && text[last - 1] <= 32)
        --last;
    return text.substr(first, last - first);
}

namespace {

// Where the lines that contain the term go while the scan runs: each found line
// is written to both arrays and only one pointer moves on, so no branch decides
// between them.
struct Collect {
    LineRef* first;      // lines that begin with the term
    LineRef* later;      // lines that contain it further on
    std::size_t longest; // bytes of the longest line found, line end included
};

// The line of a hit at pos, the scan being in line next: a frequent term mostly
// hits the line the scan is in, or else the one after it.
inline void Record(const LineList& list, const std::uint32_t* starts, std::size_t pos, std::size_t& next,
                   Collect& into) {
    std::size_t line = next;
    if (pos >= starts[next + 1])
        line = next + 1 < list.Count() && pos < starts[next + 2] ? next + 1 : list.LineAt(pos, next + 1);
    const bool atStart = starts[line] == pos;
    *into.first = static_cast<LineRef>(line);
    *into.later = static_cast<LineRef>(line);
    into.first += atStart;
    into.later += !atStart;
    into.longest = std::max<std::size_t>(into.longest, starts[line + 1] - starts[line]);
    next = line + 1;
}

// The vector loops below differ in their width and instructions; what they do
// with a block's candidates is the same, and is written once here.

__attribute__((always_inline)) inline int LowestBit(unsigned mask) { return __builtin_ctz(mask); }
__attribute__((always_inline)) inline int LowestBit(std::uint64_t mask) { return __builtin_ctzll(mask); }

// The first candidate of a block that is a whole occurrence: bit i of mask set
// means the needle's first and last byte match at p + i, so only the bytes
// between them are left to compare.
template <typename Mask>
__attribute__((always_inline)) inline const char* FirstInMask(const char* p, Mask mask,
                                                              std::string_view needle) {
    const std::size_t n = needle.size();
    while (mask != 0) {
        const int bit = LowestBit(mask);
        if (n <= 2 || std::memcmp(p + bit + 1, needle.data() + 1, n - 2) == 0)
            return p + bit;
        mask &= mask - 1;
    }
    return nullptr;
}

// The start positions from p to lastStart that are left over after the vector
// steps, one at a time.
__attribute__((always_inline)) inline const char* FindOneByOne(const char* p, const char* lastStart,
                                                               std::string_view needle) {
    for (; p <= lastStart; ++p)
        if (p[0] == needle[0] && std::memcmp(p + 1, needle.data() + 1, needle.size() - 1) == 0)
            return p;
    return nullptr;
}

// The first occurrence of needle in [from, end), sixteen start positions at a
// time: compare the needle's first and last byte (the same byte for a one-byte
// needle) and the rest only where both agree.
__attribute__((always_inline)) inline const char* FindNarrow(const char* from, const char* end,
                                                             std::string_view needle) {
    const std::size_t n = needle.size();
    if (end - from < static_cast<std::ptrdiff_t>(n))
        return nullptr;
    const char* lastStart = end - n;
    const char* p = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    while (lastStart - p >= 15) {
        const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), first);
        unsigned mask;
        if (n == 1)
            mask = static_cast<unsigned>(_mm_movemask_epi8(a));
        else
            mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
                a, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1)), last))));
        if (const char* hit = FirstInMask(p, mask, needle))
            return hit;
        p += 16;
    }
#endif
    return FindOneByOne(p, lastStart, needle);
}

// One scan over the whole list: the first hit in a line is the term's first
// occurrence there; the scan then goes on at the next line, so each line is
// taken at most once.
Collect ScanNarrow(const LineList& list, std::string_view term, Collect into) {
    const char* base = list.Buffer().data();
    const char* end = base + list.Buffer().size();
    const std::uint32_t* starts = list.Starts().data();
    std::size_t next = 0;
    while (const char* hit = FindNarrow(base + starts[next], end, term))
        Record(list, starts, static_cast<std::size_t>(hit - base), next, into);
    return into;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define QUORVEL_WIDE_COMPARE 1

// As FindNarrow, thirty-two positions at a time.
__attribute__((target("avx2"), always_inline)) inline const char* FindWide(const char* from, const char* end,
                                                                           std::string_view needle) {
    const std::size_t n = needle.size();
    if (end - from < static_cast<std::ptrdiff_t>(n))
        return nullptr;
    const char* lastStart = end - n;
    const char* p = from;
    const __m256i first = _mm256_set1_epi8(needle[0]);
    const __m256i last = _mm256_set1_epi8(needle[n - 1]);
    // Sixty-four positions per step while there is room: one branch for them
    // instead of two, and most lines find their first hit within that.
    while (lastStart - p >= 63) {
        __m256i a0 = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), first);
        __m256i a1 = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)), first);
        if (n > 1) {
            a0 = _mm256_and_si256(
                a0, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n - 1)), last));
            a1 = _mm256_and_si256(
                a1, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 + n - 1)),
                                      last));
        }
        std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(a0)) |
                             (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(a1))} << 32);
        if (const char* hit = FirstInMask(p, mask, needle))
            return hit;
        p += 64;
    }
    while (lastStart - p >= 31) {
        const __m256i a = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), first);
        unsigned mask;
        if (n == 1)
            mask = static_cast<unsigned>(_mm256_movemask_epi8(a));
        else
            mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(
                a,
                _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n - 1)), last))));
        if (const char* hit = FirstInMask(p, mask, needle))
            return hit;
        p += 32;
    }
    return FindOneByOne(p, lastStart, needle);
}

__attribute__((target("avx2"))) const char* FindWideOnce(const char* from, const char* end,
                                                         std::string_view needle) {
    return FindWide(from, end, needle);
}

__attribute__((target("avx2"))) Collect ScanWide(const LineList& list, std::string_view term, Collect into) {
    const char* base = list.Buffer().data();
    const char* end = base + list.Buffer().size();
    const std::uint32_t* starts = list.Starts().data();
    std::size_t next = 0;
    while (const char* hit = FindWide(base + starts[next], end, term))
        Record(list, starts, static_cast<std::size_t>(hit - base), next, into);
    return into;
}
#endif

} // namespace

bool CpuHasWideCompare() {
#ifdef QUORVEL_WIDE_COMPARE
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

const char* FindBytes(const char* from, const char* end, std::string_view needle, bool wide) {
#ifdef QUORVEL_WIDE_COMPARE
    if (wide && CpuHasWideCompare())
        return FindWideOnce(from, end, needle);
#endif
    (void)wide;
    return FindNarrow(from, end, needle);
}

void WordSearch::Find(const LineList& list, std::string_view term, LineRefs& out) {
    out.clear();
    FLongest = 0;
    // No line holds a line end, so a term with one matches nothing.
    if (term.empty() || term.find_first_of("\r\n") != std::string_view::npos)
        return;
    // Room for every line; the elements stay uninitialised and pages that stay
    // unused are never taken.
    out.resize(list.Count());
    FLater.resize(list.Count());
    const Collect start{out.data(), FLater.data(), 0};
#ifdef QUORVEL_WIDE_COMPARE
    const Collect done = FWide ? ScanWide(list, term, start) : ScanNarrow(list, term, start);
#else
    const Collect done = ScanNarrow(list, term, start);
#endif
    FLongest = done.longest == 0 ? 0 : done.longest - 1;
    out.resize(static_cast<std::size_t>(done.first - start.first));
    out.insert(out.end(), FLater.data(), done.later);
}

void WordSearch::Search(const LineList& list, std::u16string_view searchText, LineRefs& out) {
    FTerm.clear();
    if (!EncodeText(TrimTerm(searchText), list.Encoding(), FTerm)) {
        out.clear();
        FLongest = 0;
        return;
    }
    Find(list, FTerm, out);
}

} // namespace quorvel
