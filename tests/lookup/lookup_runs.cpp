/*
 * Runs quorvel-lookup as a child process with a home, data folder and locale fixed for each call,
 * and hands back its exit code and output; it also builds small containers and names the folders
 * of the built lists.
 */
#include "tests/lookup/lookup_runs.h"

#include "tests/support/container_builder.h"

namespace quorvel::lookup_test {

namespace {
// Drops one slash at most and leaves "/" whole: "/tmp/a/" becomes "/tmp/a".
std::string WithoutTrailingSlash(std::string folder) {
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}
} // namespace

test_kit::ProcessResult RunLookup(const std::vector<std::string>& arguments,
                                  const LookupEnvironment& environment) {
    test_kit::ProcessCall call;
    call.program = QUORVEL_LOOKUP_EXE;
    call.arguments = arguments;
    call.environment = {{"HOME", environment.home.empty() ? "/nonexistent/quorvel-test-home"
                                                          : WithoutTrailingSlash(environment.home)},
                        {"XDG_DATA_HOME", WithoutTrailingSlash(environment.xdgDataHome)},
                        {"LC_ALL", "C.UTF-8"}};
    // Without a folder given, TMPDIR is not passed at all, rather than passed empty.
    if (!environment.tempFolder.empty())
        call.environment.emplace_back("TMPDIR", environment.tempFolder);
    call.workingFolder = environment.workingFolder;
    call.timeLimitSeconds = 120;
    return test_kit::RunProcess(call);
}

// The version is left at the recipe's default.
std::string ContainerOf(const std::string& textFile, const std::string& lines) {
    test_kit::ContainerRecipe recipe;
    recipe.name = textFile;
    recipe.data = lines;
    return test_kit::BuildContainer(recipe);
}

std::string BuiltListFolder() { return QUORVEL_WORDLIST_DIR; }
std::string BuiltContainerFolder() { return QUORVEL_WORDLIST_DIR "/containers"; }

} // namespace quorvel::lookup_test
