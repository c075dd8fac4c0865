// Loading language pairs in a scratch working folder: first use from text files,
// reloading, every way a load can fail and what it leaves, and a left-over text file.
#include "app/Unit1.h"
#include "forms_test_support.h"
#include "platform/faults.h"

#include <QtTest>

#include <filesystem>

using namespace quorvel;
using namespace quorvel::testing;

namespace {

const QStringList kSpanish = {"house - casa", "dog - perro", "housewife - ama de casa"};
const QStringList kFinnish = {"house - talo", "dog - koira"};
const QStringList kGerman = {"house - Haus", "mouse - Maus"};

QAction* MenuItem(TForm1& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class LoadCycleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScratchFolder> FFolder;
    std::unique_ptr<ErrorBoxRecorder> FErrors;

private slots:
    void init() {
        FFolder = std::make_unique<ScratchFolder>();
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
        WriteFile("engdan.txt", "");
        TForm1 form;
        QVERIFY(FErrors->All().empty());
        QCOMPARE(LinesOf(*form.Memo1), kSpanish);
        // Only the default pair has been turned into a container so far.
        QCOMPARE(FFolder->Names(), (QStringList{"engdan.txt", "engger.txt", "engspa.BFH"}));

        MenuItem(form, "EnglishGerman1")->trigger();
        QCOMPARE(form.Label1->text(), QStringLiteral("English - German"));
        QCOMPARE(LinesOf(*form.Memo1), kGerman);
        QCOMPARE(FFolder->Names(), (QStringList{"engdan.txt", "engger.BFH", "engspa.BFH"}));

        MenuItem(form, "EnglishDanish1")->trigger();
        QCOMPARE(form.Memo1->LineCount(), 0);

        // The same pair again: the same list, the container written anew with other bytes.
        const std::string before = ReadFile("engspa.BFH");
        MenuItem(form, "EnglishSpanish1")->trigger();
        QCOMPARE(LinesOf(*form.Memo1), kSpanish);
        const std::string after = ReadFile("engspa.BFH");
        QCOMPARE(after.size(), before.size());
        QVERIFY(after != before);
        QCOMPARE(FFolder->Names(), (QStringList{"engdan.BFH", "engger.BFH", "engspa.BFH"}));
        QVERIFY(FErrors->All().empty());
    }

    void labelCaptionOfEachPair() {
        TForm1 form; // empty folder: every load fails, the label still names the pair
        for (const LanguagePair& pair : kLanguagePairs) {
            MenuItem(form, std::string(pair.MenuItem).c_str())->trigger();
            QCOMPARE(form.Label1->text().toStdString(), std::string(pair.LabelCaption));
            QCOMPARE(form.Label1->size(), form.Label1->sizeHint());
        }
        QCOMPARE(MenuItem(form, "EnglishtailianI1")->text(), QStringLiteral("English - Itailian"));
        QCOMPARE(FErrors->Messages().size(), qsizetype(kLanguagePairs.size() + 1));
    }

    // Each row: the folder prepared for English - Finnish after Spanish has loaded,
    // the message shown, and what the folder holds afterwards.
    void failures_data() {
        // "$" sorts before ".", so a message ending in the work file's name gets no full stop.
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::newRow("neither container nor text file")
            << 0 << "Cannot open file engfin.txt." << QStringList{"engspa.BFH"};
        QTest::newRow("container held open by another program")
            << 1 << "Cannot open file engfin.BFH." << QStringList{"engfin.BFH", "engspa.BFH"};
        QTest::newRow("work file cannot be created, first use")
            << 2 << "Cannot create file engfin.$$$" << QStringList{"engfin.$$$", "engfin.txt", "engspa.BFH"};
        QTest::newRow("work file cannot be created, container present")
            << 3 << "Cannot create file engfin.$$$" << QStringList{"engfin.$$$", "engfin.BFH", "engspa.BFH"};
        QTest::newRow("container rejected")
            << 4 << "Cannot open file engfin.txt." << QStringList{"engfin.BFH", "engspa.BFH"};
        QTest::newRow("list too large for the list view")
            << 5 << "Text exceeds memo capacity." << QStringList{"engfin.txt", "engspa.BFH"};
        QTest::newRow("container cannot be deleted after restoring")
            << 6 << "Datei engfin.BFH kann nicht gelöscht werden." << QStringList{"engfin.BFH", "engfin.txt", "engspa.BFH"};
        QTest::newRow("text file cannot be deleted after encrypting")
            << 7 << "Datei engfin.txt kann nicht gelöscht werden." << QStringList{"engfin.BFH", "engfin.txt", "engspa.BFH"};
    }
    void failures() {
        QFETCH(int, situation);
        QFETCH(QString, message);
        QFETCH(QStringList, namesAfter);

        WriteList("engspa.txt", kSpanish);
        TForm1 form;
        QVERIFY(FErrors->All().empty());
        // A Finnish container made the way the program makes them.
        if (situation == 1 || situation == 3 || situation == 6 || situation == 7) {
            WriteList("engfin.txt", kFinnish);
            form.BFH1.EncryptFile("engfin.txt");
        }
        std::optional<ChildLock> lock;
        switch (situation) {
        case 1: lock.emplace("engfin.BFH"); break;
        case 2: WriteList("engfin.txt", kFinnish); [[fallthrough]];
        case 3: std::filesystem::create_directory("engfin.$$$"); break;
        case 4: WriteFile("engfin.BFH", "not a container, just some bytes of text"); break;
        case 5:
            WriteList("engfin.txt", kFinnish);
            form.Memo1->SetCapacity(8);
            break;
        case 6: faults::FailAt(1, FileOp::Delete); break;
        case 7: faults::FailAt(2, FileOp::Delete); break;
        }
        const std::string containerBefore = std::filesystem::exists("engfin.BFH") ? ReadFile("engfin.BFH") : "";

        MenuItem(form, "EnglishFinnish1")->trigger();
        faults::Disarm();

        QCOMPARE(FErrors->Messages(), QStringList{message});
        QCOMPARE(form.Label1->text(), QStringLiteral("English - Finnish"));
        QCOMPARE(FFolder->Names(), namesAfter);
        // A failure before the list was read leaves the previous list on view.
        if (situation <= 6)
            QCOMPARE(LinesOf(*form.Memo1), kSpanish);
        else
            QCOMPARE(LinesOf(*form.Memo1), kFinnish);
        // A container that could not be opened, or was rejected, is left as it was.
        if (situation == 1 || situation == 3 || situation == 4 || situation == 6)
            QCOMPARE(ReadFile("engfin.BFH"), containerBefore);
        if (situation == 7)
            QCOMPARE(ReadFile("engfin.txt"), std::string("BFH\0", 4));
        if (situation == 5 || situation == 6)
            QCOMPARE(ReadFile("engfin.txt"), std::string("house - talo\r\ndog - koira\r\n"));

        // Once the cause is gone, choosing the pair again loads it, from whatever was left.
        lock.reset();
        std::filesystem::remove("engfin.$$$");
        form.Memo1->SetCapacity(LineList::kMaxBytes);
        if (situation == 0 || situation == 4)
            return; // nothing to load from
        if (situation == 7)
            std::filesystem::remove("engfin.txt"); // the wiped remains of the text file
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
            WriteFile("engfin.BFH", "not a container, just some bytes of text");
        }
        WriteList("engfin.txt", kFinnish); // left by a load that stopped

        MenuItem(form, "EnglishFinnish1")->trigger();
        QVERIFY(FErrors->All().empty());
        // The file lying there is what gets loaded and encrypted; nothing is lost.
        QCOMPARE(LinesOf(*form.Memo1), kFinnish);
        if (containerValid) {
            // The restored list could not take its own name.
            QCOMPARE(FFolder->Names(), (QStringList{"engfin.BFH", "engfin_.txt", "engspa.BFH"}));
            QCOMPARE(ReadFile("engfin_.txt"), std::string("older - list\r\n"));
        } else {
            // The rejected container stays; the list's new container takes the next free name.
            QCOMPARE(FFolder->Names(), (QStringList{"engfin.BFH", "engfin_.BFH", "engspa.BFH"}));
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
