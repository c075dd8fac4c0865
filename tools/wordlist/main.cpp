// quorvel-wordlist: turns a FreeDict dictionary in dictd form into one of
// the program's word-list text files.
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>

#include "conversion_error.h"
#include "wordlist_converter.h"

namespace {

constexpr const char* kUsage =
    "Usage: quorvel-wordlist INDEX DICT OUTPUT\n"
    "Writes the word list of a dictd dictionary (INDEX, e.g. freedict-eng-deu.index, and its\n"
    "gzip or dictzip data DICT, e.g. freedict-eng-deu.dict.dz) to OUTPUT: UTF-8, one line\n"
    "\"headword - translation, translation, ...\" per headword. OUTPUT appears only when complete.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 4) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    quorvel::wordlist::convertDictionary(argv[1], argv[2], argv[3]);
    return 0;
  } catch (const quorvel::wordlist::ConversionError& e) {
    std::fprintf(stderr, "quorvel-wordlist: %s\n", e.what());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "quorvel-wordlist: out of memory while converting %s\n", argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel-wordlist: %s: %s\n", argv[1], e.what());
  }
  return 1;
}
