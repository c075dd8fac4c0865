// Reads a word-list file into a LineList through the platform's file stream.
#pragma once

#include "text/line_list.h"

#include <string>

namespace quorvel {

// Opens fileName for reading (shared with everyone), reads it whole and splits it
// into lines. Raises "Cannot open file %s" and "Stream read error" from the file
// stream, and "Text exceeds memo capacity" when the file is larger than capacity
// or memory runs out.
std::shared_ptr<const LineList> ReadLineList(const std::string& fileName,
                                             std::size_t capacity = LineList::kMaxBytes);

} // namespace quorvel
