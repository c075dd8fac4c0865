#include "tools/bfh/options.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quorvel::bfhtool {

const char* const kUsage =
    "usage: quorvel-bfh encrypt [--fast] [--random-name] [--keyword-file F] FILE...\n"
    "       quorvel-bfh decrypt [--fast] [--keyword-file F] FILE...\n"
    "       quorvel-bfh info [--keyword-file F] FILE...\n"
    "       quorvel-bfh --help | --version\n"
    "\n"
    "encrypt  turns each FILE into a .BFH container and wipes the plain file\n"
    "decrypt  restores each container to its recorded name and date\n"
    "info     shows each container's version, IV, recorded name, size and date\n"
    "\n"
    "--fast           convert in place, without a work file (no wipe needed)\n"
    "--random-name    give new containers a random name\n"
    "--keyword-file F key the cipher with the contents of F (one trailing newline dropped)\n"
    "\n"
    "exit status: 0 all files done, 1 a container was rejected, 2 an error\n";

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    if (args.empty())
        throw std::invalid_argument("missing command");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        options.command = Command::Help;
        return options;
    }
    if (command == "--version") {
        options.command = Command::Version;
        return options;
    }
    if (command == "encrypt")
        options.command = Command::Encrypt;
    else if (command == "decrypt")
        options.command = Command::Decrypt;
    else if (command == "info")
        options.command = Command::Info;
    else
        throw std::invalid_argument("unknown command: " + command);

    bool onlyFiles = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--fast" && options.command != Command::Info) {
            options.fast = true;
        } else if (arg == "--random-name" && options.command == Command::Encrypt) {
            options.randomName = true;
        } else if (arg == "--keyword-file") {
            if (++i == args.size())
                throw std::invalid_argument("--keyword-file needs a file name");
            options.keywordFile = args[i];
        } else {
            throw std::invalid_argument("unknown option for " + command + ": " + arg);
        }
    }
    if (options.files.empty())
        throw std::invalid_argument("no FILE given");
    return options;
}

std::string ReadKeywordFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read keyword file " + fileName);
    std::string keyword((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("cannot read keyword file " + fileName);
    if (!keyword.empty() && keyword.back() == '\n') {
        keyword.pop_back();
        if (!keyword.empty() && keyword.back() == '\r')
            keyword.pop_back();
    }
    // An empty keyword would silently mean "no keyword": refuse it instead.
    if (keyword.empty())
        throw std::runtime_error("keyword file " + fileName + " is empty");
    return keyword;
}

} // namespace quorvel::bfhtool
