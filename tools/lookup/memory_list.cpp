#include "tools/lookup/memory_list.h"

#include "bfh/TBFH.h"
#include "bfh/messages.h"
#include "bfh/records.h"
#include "platform/exceptions.h"
#include "platform/filestream.h"
#include "platform/format.h"
#include "platform/stream_messages.h"
#include "text/read_line_list.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::lookup_tool {

namespace {

// The decrypted list goes straight into the buffer the line list then takes
// over: no copy, and never more room than the container's own size.
class TBufferStream : public TStream {
public:
    TBufferStream(char* bytes, int32_t capacity) : FBytes(bytes), FCapacity(capacity) {}

    int32_t Read(void* buffer, int32_t count) override {
        const int32_t n = std::clamp(FSize - FPosition, 0, std::max(count, 0));
        std::memcpy(buffer, FBytes + FPosition, static_cast<size_t>(n));
        FPosition += n;
        return n;
    }
    int32_t Write(const void* buffer, int32_t count) override {
        if (count <= 0 || count > FCapacity - FPosition)
            return 0;
        std::memcpy(FBytes + FPosition, buffer, static_cast<size_t>(count));
        FPosition += count;
        FSize = std::max(FSize, FPosition);
        return count;
    }
    int32_t Seek(int32_t offset, SeekOrigin origin) override {
        const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? FPosition : FSize;
        const int64_t target = base + offset;
        if (target < 0 || target > FCapacity)
            throw EStreamError(SSeekError);
        FPosition = static_cast<int32_t>(target);
        return FPosition;
    }
    int32_t Size() override { return FSize; }
    void SetSize(int32_t size) override {
        if (size < 0 || size > FCapacity)
            throw EWriteError(SWriteError);
        FSize = size;
        FPosition = std::min(FPosition, size);
    }

private:
    char* FBytes;
    int32_t FCapacity;
    int32_t FSize = 0;
    int32_t FPosition = 0;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw LookupError(path + ": " + why);
}

// Whether the data area, from its start to the container's end, decrypted to
// exactly plainSize bytes: whole blocks, and 1 to 8 bytes of padding dropped.
bool AreaFits(int32_t areaSize, int32_t plainSize) {
    const int32_t padding = areaSize - plainSize;
    return areaSize % 8 == 0 && padding >= 1 && padding <= 8;
}

std::shared_ptr<const LineList> DecryptInMemory(const std::string& path, std::string_view textFile) {
    TFileStream source(path, fmOpenRead | fmShareDenyNone);
    const int32_t size = source.Size();
    // No list the list view could hold comes from a larger container.
    if (static_cast<std::size_t>(size) > LineList::kMaxBytes + kDataOffsetWithRecord + 8)
        ThrowMemoCapacity();
    PageBuffer buffer;
    try {
        buffer = PageBuffer(static_cast<std::size_t>(size) + 1);
    } catch (const std::bad_alloc&) {
        ThrowMemoCapacity();
    }
    TBufferStream plain(buffer.Data(), size);
    TBFH bfh;
    if (!bfh.DecryptStream(source, plain))
        Refuse(path, SNotAContainer);
    uint8_t start[4];
    source.SetPosition(0);
    source.ReadBuffer(start, 4);
    const int version = start[3];
    const int32_t areaSize = size - (version == 2 ? kDataOffsetNoRecord : kDataOffsetWithRecord);
    const int32_t plainSize = plain.Size();
    // Version 2 records no size: its padding alone must fit.
    if (!AreaFits(areaSize, plainSize) || (version != 2 && plainSize != bfh.OriginalSize()))
        Refuse(path, SDamaged);
    // The dictionary reads the file a container restores to under the pair's
    // name; a container of another list would not give it that list.
    if (version != 2 && bfh.OriginalName() != textFile)
        Refuse(path, "holds " + Printable(bfh.OriginalName()) + ", not " + std::string(textFile));
    return LineList::FromBuffer(std::move(buffer), static_cast<std::size_t>(plainSize));
}

} // namespace

std::shared_ptr<const LineList> ReadListInMemory(const ListFile& file, std::string_view textFile) {
    const std::string& path = file.path;
    // Clearer than the stream's "Cannot open file" for the usual cases.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        Refuse(path, std::strerror(errno));
    if (S_ISLNK(st.st_mode))
        Refuse(path, "a symbolic link, which is not followed");
    if (!S_ISREG(st.st_mode))
        Refuse(path, "not a regular file");
    if (::access(path.c_str(), R_OK) != 0)
        Refuse(path, std::strerror(errno));
    try {
        return file.plain ? ReadLineList(path) : DecryptInMemory(path, textFile);
    } catch (const LookupError&) {
        throw;
    } catch (const std::exception& e) {
        // The stream's messages name the file already ("Cannot open file F").
        const std::string message = e.what();
        if (message.find(path) != std::string::npos)
            throw LookupError(message);
        Refuse(path, message);
    }
}

} // namespace quorvel::lookup_tool
