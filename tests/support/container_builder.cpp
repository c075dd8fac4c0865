/*
 * Assembles a container from a recipe: magic and version, check value and vectors, the encrypted
 * name record where the version has one, and the encrypted data area. Version 0 puts the check
 * value and vectors behind the record, the others in front of it, and version 2 has no record.
 * Record and data area are encrypted separately, each starting from the same two vector words, so
 * neither chains into the other.
 */
#include "tests/support/container_builder.h"

#include "bfh/records.h"
#include "cipher/blowfish.h"
#include "cipher/byte_order.h"
#include "cipher/crc.h"

#include <algorithm>

namespace quorvel::test_kit {
namespace {

void PutWord(std::string& bytes, size_t at, uint32_t value) {
    StoreLittleEndian32(reinterpret_cast<unsigned char*>(bytes.data() + at), value);
}

// Name field, recorded size and date, before encryption.
std::string PlainNameRecord(const ContainerRecipe& recipe) {
    std::string record(BfhNameRecord::Size, static_cast<char>(recipe.filler));
    // A longer name is cut to the field, and a name that fills the field gets no zero byte.
    const size_t stored = std::min<size_t>(recipe.name.size(), BfhNameRecord::NameField);
    std::copy_n(recipe.name.begin(), stored, record.begin());
    if (recipe.zeroAfterName && stored < BfhNameRecord::NameField)
        record[stored] = '\0';
    // A recorded size set in the recipe need not match the data and may be negative; the cast
    // below keeps its bits.
    const int32_t size = recipe.size.value_or(static_cast<int32_t>(recipe.data.size()));
    PutWord(record, offsetof(BfhNameRecord, PlainSize), static_cast<uint32_t>(size));
    PutWord(record, offsetof(BfhNameRecord, PlainDate), static_cast<uint32_t>(recipe.date));
    return record;
}

std::string Magic(uint8_t version) {
    return std::string(kBfhMagic.begin(), kBfhMagic.end()) + static_cast<char>(version);
}

} // namespace

std::string PaddedArea(const std::string& data) {
    std::string area = data;
    // n runs from 1 to 8, never 0: 5 bytes of data get 1, 2, 3, while 8 bytes get a whole further
    // block 1 to 8.
    const size_t n = 8 - data.size() % 8;
    for (size_t i = 1; i <= n; ++i)
        area += static_cast<char>(i);
    return area;
}

std::string EncryptedCopy(std::string bytes, uint32_t ivLeft, uint32_t ivRight) {
    BlowfishEncryptCBC(bytes.data(), static_cast<int32_t>(bytes.size()), ivLeft, ivRight);
    return bytes;
}

std::string BuildContainer(const ContainerRecipe& recipe) {
    // An area given in the recipe is not padded here, so it must already be whole blocks.
    const std::string area =
        EncryptedCopy(recipe.area.value_or(PaddedArea(recipe.data)), recipe.ivLeft, recipe.ivRight);
    const uint32_t bump = recipe.badCrc ? 1 : 0;
    std::string head;
    if (recipe.version == 0) {
        // The check value is the raw CRC register over the plain record, and the
        // vectors follow the encrypted record.
        const std::string record = PlainNameRecord(recipe);
        uint32_t crc = 0;
        for (const char byte : record)
            crc = Crc32Update(static_cast<uint8_t>(byte), crc);
        // The twelve zero bytes hold the place of the three words written below.
        head = Magic(0) + EncryptedCopy(record, recipe.ivLeft, recipe.ivRight) + std::string(12, '\0');
        PutWord(head, offsetof(BfhLegacyHeader, Crc), crc + bump);
        PutWord(head, offsetof(BfhLegacyHeader, IvLeft), recipe.ivLeft);
        PutWord(head, offsetof(BfhLegacyHeader, IvRight), recipe.ivRight);
        return head + area;
    }
    head = Magic(recipe.version) + std::string(BfhHeader::Size - 4, '\0');
    uint32_t crc = 0;
    // Any version but 0 and 2 takes the else branch, so an unknown number yields the version 1
    // layout under that number.
    if (recipe.version == 2) {
        // No record: the check value covers the start of the plain data.
        const size_t checked = std::min<size_t>(recipe.data.size(), kCheckedPrefix);
        crc = Crc32Buffer(recipe.data.data(), static_cast<int32_t>(checked));
    } else {
        const std::string record = PlainNameRecord(recipe);
        // Only the name field is covered; the recorded size and date can change without changing
        // the check value.
        crc = Crc32Buffer(record.data(), BfhNameRecord::NameField);
        head += EncryptedCopy(record, recipe.ivLeft, recipe.ivRight);
    }
    PutWord(head, offsetof(BfhHeader, Crc), crc + bump);
    PutWord(head, offsetof(BfhHeader, IvLeft), recipe.ivLeft);
    PutWord(head, offsetof(BfhHeader, IvRight), recipe.ivRight);
    return head + area;
}

} // namespace quorvel::test_kit
