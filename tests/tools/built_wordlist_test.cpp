// The English-German list that the build made from the installed FreeDict
// dictionary: its size class and the form of every line.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <string>

namespace {

// The C library's converter as an independent judge of UTF-8.
bool isValidUtf8(const std::string& s) {
  iconv_t cd = iconv_open("UTF-8", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string copy = s;
  char* in = copy.data();
  size_t inLeft = copy.size();
  std::string out(copy.size() * 2 + 4, '\0');
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
  iconv_close(cd);
  return ok;
}

// "headword - translation, ...": both sides present, single blanks, no
// control characters and no tags left.
bool hasListForm(const std::string& line) {
  const size_t dash = line.find(" - ");
  if (dash == 0 || dash == std::string::npos || dash + 3 >= line.size()) return false;
  if (line.front() == ' ' || line.back() == ' ' || line.find("  ") != std::string::npos) return false;
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7F) return false;
  for (const char* tag : {"<masc>", "<fem>", "<neut>", "<pl>", "<adj>", "<v>", "<n>"})
    if (line.find(tag) != std::string::npos) return false;
  return true;
}

TEST(BuiltWordlist, EnglishGermanHasSeveralHundredThousandWellFormedLines) {
  std::ifstream list(QUORVEL_ENGGER_LIST, std::ios::binary);
  ASSERT_TRUE(list) << "missing " << QUORVEL_ENGGER_LIST;
  size_t lines = 0;
  std::string line;
  while (std::getline(list, line)) {
    ++lines;
    ASSERT_TRUE(isValidUtf8(line)) << "line " << lines << " is not UTF-8";
    ASSERT_TRUE(hasListForm(line)) << "line " << lines << ": " << line;
  }
  EXPECT_GE(lines, 200000u);
  EXPECT_LE(lines, 900000u);
}

}  // namespace
