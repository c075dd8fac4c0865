// A reader of Apertium's compiled morphological analysers (the *.automorf.bin
// files lt-proc uses), written from the files themselves and lt-print's view of
// them, and the analysis of one word with them.
//
// The file: "LTTB" and 8 bytes of features; the word letters; the tags; the
// table of symbol pairs; then named sections, each "LTTD", 8 bytes of features
// (big-endian, bit 0: weighted), the initial state, the final states
// (delta-coded, each with a weight when weighted), the state count and, per
// state, its arcs as (pair index delta, target delta, weight when weighted).
// Numbers are written in 1 to 4 bytes, the top two bits of the first byte
// giving the count of bytes that follow.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::forms {

// A file that is not an analyser, or is cut short or damaged.
class ETransducerFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Transducer {
public:
    // Both throw ETransducerFormat; FromFile also when the file cannot be read.
    static Transducer FromBytes(std::string_view bytes);
    static Transducer FromFile(const std::string& fileName);

    // Every analysis of the whole word, as lt-proc -a writes them without the
    // word and slashes ("go<vblex><past>"), in the order the transducer yields
    // them, each once. A capitalised or upper-case word also matches its
    // lower-case entries; the output then keeps the dictionary's case.
    std::vector<std::string> Analyses(std::string_view word) const;

    size_t StateCount() const { return FFinal.size(); }
    size_t ArcCount() const { return FArcs.size(); }
    size_t SectionCount() const { return FInitials.size(); }

private:
    struct Arc {
        int32_t input; // 0: none; < 0: tag -input-1; else a code point
        int32_t output;
        uint32_t target;
    };

    std::vector<std::string> FTags;  // their names with the angle brackets
    std::vector<uint32_t> FFirstArc; // per state, into FArcs; one more at the end
    std::vector<Arc> FArcs;          // per state, sorted by input
    std::vector<uint8_t> FFinal;     // per state
    std::vector<uint32_t> FInitials; // one per section

    void AppendSymbol(std::string& out, int32_t symbol) const;
};

} // namespace quorvel::forms
