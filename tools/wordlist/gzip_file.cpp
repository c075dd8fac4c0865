#include "tools/wordlist/gzip_file.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "tools/wordlist/conversion_error.h"

namespace quorvel::wordlist {

namespace {

// Larger results are refused rather than risking the machine's memory.
constexpr size_t kMaxDecompressed = size_t{2} << 30;
constexpr size_t kChunk = size_t{1} << 18;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Inflater {
    z_stream stream{};
    Inflater() {
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw ConversionError(path + ": " + problem);
}

// The gzip trailer's size field (the size modulo 2^32) as a first guess for
// the buffer; only a hint, the data decides.
size_t SizeHint(std::FILE* f) {
    unsigned char tail[4];
    if (std::fseek(f, -4, SEEK_END) != 0 || std::fread(tail, 1, 4, f) != 4) {
        std::clearerr(f);
        std::rewind(f);
        return 0;
    }
    const long compressed = std::ftell(f);
    std::rewind(f);
    const size_t hint = tail[0] | tail[1] << 8 | tail[2] << 16 | static_cast<size_t>(tail[3]) << 24;
    // Deflate cannot expand more than about 1032 times.
    return compressed > 0 && hint / 1032 <= static_cast<size_t>(compressed) ? hint : 0;
}

} // namespace

std::string ReadGzipFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        Fail(path, std::string("cannot open: ") + std::strerror(errno));

    std::string out;
    out.reserve(SizeHint(file.get()));
    std::vector<unsigned char> in(kChunk);
    std::vector<char> chunk(kChunk);
    Inflater inflater;
    z_stream& zs = inflater.stream;
    bool memberDone = false;
    bool anyInput = false;
    bool outputFull = false; // zlib may hold more output even without new input

    while (true) {
        if (zs.avail_in == 0 && !outputFull) {
            const size_t got = std::fread(in.data(), 1, in.size(), file.get());
            if (std::ferror(file.get()))
                Fail(path, std::string("read error: ") + std::strerror(errno));
            if (got == 0)
                break;
            anyInput = true;
            zs.next_in = in.data();
            zs.avail_in = static_cast<uInt>(got);
        }
        if (memberDone) { // more data after a complete member: another member must follow
            if (inflateReset(&zs) != Z_OK)
                Fail(path, "broken gzip data");
            memberDone = false;
        }
        zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
        zs.avail_out = static_cast<uInt>(chunk.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        // Appending into the reserved buffer keeps the peak at the data's size.
        out.append(chunk.data(), chunk.size() - zs.avail_out);
        outputFull = zs.avail_out == 0;
        if (out.size() > kMaxDecompressed)
            Fail(path, "decompressed data too large");
        if (rc == Z_STREAM_END) {
            memberDone = true;
            outputFull = false;
        } else if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) {
            Fail(path, std::string("broken gzip data (") + (zs.msg ? zs.msg : "invalid data") + ")");
        } else if (rc == Z_MEM_ERROR) {
            throw std::bad_alloc();
        } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
            Fail(path, "broken gzip data");
        }
    }
    if (!anyInput)
        Fail(path, "broken gzip data (empty file)");
    if (!memberDone)
        Fail(path, "broken gzip data (unexpected end of file)");
    return out;
}

} // namespace quorvel::wordlist
