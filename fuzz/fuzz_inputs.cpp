/*
 * Turns fuzzer bytes into test cases and writes such cases back as bytes. The parsers take their
 * fields in order from one Reader, which yields zeros or shortened strings once the input runs
 * out, so input of any length parses. Each encoder lays out the same field order as its parser,
 * and a change to one needs the same change in the other.
 */
#include "fuzz/fuzz_inputs.h"

#include <algorithm>

namespace quorvel::test_kit {

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
    std::string Bytes(size_t count) {
        // FAt never passes FSize, so the subtraction cannot wrap.
        count = std::min(count, FSize - FAt);
        std::string out(reinterpret_cast<const char*>(FData + FAt), count);
        FAt += count;
        return out;
    }
    std::string Rest() { return Bytes(FSize - FAt); }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FAt = 0;
};

} // namespace

ContainerRecipe ParseRecipe(const uint8_t* data, size_t size) {
    Reader in(data, size);
    in.Byte(); // the mark
    ContainerRecipe c;
    c.version = in.Byte() % 3;
    size_t length = in.Byte();
    if (length == 255 && in.Byte() % 2 == 1)
        length = 256;
    c.name = in.Bytes(length);
    const auto delta = static_cast<int8_t>(in.Byte());
    c.data = in.Rest();
    // The recorded size can miss the true one by -128 to 127: 5 data bytes and a difference byte
    // of 0xFD give 2.
    c.size = static_cast<int32_t>(c.data.size()) + delta;
    // Version 2 has no record: its check value covers the data.
    return c;
}

std::string EncodeRecipe(uint8_t version, const std::string& name, int8_t sizeDelta,
                         const std::string& data) {
    std::string out{kRecipeMark, static_cast<char>(version)};
    out += static_cast<char>(std::min<size_t>(name.size(), 255));
    if (name.size() >= 255)
        out += static_cast<char>(name.size() == 256 ? 1 : 0);
    return out + name + static_cast<char>(sizeDelta) + data;
}

RoundTrip ParseRoundTrip(const uint8_t* data, size_t size) {
    Reader in(data, size);
    RoundTrip r;
    const uint8_t flags = in.Byte();
    r.named = flags & 1;
    r.inPlace = flags & 2;
    r.keyed = flags & 4;
    r.stretch = (flags & 24) == 24; // rarely: long inputs are slow
    r.stretchBy = in.Byte();
    // The modulo keeps the length within 1 to 56: byte 55 gives 56, byte 56 gives 1 again.
    if (r.keyed)
        r.keyword = in.Bytes(1 + in.Byte() % 56);
    if (r.named)
        r.name = in.Bytes(in.Byte());
    r.plain = in.Rest();
    if (r.stretch) {
        const size_t target = 65520 + size_t{r.stretchBy};
        std::string longer;
        longer.reserve(target);
        // An empty text repeats a zero byte instead, or the loop would not end; the overshoot is
        // cut off below.
        while (longer.size() < target)
            longer += r.plain.empty() ? std::string(1, '\0') : r.plain;
        longer.resize(target);
        r.plain = std::move(longer);
    }
    return r;
}

std::string EncodeRoundTrip(const RoundTrip& r) {
    std::string out;
    out +=
        static_cast<char>((r.named ? 1 : 0) | (r.inPlace ? 2 : 0) | (r.keyed ? 4 : 0) | (r.stretch ? 24 : 0));
    out += static_cast<char>(r.stretchBy);
    // The length is stored less one, to match the 1 the parser adds: 11 bytes are written as 10.
    if (r.keyed)
        out += static_cast<char>(r.keyword.size() - 1) + r.keyword;
    if (r.named)
        out += static_cast<char>(r.name.size()) + r.name;
    return out + r.plain;
}

} // namespace quorvel::test_kit
