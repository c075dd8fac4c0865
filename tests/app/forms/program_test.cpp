// The program's end, run as a child process: "Quit" and the main window's close
// box both end it with exit code 0; "Quit" asks no window to close.
#include "app/Unit1.h"
#include "app/error_box.h"
#include "app/program.h"
#include "tests/app/forms/error_box_recorder.h"
#include "tests/app/forms/window_files.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstring>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

// Reports every close request that reaches a window.
class CloseWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A close event can also go to the QWindow behind a widget; that is no widget and is
        // passed over.
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            std::printf("close event: %s\n", qPrintable(watched->objectName()));
            // Standard output is a pipe here and so buffered in full; the flush hands the line to
            // the parent at once, however the process ends.
            std::fflush(stdout);
        }
        return false;
    }
};

int RunChild(int argc, char** argv, bool quit) {
    SetErrorBoxForTesting([](const QString&, const QString&) {}); // the folder is empty
    CloseWatch watch;
    return RunProgram(argc, argv, [&](TForm1& form, TForm2&) {
        qApp->installEventFilter(&watch);
        // A zero timer waits for the event loop, so the action or the close reaches a running
        // program. With the form as context, the call is dropped if the form is destroyed first.
        QTimer::singleShot(0, &form, [&form, quit] {
            if (quit)
                form.Quit1->trigger();
            else
                form.close();
        });
    });
}

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void endsWithExitCodeZero_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closeRequested");
        QTest::newRow("Quit") << "--child-quit" << false;
        QTest::newRow("close box") << "--child-close" << true;
    }
    void endsWithExitCodeZero() {
        QFETCH(QString, how);
        QFETCH(bool, closeRequested);
        // The child inherits this folder as its working folder, so it must be entered before
        // start().
        ScratchFolder folder(kWorkingFolder);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {how});
        QVERIFY(child.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        // An exit code means something after a normal exit alone, so the kind of exit is checked
        // first.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(output.contains("close event: Form1"), closeRequested);
        // Looking for Form1 is not enough with "Quit": a close event for another window must fail
        // the test too.
        if (!closeRequested)
            QVERIFY2(!output.contains("close event"), qPrintable(output));
    }
};

int main(int argc, char** argv) {
    // The child branches come before the QCoreApplication below, since a process may hold one
    // application object and the callback given to RunProgram relies on qApp.
    if (argc > 1 && std::strcmp(argv[1], "--child-quit") == 0)
        return RunChild(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "--child-close") == 0)
        return RunChild(argc, argv, false);
    QCoreApplication application(argc, argv);
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "program_test.moc"
