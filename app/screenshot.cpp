// quorvel-screenshot OUT.png [FOLDER] [PAIR] [TERM]
//
// Starts the program on copies of the lists in FOLDER (default: the current
// folder), chooses PAIR (a menu caption such as "English - German", a menu item
// name, or a file's base name such as engger; empty or left out: the pair loaded
// at start), types TERM into the search box, clicks "Search" and saves a picture
// of the main window to OUT.png. Loading a list turns its text file into a
// container, so the program runs in a scratch folder and FOLDER stays as it was.
// An error the program would show in a box is printed instead; exit code 1.
#include "app/Unit1.h"
#include "app/error_box.h"
#include "app/language_menu.h"
#include "app/program.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace quorvel;

const LanguagePair* FindPair(const std::string& name) {
    for (const PairMenuItem& item : kPairMenuItems) {
        const LanguagePair& pair = *item.pair;
        const std::string base(pair.textFile.substr(0, pair.textFile.find('.')));
        if (name == item.menuItem || name == item.menuCaption || name == pair.labelCaption || name == base)
            return &pair;
    }
    return nullptr;
}

// Copies the files of the given pairs that lie in folder into a new scratch folder.
std::filesystem::path CopyLists(const std::filesystem::path& folder,
                                std::initializer_list<const LanguagePair*> pairs) {
    char pattern[] = "/tmp/quorvel-screenshot-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("cannot make a scratch folder");
    const std::filesystem::path scratch = pattern;
    for (const LanguagePair* pair : pairs) {
        for (std::string_view name : {pair->textFile, pair->container}) {
            const std::filesystem::path from = folder / name;
            if (std::filesystem::exists(from) && !std::filesystem::exists(scratch / name))
                std::filesystem::copy_file(from, scratch / name);
        }
    }
    return scratch;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: %s OUT.png [FOLDER] [PAIR] [TERM]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromStdString(std::filesystem::absolute(argv[1]).string());
    const std::filesystem::path folder = argc > 2 ? argv[2] : ".";
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "not a folder: %s\n", folder.c_str());
        return 2;
    }
    const LanguagePair* pair = nullptr;
    if (argc > 3 && *argv[3] && !(pair = FindPair(argv[3]))) {
        std::fprintf(stderr, "unknown language pair: %s\n", argv[3]);
        return 2;
    }
    const std::filesystem::path scratch = CopyLists(folder, {&kDefaultPair, pair ? pair : &kDefaultPair});
    std::filesystem::current_path(scratch);
    const QString term = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();

    bool failed = false;
    SetErrorBoxForTesting([&failed](const QString& title, const QString& message) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
        failed = true;
    });

    // The program's own argument list stays empty: it takes no command line.
    int programArgc = 1;
    RunProgram(programArgc, argv, [&](TForm1& form, TForm2&) {
        auto searchAndGrab = [&] {
            if (pair) {
                for (QAction* item : form.Language1->actions())
                    if (item->objectName().toStdString() == MenuItemOfPair(*pair).menuItem)
                        item->trigger();
            }
            form.Edit1->setText(term);
            form.Button1->click();
            // Let the window paint its new state before taking the picture.
            QTimer::singleShot(100, &form, [&] {
                if (!form.grab().save(out)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
                    failed = true;
                }
                form.Quit1->trigger();
            });
        };
        // Focus moves (and the search box's selection) need the window active.
        auto* waitActive = new QTimer(&form);
        QObject::connect(waitActive, &QTimer::timeout, &form,
                         [&form, waitActive, searchAndGrab, tries = 0]() mutable {
                             if (form.isActiveWindow() || ++tries > 100) {
                                 waitActive->stop();
                                 searchAndGrab();
                             }
                         });
        waitActive->start(10);
    });
    std::filesystem::current_path("/");
    std::filesystem::remove_all(scratch);
    return failed ? 1 : 0;
}
