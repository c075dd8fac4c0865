/*
 * Runs one search over a list and prints what is left after three cuts: the first group, the lines
 * already shown, the maximum. A shown set passed through several calls keeps a line from being
 * printed twice; it holds places in a list, so one set serves one list.
 */
#include "tools/lookup/results.h"

#include "text/word_search.h"

#include <algorithm>

namespace quorvel::lookup_tool {

namespace {

// How many of the results, which list the lines that begin with the term
// first, are of that first group.
std::size_t FirstGroup(const LineList& list, std::u16string_view term, const LineRefs& refs) {
    std::string bytes;
    if (!EncodeText(TrimTerm(term), list.Encoding(), bytes))
        return 0;
    // Relies on the search's order: counting stops at the first line that does not begin with the
    // term.
    const auto later = std::find_if(refs.begin(), refs.end(),
                                    [&](LineRef ref) { return !list.Line(ref).starts_with(bytes); });
    return static_cast<std::size_t>(later - refs.begin());
}

void WriteLine(std::FILE* out, const LineList& list, std::string_view line, std::u16string& wide,
               std::string& utf8) {
    if (list.Encoding() == TextEncoding::Utf8) {
        std::fwrite(line.data(), 1, line.size(), out);
    } else {
        // A list of the user's own in Windows-1252: every byte has its character.
        wide.clear();
        // Through unsigned char, since bytes from 0x80 up would be negative where char is signed.
        for (const char c : line)
            wide += Windows1252ToUnicode(static_cast<unsigned char>(c));
        utf8.clear();
        EncodeText(wide, TextEncoding::Utf8, utf8);
        std::fwrite(utf8.data(), 1, utf8.size(), out);
    }
    std::fputc('\n', out);
}

} // namespace

std::size_t WriteResults(std::FILE* out, const LineList& list, std::u16string_view term,
                         const ResultShape& shape) {
    WordSearch search;
    LineRefs refs;
    search.Search(list, term, refs);
    // Must come before the erasing below, while refs is still as the search ordered it.
    refs.resize(shape.firstOnly ? FirstGroup(list, term, refs) : refs.size());
    if (shape.shown)
        std::erase_if(refs, [&](LineRef ref) { return shape.shown->count(ref) > 0; });
    // Counted after the shown lines are gone: of 8 found with 3 shown, a maximum of 6 still writes
    // 5.
    const std::size_t count = shape.max ? std::min(refs.size(), *shape.max) : refs.size();
    if (count > 0) {
        for (const std::string_view line : shape.heading) {
            std::fwrite(line.data(), 1, line.size(), out);
            std::fputc('\n', out);
        }
    }
    std::u16string wide;
    std::string utf8;
    for (std::size_t i = 0; i < count; ++i) {
        WriteLine(out, list, list.Line(refs[i]), wide, utf8);
        // Lines cut off by the maximum are not added, so a later call can still write them.
        if (shape.shown)
            shape.shown->insert(refs[i]);
    }
    return count;
}

} // namespace quorvel::lookup_tool
