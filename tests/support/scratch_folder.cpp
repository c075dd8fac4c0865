/*
 * Makes a uniquely named folder with mkdtemp and steps into it when asked; the destructor steps
 * back out first and then deletes it.
 */
#include "tests/support/scratch_folder.h"

#include "tests/support/whole_files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace quorvel::test_kit {

ScratchFolder::ScratchFolder() : ScratchFolder(ScratchOptions{}) {}

ScratchFolder::ScratchFolder(const ScratchOptions& options) {
    const fs::path base = options.where.empty() ? fs::temp_directory_path() : fs::path(options.where);
    std::string pattern = (base / "quorvel-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so pattern holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder in " + base.string());
    FPath = pattern + "/";
    if (options.enter) {
        FPrevious = fs::current_path().string();
        fs::current_path(FPath);
    }
}

ScratchFolder::~ScratchFolder() {
    // The error code overloads are used because an exception leaving a destructor would end the
    // test program.
    std::error_code ignored;
    if (!FPrevious.empty())
        fs::current_path(FPrevious, ignored);
    fs::remove_all(FPath, ignored);
}

std::vector<std::string> ScratchFolder::Names() const { return SortedNames(FPath); }

void ScratchFolder::Empty() const {
    for (const auto& entry : fs::directory_iterator(FPath))
        fs::remove_all(entry.path());
}

} // namespace quorvel::test_kit
