#include "app/memo/WordSearch.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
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

// The first occurrence of needle in [from, end). Kept in this file so that the
// scan loop below inlines it: most calls stop within a few bytes.
inline const char* FindIn(const char* from, const char* end, std::string_view needle) {
    const std::size_t n = needle.size();
    if (end - from < static_cast<std::ptrdiff_t>(n))
        return nullptr;
    const char* lastStart = end - n;
    const char* p = from;
#if defined(__SSE2__)
    // Test sixteen start positions at once on the needle's first and last byte
    // (the same byte for a one-byte needle), and compare the rest only where both
    // agree.
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    while (lastStart - p >= 15) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask != 0) {
            int bit = __builtin_ctz(mask);
            if (n <= 2 || std::memcmp(p + bit + 1, needle.data() + 1, n - 2) == 0)
                return p + bit;
            mask &= mask - 1;
        }
        p += 16;
    }
#endif
    for (; p <= lastStart; ++p)
        if (p[0] == needle[0] && std::memcmp(p + 1, needle.data() + 1, n - 1) == 0)
            return p;
    return nullptr;
}

} // namespace

const char* FindBytes(const char* from, const char* end, std::string_view needle) {
    return FindIn(from, end, needle);
}

void WordSearch::Find(const LineList& list, std::string_view term, LineRefs& out) {
    out.clear();
    FLater.clear();
    // No line holds a line end, so a term with one matches nothing.
    if (term.empty() || term.find_first_of("\r\n") != std::string_view::npos)
        return;
    // Room for every line up front: no copying while the results grow, and pages
    // that stay unused are never taken.
    out.reserve(list.Count());
    FLater.reserve(list.Count());
    const std::string_view buffer = list.Buffer();
    const std::uint32_t* starts = list.Starts().data();
    const char* base = buffer.data();
    const char* end = base + buffer.size();
    const char* from = base;
    std::size_t next = 0; // the line the scan goes on in
    // One scan: the first hit in a line is the term's first occurrence there; the
    // scan then goes on at the next line, so each line is taken at most once.
    while (const char* hit = FindIn(from, end, term)) {
        const auto pos = static_cast<std::size_t>(hit - base);
        // A frequent term mostly hits the line the scan is in.
        const std::size_t line = pos < starts[next + 1] ? next : list.LineAt(pos, next + 1);
        (starts[line] == pos ? out : FLater).push_back(static_cast<LineRef>(line));
        next = line + 1;
        from = base + starts[next];
    }
    out.insert(out.end(), FLater.begin(), FLater.end());
}

void WordSearch::Search(const LineList& list, std::u16string_view searchText,
                        LineRefs& out) {
    FTerm.clear();
    if (!EncodeText(TrimTerm(searchText), list.Encoding(), FTerm)) {
        out.clear();
        return;
    }
    Find(list, FTerm, out);
}

} // namespace quorvel
