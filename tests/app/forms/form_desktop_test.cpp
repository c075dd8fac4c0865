// The main window's desktop conventions: names and descriptions a screen reader
// hears, the menu separator, Enter on a focused button, and the program's icon.
#include "app/Unit1.h"
#include "app/program_icon.h"
#include "tests/app/forms/error_box_recorder.h"
#include "tests/app/forms/window_files.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

} // namespace

// Every slot, and every data row, runs between its own init() and cleanup(), so it starts with a
// newly built form and the two small word lists. Language changes, typed text and focus from one
// test never reach the next.
class FormDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScratchFolder> FFolder;
    // Declared before the form, so that if cleanup() is ever skipped the form is still destroyed
    // while the recorder exists.
    std::unique_ptr<ErrorBoxRecorder> FErrors;
    std::unique_ptr<TForm1> FForm;

private slots:
    // The order matters. The lists are written by relative name, so the folder must come first,
    // and the form loads the Spanish pair while it is being constructed, so lists and recorder
    // must be in place by then.
    void init() {
        FFolder = std::make_unique<ScratchFolder>(kWorkingFolder);
        FErrors = std::make_unique<ErrorBoxRecorder>();
        WriteList("engspa.txt", {"house - casa", "houseboat - casa flotante"});
        WriteList("engger.txt", {"house - Haus"});
        FForm = std::make_unique<TForm1>();
        // An error recorded here means the start-up load failed, and the tests below would run on
        // a form without its list.
        QVERIFY(FErrors->All().empty());
    }
    void cleanup() {
        // Undone in the reverse order of init(), so the form goes while its folder and the
        // recorder are still there.
        FForm.reset();
        FErrors.reset();
        FFolder.reset();
    }

    void searchBoxIsNamedByItsLabel() {
        QAccessibleInterface* edit = Accessible(FForm->Edit1);
        QCOMPARE(edit->role(), QAccessible::EditableText);
        QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Search"));
        // The name could also have been set as a plain string. The relation proves that it comes
        // from the Seach label itself.
        const auto labels = edit->relations(QAccessible::Label);
        QCOMPARE(labels.size(), qsizetype(1));
        QCOMPARE(labels[0].first->object(), FForm->Seach);
    }

    void listViewIsDescribedByThePairLabel() {
        QAccessibleInterface* list = Accessible(FForm->Memo1);
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("English - Spanish"));
        // Triggering the menu action loads the other pair at once, so description and list can be
        // compared straight afterwards.
        FForm->EnglishGerman1->trigger();
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("English - German"));
        // "house - Haus" is 12 characters long, so offsets 0 to 12 cover exactly the first line.
        QCOMPARE(list->textInterface()->text(0, 12), QStringLiteral("house - Haus"));
    }

    void separatorHasNoText() {
        // Fusion draws a separator's text beside its line, and readers read it.
        QVERIFY(FForm->N1->isSeparator());
        QCOMPARE(FForm->N1->text(), QString());
        QAccessibleInterface* menu = Accessible(FForm->Language1);
        // The accessible menu has one child for each action, in the same order, so the action's
        // index finds the separator's interface.
        const int index = int(FForm->Language1->actions().indexOf(FForm->N1));
        QAccessibleInterface* separator = menu->child(index);
        QVERIFY(separator);
        QCOMPARE(separator->role(), QAccessible::Separator);
        QCOMPARE(separator->text(QAccessible::Name), QString());
    }

    // Two buttons with four keys each give eight rows. The last column is the number of clicks
    // expected.
    void keysOnAFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        for (const char* button : {"Button1", "Button2"}) {
            const QByteArray row(button);
            const QString name = QString::fromLatin1(button);
            QTest::newRow(row + " Enter") << name << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
            // Qt reports the keypad's key as Key_Enter with KeypadModifier, and the main one as
            // Key_Return, so both need a row.
            QTest::newRow(row + " keypad Enter")
                << name << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
            QTest::newRow(row + " Space") << name << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
            // With Ctrl held, Enter must not press the button, hence 0 clicks.
            QTest::newRow(row + " Ctrl+Enter")
                << name << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        }
    }
    void keysOnAFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        FForm->show();
        // A widget gets the keyboard focus only in an active window, so the test waits before
        // calling setFocus().
        QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
        auto* target = FForm->findChild<QPushButton*>(button);
        target->setFocus();
        QSignalSpy clicked(target, &QPushButton::clicked);
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QCOMPARE(clicked.count(), clicks);
        QVERIFY(FErrors->All().empty());
    }

    void enterOnSearchSearches() {
        FForm->show();
        QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
        // "boat" stands inside "houseboat" and not at its start, so the expected line also shows
        // that a match may begin in mid-word.
        FForm->Edit1->setText("boat");
        FForm->Button1->setFocus();
        QTest::keyClick(FForm->Button1, Qt::Key_Return);
        QVERIFY(FForm->Memo2->isVisible());
        QCOMPARE(LinesOf(*FForm->Memo2), QStringList{"houseboat - casa flotante"});
    }

    void iconIsBuiltIn() {
        // A path starting with ":/" names a Qt resource compiled into the program, so the icon
        // needs no file on disk.
        QVERIFY(QFile::exists(":/quorvel/quorvel.svg"));
        const QIcon icon = ProgramIcon();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(48, 48).toImage();
        QCOMPARE(image.size(), QSize(48, 48));
        // Drawn, not blank.
        QVERIFY(image.pixelColor(24, 24).alpha() > 0);
    }
};

QTEST_MAIN(FormDesktopTest)
#include "form_desktop_test.moc"
