/*
 * Turns the command line into an Options value and reads the keyword file it may name.
 * ParseOptions only looks at the words: it opens no file and leaves Help and Version without a
 * file list. ReadKeywordFile is a separate, later step that does the input and checks the length.
 * They report failure by different exception types, invalid_argument for the command line and
 * runtime_error for the keyword file, and main adds the usage text to the first kind only.
 */
#include "tools/bfh/options.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::bfh_tool {

// Keep this in step with ParseOptions, which accepts --random-name for encrypt alone and refuses
// --fast for info, and with the exit statuses in main.cpp.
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
    "--fast           convert in place, without a work file (no wipe needed);\n"
    "                 a power failure during an in-place conversion can lose the\n"
    "                 file, while a conversion without --fast keeps it whole\n"
    "--random-name    give new containers a random name\n"
    "--keyword-file F key the cipher with the contents of F, a regular file of at most\n"
    "                 255 bytes after one trailing newline is dropped\n"
    "\n"
    "exit status: 0 all files done, 1 a container was rejected, 2 an error\n";

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    if (args.empty())
        throw std::invalid_argument("missing command");
    const std::string& command = args[0];
    // Help and version count only as the first argument, and whatever follows them is ignored.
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
        // After "--" a name may begin with a dash, and a second "--" is itself a file name. Before
        // it, a lone "-" is refused as an unknown option.
        if (onlyFiles || arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--fast" && options.command != Command::Info) {
            options.fast = true;
        } else if (arg == "--random-name" && options.command == Command::Encrypt) {
            options.randomName = true;
        } else if (arg == "--keyword-file") {
            // The next argument is taken as it stands, even if it begins with a dash. When the
            // option is repeated, the last file name wins.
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
    // O_NONBLOCK: a FIFO under the name must not hang the tool before it is refused.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw std::runtime_error("cannot read keyword file " + fileName);
    struct stat st {};
    // Checking the open descriptor rather than the name makes sure that the file tested is the
    // file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error("keyword file " + fileName + " is not a regular file");
    }
    // One byte more than a keyword with CRLF may have tells a keyword too long.
    std::string keyword(kMaxKeyword + 3, '\0');
    size_t done = 0;
    while (done < keyword.size()) {
        // A read may deliver less than asked for, so go on until the buffer is full or the file
        // ends. A call interrupted by a signal is repeated.
        const ssize_t n = ::read(fd, keyword.data() + done, keyword.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            throw std::runtime_error("cannot read keyword file " + fileName);
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    keyword.resize(done);
    // Only one line end goes: "key" with two LFs keeps the first of them, and a CR without an LF
    // stays. With a 300-byte file the buffer holds 258 bytes; even if those end in CRLF, 256
    // remain and the length check below still refuses them.
    if (!keyword.empty() && keyword.back() == '\n') {
        keyword.pop_back();
        if (!keyword.empty() && keyword.back() == '\r')
            keyword.pop_back();
    }
    // An empty keyword would silently mean "no keyword": refuse it instead.
    if (keyword.empty())
        throw std::runtime_error("keyword file " + fileName + " is empty");
    // The cipher takes the key length as one byte: a longer keyword would be cut
    // without a word, or refused as weak when the cut leaves nothing.
    if (keyword.size() > kMaxKeyword)
        throw std::runtime_error("keyword file " + fileName + " holds more than " +
                                 std::to_string(kMaxKeyword) + " bytes");
    return keyword;
}

} // namespace quorvel::bfh_tool
