// Loading language pairs in a scratch working folder: first use from text files,
// reloading, every way a load can fail and what it leaves, and a left-over text file.
#include "app/Unit1.h"
#include "platform/faults.h"
#include "tests/app/forms/error_box_recorder.h"
#include "tests/app/forms/window_files.h"

#include <QtTest>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

const QStringList kSpanish = {"house - casa", "dog - perro", "housewife - ama de casa"};
const QStringList kFinnish = {"house - talo", "dog - koira"};
const QStringList kGerman = {"house - Haus", "mouse - Maus"};

QAction* MenuItem(TForm1& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

// A load of English - Finnish after Spanish has loaded, made to fail.
struct LoadCase {
    explicit LoadCase(TForm1& f) : form(f) {}
    TForm1& form;
    std::optional<ChildLock> lock;
    std::string containerBefore; // the Finnish container before the load, if any
};
using LoadStep = std::function<void(LoadCase&)>;

struct LoadFailureRow {
    const char* what = "";
    LoadStep arrange;             // prepares the folder (and the form)
    QString message;              // shown in the error box
    QStringList namesAfter;       // the folder afterwards
    std::vector<LoadStep> checks; // what else holds afterwards
    LoadStep mend; // beyond the common mending before choosing the pair again; null: nothing to load from
};

// A Finnish container made the way the program makes them.
void FinnishContainer(LoadCase& c) {
    WriteList("engfin.txt", kFinnish);
    c.form.BFH1.EncryptFile("engfin.txt");
}
void FinnishText(LoadCase&) { WriteList("engfin.txt", kFinnish); }
void WorkFileBlocked(LoadCase&) { std::filesystem::create_directory("engfin.$$$"); }

// A failure before the list was read leaves the previous list on view.
void SpanishStays(LoadCase& c) { QCOMPARE(LinesOf(*c.form.Memo1), kSpanish); }
void FinnishShown(LoadCase& c) { QCOMPARE(LinesOf(*c.form.Memo1), kFinnish); }
// A container that could not be opened, or was rejected, is left as it was.
void ContainerKept(LoadCase& c) { QCOMPARE(ReadWholeFile("engfin.BFH"), c.containerBefore); }
void TextKept(LoadCase&) {
    QCOMPARE(ReadWholeFile("engfin.txt"), std::string("house - talo\r\ndog - koira\r\n"));
}
void TextWiped(LoadCase&) { QCOMPARE(ReadWholeFile("engfin.txt"), std::string("BFH\0", 4)); }
void NothingMore(LoadCase&) {}

// "$" sorts before ".", so a message ending in the work file's name gets no full stop.
std::vector<LoadFailureRow> LoadFailureRows() {
    return {
        {"neither container nor text file",
         NothingMore,
         "Cannot open file engfin.txt.",
         {"engspa.BFH"},
         {SpanishStays},
         nullptr},
        {"container held open by another program",
         [](LoadCase& c) {
             FinnishContainer(c);
             c.lock.emplace("engfin.BFH");
         },
         "Cannot open file engfin.BFH.",
         {"engfin.BFH", "engspa.BFH"},
         {SpanishStays, ContainerKept},
         NothingMore},
        {"work file cannot be created, first use",
         [](LoadCase& c) {
             FinnishText(c);
             WorkFileBlocked(c);
         },
         "Cannot create file engfin.$$$",
         {"engfin.$$$", "engfin.txt", "engspa.BFH"},
         {SpanishStays},
         NothingMore},
        {"work file cannot be created, container present",
         [](LoadCase& c) {
             FinnishContainer(c);
             WorkFileBlocked(c);
         },
         "Cannot create file engfin.$$$",
         {"engfin.$$$", "engfin.BFH", "engspa.BFH"},
         {SpanishStays, ContainerKept},
         NothingMore},
        {"container rejected",
         [](LoadCase&) { WriteWholeFile("engfin.BFH", "not a container, just some bytes of text"); },
         "Cannot open file engfin.txt.",
         {"engfin.BFH", "engspa.BFH"},
         {SpanishStays, ContainerKept},
         nullptr},
        {"list too large for the list view",
         [](LoadCase& c) {
             FinnishText(c);
             c.form.Memo1->SetCapacity(8);
         },
         "Text exceeds memo capacity.",
         {"engfin.txt", "engspa.BFH"},
         {SpanishStays, TextKept},
         NothingMore},
        {"container cannot be deleted after restoring",
         [](LoadCase& c) {
             FinnishContainer(c);
             faults::FailAt(1, FileOp::Delete);
         },
         "Datei engfin.BFH kann nicht gelöscht werden.",
         {"engfin.BFH", "engfin.txt", "engspa.BFH"},
         {SpanishStays, ContainerKept, TextKept},
         NothingMore},
        {"text file cannot be deleted after encrypting",
         [](LoadCase& c) {
             FinnishContainer(c);
             faults::FailAt(2, FileOp::Delete);
         },
         "Datei engfin.txt kann nicht gelöscht werden.",
         {"engfin.BFH", "engfin.txt", "engspa.BFH"},
         {FinnishShown, TextWiped},
         [](LoadCase&) { std::filesystem::remove("engfin.txt"); }}, // the wiped remains of the text file
    };
}

} // namespace

Q_DECLARE_METATYPE(LoadFailureRow)

class LoadCycleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScratchFolder> FFolder;
    std::unique_ptr<ErrorBoxRecorder> FErrors;

private slots:
    void init() {
        FFolder = std::make_unique<ScratchFolder>(kWorkingFolder);
        FErrors = std::make_unique<ErrorBoxRecorder>();
    }
    void cleanup() {
        faults::Disarm();
        FErrors.reset();
        FFolder.reset();
    }

    void firstUseAndReload() {
        WriteList("engspa.txt", kSpanish);
        WriteList("engger.txt", kGerman);
        WriteWholeFile("engdan.txt", "");
        TForm1 form;
        QVERIFY(FErrors->All().empty());
        QCOMPARE(LinesOf(*form.Memo1), kSpanish);
        // Only the default pair has been turned into a container so far.
        QCOMPARE(Listed(FFolder->Names()), (QStringList{"engdan.txt", "engger.txt", "engspa.BFH"}));

        MenuItem(form, "EnglishGerman1")->trigger();
        QCOMPARE(form.Label1->text(), QStringLiteral("English - German"));
        QCOMPARE(LinesOf(*form.Memo1), kGerman);
        QCOMPARE(Listed(FFolder->Names()), (QStringList{"engdan.txt", "engger.BFH", "engspa.BFH"}));

        MenuItem(form, "EnglishDanish1")->trigger();
        QCOMPARE(form.Memo1->LineCount(), 0);

        // The same pair again: the same list, the container written anew with other bytes.
        const std::string before = ReadWholeFile("engspa.BFH");
        MenuItem(form, "EnglishSpanish1")->trigger();
        QCOMPARE(LinesOf(*form.Memo1), kSpanish);
        const std::string after = ReadWholeFile("engspa.BFH");
        QCOMPARE(after.size(), before.size());
        QVERIFY(after != before);
        QCOMPARE(Listed(FFolder->Names()), (QStringList{"engdan.BFH", "engger.BFH", "engspa.BFH"}));
        QVERIFY(FErrors->All().empty());
    }

    void labelCaptionOfEachPair() {
        TForm1 form; // empty folder: every load fails, the label still names the pair
        for (const PairMenuItem& item : kPairMenuItems) {
            MenuItem(form, std::string(item.menuItem).c_str())->trigger();
            QCOMPARE(form.Label1->text().toStdString(), std::string(item.pair->labelCaption));
            QCOMPARE(form.Label1->size(), form.Label1->sizeHint());
        }
        QCOMPARE(MenuItem(form, "EnglishtailianI1")->text(), QStringLiteral("English - Itailian"));
        QCOMPARE(FErrors->Messages().size(), qsizetype(kLanguagePairs.size() + 1));
    }

    void failures_data() {
        QTest::addColumn<LoadFailureRow>("row");
        for (const LoadFailureRow& row : LoadFailureRows())
            QTest::newRow(row.what) << row;
    }
    void failures() {
        QFETCH(LoadFailureRow, row);
        WriteList("engspa.txt", kSpanish);
        TForm1 form;
        QVERIFY(FErrors->All().empty());
        LoadCase c{form};
        row.arrange(c);
        if (std::filesystem::exists("engfin.BFH"))
            c.containerBefore = ReadWholeFile("engfin.BFH");

        MenuItem(form, "EnglishFinnish1")->trigger();
        faults::Disarm();

        QCOMPARE(FErrors->Messages(), QStringList{row.message});
        QCOMPARE(form.Label1->text(), QStringLiteral("English - Finnish"));
        QCOMPARE(Listed(FFolder->Names()), row.namesAfter);
        for (const auto& check : row.checks) {
            check(c);
            if (QTest::currentTestFailed())
                return;
        }

        // Once the cause is gone, choosing the pair again loads it, from whatever was left.
        if (!row.mend)
            return; // nothing to load from
        c.lock.reset();
        std::filesystem::remove("engfin.$$$");
        form.Memo1->SetCapacity(LineList::kMaxBytes);
        row.mend(c);
        MenuItem(form, "EnglishFinnish1")->trigger();
        QCOMPARE(FErrors->Messages().size(), qsizetype(1));
        QCOMPARE(LinesOf(*form.Memo1).mid(0, 2), kFinnish);
    }

    void leftOverTextFile_data() {
        QTest::addColumn<bool>("containerValid");
        QTest::newRow("beside a valid container") << true;
        QTest::newRow("beside a rejected container") << false;
    }
    void leftOverTextFile() {
        QFETCH(bool, containerValid);
        WriteList("engspa.txt", kSpanish);
        TForm1 form;
        const QStringList older = {"older - list"};
        if (containerValid) {
            WriteList("engfin.txt", older);
            form.BFH1.EncryptFile("engfin.txt");
        } else {
            WriteWholeFile("engfin.BFH", "not a container, just some bytes of text");
        }
        WriteList("engfin.txt", kFinnish); // left by a load that stopped

        MenuItem(form, "EnglishFinnish1")->trigger();
        QVERIFY(FErrors->All().empty());
        // The file lying there is what gets loaded and encrypted; nothing is lost,
        // and nothing is left in plain text.
        QCOMPARE(LinesOf(*form.Memo1), kFinnish);
        // A valid container, which could not be restored under its own name, is
        // set aside still encrypted, and the loaded list takes the pair's name. A
        // rejected one stays, and the list's new container takes the next free name.
        QCOMPARE(Listed(FFolder->Names()), (QStringList{"engfin.BFH", "engfin_.BFH", "engspa.BFH"}));
        if (containerValid) {
            QVERIFY(form.BFH1.DecryptFile("engfin_.BFH"));
            QCOMPARE(ReadWholeFile("engfin.txt"), std::string("older - list\r\n"));
        }
    }

    void pairChosenWhileResultsShown() {
        WriteList("engspa.txt", kSpanish);
        WriteList("engger.txt", kGerman);
        TForm1 form;
        form.Edit1->setText("house");
        form.Button1Click(form.Button1);
        const QStringList results = LinesOf(*form.Memo2);
        QCOMPARE(results, (QStringList{"house - casa", "housewife - ama de casa"}));

        MenuItem(form, "EnglishGerman1")->trigger();
        QCOMPARE(form.Label1->text(), QStringLiteral("English - German"));
        QVERIFY(!form.Memo2->isHidden());
        QVERIFY(form.Memo1->isHidden());
        QCOMPARE(LinesOf(*form.Memo2), results);
        QCOMPARE(form.Edit1->text(), QStringLiteral("house"));

        form.Button1Click(form.Button1);
        QCOMPARE(LinesOf(*form.Memo2), QStringList{"house - Haus"});
        form.Button2Click(form.Button2);
        QCOMPARE(LinesOf(*form.Memo1), kGerman);
    }
};

QTEST_MAIN(LoadCycleTest)
#include "load_cycle_test.moc"
