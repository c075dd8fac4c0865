#include "app/memo/memo_search.h"

#include "app/memo/TMemo.h"
#include "text/word_search.h"

namespace quorvel {

void SearchMemo(const TMemo& list, const QString& searchText, TMemo& results) {
    // One program thread: the scratch and the spare result vector are kept here
    // between searches, so that a search reuses the memory of the one before.
    static WordSearch search;
    static LineRefs refs;
    auto lines = list.Lines();
    search.Search(*lines,
                  std::u16string_view(reinterpret_cast<const char16_t*>(searchText.utf16()),
                                      static_cast<std::size_t>(searchText.size())),
                  refs);
    results.SetResults(std::move(lines), refs, search.LongestBytes());
}

} // namespace quorvel
