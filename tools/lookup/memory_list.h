// A pair's list read into memory: a container decrypted there, never onto disk.
#pragma once

#include "platform/stream.h"
#include "text/line_list.h"
#include "text/page_buffer.h"
#include "tools/lookup/list_folders.h"

#include <memory>

namespace quorvel::lookup_tool {

// The lines of the list the dictionary's load of the pair would show from the
// folder of file, split as its list view splits them: the container's list; a
// text file beside it instead, unless that is the container's list or what a
// stopped load's wipe left of it; the text file alone. A container is read as
// the dictionary reads it: sound (its header checks out and its data area gives
// exactly the recorded size) and restoring under textFile; one it refuses,
// beside no text file, raises LookupError naming the file, as does every other
// failure. Writes nothing anywhere.
std::shared_ptr<const LineList> ReadListInMemory(const ListFile& file, std::string_view textFile);

// A container's list, decrypted in memory: the plain bytes in buffer's first size.
struct PlainList {
    PageBuffer buffer;
    std::size_t size = 0;
};

// The list the container on source holds, under the rules above; path names it
// in messages and gives the container's own name.
PlainList DecryptListInMemory(TStream& source, const std::string& path, std::string_view textFile);

} // namespace quorvel::lookup_tool
