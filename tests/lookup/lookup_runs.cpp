#include "tests/lookup/lookup_runs.h"

#include "tests/support/container_builder.h"

namespace quorvel::lookuptest {

namespace {
std::string WithoutTrailingSlash(std::string folder) {
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}
} // namespace

testkit::ProcessResult RunLookup(const std::vector<std::string>& arguments,
                                 const LookupEnvironment& environment) {
    testkit::ProcessCall call;
    call.Program = QUORVEL_LOOKUP_EXE;
    call.Arguments = arguments;
    call.Environment = {{"HOME", environment.Home.empty() ? "/nonexistent/quorvel-test-home"
                                                          : WithoutTrailingSlash(environment.Home)},
                        {"XDG_DATA_HOME", WithoutTrailingSlash(environment.XdgDataHome)},
                        {"LC_ALL", "C.UTF-8"}};
    if (!environment.TempFolder.empty())
        call.Environment.emplace_back("TMPDIR", environment.TempFolder);
    call.WorkingFolder = environment.WorkingFolder;
    call.TimeLimitSeconds = 120;
    return testkit::RunProcess(call);
}

std::string ContainerOf(const std::string& textFile, const std::string& lines) {
    testkit::ContainerRecipe recipe;
    recipe.Name = textFile;
    recipe.Data = lines;
    return testkit::BuildContainer(recipe);
}

std::string BuiltListFolder() { return QUORVEL_WORDLIST_DIR; }
std::string BuiltContainerFolder() { return QUORVEL_WORDLIST_DIR "/containers"; }

} // namespace quorvel::lookuptest
