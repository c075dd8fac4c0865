#pragma once
// A dictd dictionary (.index and gzip/dictzip .dict.dz data) read entry by
// entry, after checking that the files are files, the index lines are index
// entries inside the data, and the index belongs to this data at all.
#include <functional>
#include <string>
#include <string_view>

namespace quorvel::wordlist {

class DictdDictionary {
public:
    // Reads the data and checks the index; throws ConversionError naming the
    // file and the problem.
    DictdDictionary(std::string indexPath, std::string dictPath);

    enum class Placement {
        OwnHeadword, // under the first index line that lists it by its own headword, or lacking one, its
                     // first
        FirstLine,   // under the first index line that lists it (faster)
    };

    // Calls visit(key, text) once for every entry but the metadata.
    void ForEachEntry(Placement placement,
                      const std::function<void(std::string_view key, std::string_view text)>& visit) const;

    // Frees the data; ForEachEntry must not be called afterwards.
    void Release();

    size_t EntryCount() const { return FEntries; }
    size_t DataSize() const { return FData.size(); }

private:
    std::string FIndexPath;
    std::string FDictPath;
    std::string FData;
    size_t FEntries = 0;
};

// Throws ConversionError unless `path` is a file that can be opened.
void RequireFile(const std::string& path);

// The index's headwords, metadata left out; throws ConversionError as above.
void ForEachIndexKey(const std::string& indexPath, const std::function<void(std::string_view key)>& visit);

} // namespace quorvel::wordlist
