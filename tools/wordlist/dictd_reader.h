#pragma once
// A dictd dictionary (.index and gzip/dictzip .dict.dz data) read entry by
// entry, after checking that the files are files, the index lines are index
// entries inside the data, and the index belongs to this data at all.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

class DictdDictionary {
 public:
  // Reads the data and checks the index; throws ConversionError naming the
  // file and the problem.
  DictdDictionary(std::string indexPath, std::string dictPath);

  enum class Placement {
    ownHeadword,  // under the first index line that lists it by its own headword, or lacking one, its first
    firstLine,    // under the first index line that lists it (faster)
  };

  // Calls visit(key, text) once for every entry but the metadata.
  void forEachEntry(Placement placement,
                    const std::function<void(std::string_view key, std::string_view text)>& visit) const;

  // Frees the data; forEachEntry must not be called afterwards.
  void release();

  size_t entryCount() const { return entries_; }
  size_t dataSize() const { return data_.size(); }

 private:
  std::string indexPath_;
  std::string dictPath_;
  std::string data_;
  size_t entries_ = 0;
};

// Throws ConversionError unless `path` is a file that can be opened.
void requireFile(const std::string& path);

// The index's headwords, metadata left out; throws ConversionError as above.
void forEachIndexKey(const std::string& indexPath, const std::function<void(std::string_view key)>& visit);

}  // namespace quorvel::wordlist
