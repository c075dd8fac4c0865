#include "tools/lookup/memory_list.h"

#include "bfh/TBFH.h"
#include "bfh/messages.h"
#include "bfh/pair_files.h"
#include "bfh/records.h"
#include "platform/exceptions.h"
#include "platform/filenames.h"
#include "platform/filestream.h"
#include "platform/format.h"
#include "platform/stream_messages.h"
#include "text/read_line_list.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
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

} // namespace

PlainList DecryptListInMemory(TStream& source, const std::string& path, std::string_view textFile) {
    const int32_t size = source.Size();
    // No list the list view could hold comes from a larger container.
    if (static_cast<std::size_t>(size) > LineList::kMaxBytes + kDataOffsetWithRecord + 8)
        ThrowMemoCapacity();
    TBFH bfh;
    // Refused as the dictionary's load refuses it; a container of another list
    // would not give it this pair's list.
    switch (CheckPairContainer(bfh, source, ExtractFileName(path), textFile)) {
    case PairContainer::NotAContainer:
        Refuse(path, SNotAContainer);
    case PairContainer::OtherList:
        Refuse(path, "holds " + Printable(bfh.OriginalName()) + ", not " + std::string(textFile));
    case PairContainer::Damaged:
        Refuse(path, SDamaged);
    case PairContainer::Restores:
        break;
    }
    PlainList list;
    try {
        list.buffer = PageBuffer(static_cast<std::size_t>(bfh.OriginalSize()) + 8 + 1);
    } catch (const std::bad_alloc&) {
        ThrowMemoCapacity();
    }
    TBufferStream plain(list.buffer.Data(), bfh.OriginalSize() + 8);
    if (!bfh.DecryptStream(source, plain) || plain.Size() != bfh.OriginalSize())
        Refuse(path, SDamaged);
    list.size = static_cast<std::size_t>(plain.Size());
    return list;
}

namespace {

// A file the lookup reads must be one the dictionary would open: a regular file,
// not a link to one. Clearer than the stream's "Cannot open file" for the usual cases.
void CheckReadable(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        Refuse(path, std::strerror(errno));
    if (S_ISLNK(st.st_mode))
        Refuse(path, "a symbolic link, which is not followed");
    if (!S_ISREG(st.st_mode))
        Refuse(path, "not a regular file");
    if (::access(path.c_str(), R_OK) != 0)
        Refuse(path, std::strerror(errno));
}

PlainList ReadContainer(const std::string& path, std::string_view textFile) {
    CheckReadable(path);
    TFileStream source(path, fmOpenRead | fmShareDenyNone);
    return DecryptListInMemory(source, path, textFile);
}

// Whether the text file beside a container is the container's list or what the
// wipe left of it, which the dictionary removes; any other file it loads.
bool LeftOverOf(const std::string& textFile, const PlainList& list) {
    CheckReadable(textFile);
    TFileStream text(textFile, fmOpenRead | fmShareDenyNone);
    const int32_t size = text.Size();
    if (static_cast<std::size_t>(size) != list.size && static_cast<std::size_t>(size) != kWipeMark.size())
        return false;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    text.ReadBuffer(bytes.data(), size);
    return IsListOrWipeRemnant(bytes, {reinterpret_cast<const uint8_t*>(list.buffer.Data()), list.size});
}

// What the dictionary's load of the pair would show: the container's list, or
// the text file beside it unless that is a left-over of a load, or the text file
// alone; a container it refuses beside no text file is an error.
std::shared_ptr<const LineList> ReadAsLoaded(const ListFile& file, std::string_view textFile) {
    if (file.container.empty()) {
        CheckReadable(file.textFile);
        return ReadLineList(file.textFile);
    }
    if (file.textFile.empty()) {
        PlainList list = ReadContainer(file.container, textFile);
        return LineList::FromBuffer(std::move(list.buffer), list.size);
    }
    std::optional<PlainList> list;
    try {
        list = ReadContainer(file.container, textFile);
    } catch (const LookupError&) {
        // Refused: the dictionary leaves it and loads the text file.
    }
    if (list && LeftOverOf(file.textFile, *list))
        return LineList::FromBuffer(std::move(list->buffer), list->size);
    list.reset();
    CheckReadable(file.textFile);
    return ReadLineList(file.textFile);
}

} // namespace

std::shared_ptr<const LineList> ReadListInMemory(const ListFile& file, std::string_view textFile) {
    // The file a message is about: the container, unless only the text file is there.
    const std::string& path = file.container.empty() ? file.textFile : file.container;
    try {
        return ReadAsLoaded(file, textFile);
    } catch (const LookupError&) {
        throw;
    } catch (const std::exception& e) {
        // The stream's messages name the file already ("Cannot open file F").
        const std::string message = e.what();
        if (message.find(file.container) != std::string::npos && !file.container.empty())
            throw LookupError(message);
        if (message.find(file.textFile) != std::string::npos && !file.textFile.empty())
            throw LookupError(message);
        Refuse(path, message);
    }
}

} // namespace quorvel::lookup_tool
