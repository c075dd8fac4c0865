// A pair's list read into memory: a container decrypted there, never onto disk.
#pragma once

#include "text/line_list.h"
#include "tools/lookup/list_folders.h"

#include <memory>

namespace quorvel::lookup_tool {

// The lines of the list in file, split as the dictionary's list view splits
// them. A container must be sound (its header checks out and its data area
// gives exactly the recorded size) and hold the pair's list (recorded name
// textFile); anything else raises LookupError naming the file. Writes nothing
// anywhere.
std::shared_ptr<const LineList> ReadListInMemory(const ListFile& file, std::string_view textFile);

} // namespace quorvel::lookup_tool
