#include "app/program.h"

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/program_icon.h"
#include "cipher/blowfish.h"
#include "platform/random.h"

#include <QApplication>

namespace quorvel {

int RunProgram(int& argc, char** argv, const BeforeEventLoop& beforeEventLoop) {
    BlowfishReset();
    Randomize();
    {
        QApplication application(argc, argv);
        // The desktop entry that an install puts in place, where the desktop finds it.
        QApplication::setDesktopFileName(QStringLiteral("quorvel"));
        QApplication::setWindowIcon(ProgramIcon());
        // The first window created is the main window; closing it ends the loop.
        TForm1 form1;
        Form1 = &form1;
        TForm2 form2;
        Form2 = &form2;

        form1.show();
        if (beforeEventLoop)
            beforeEventLoop(form1, form2);
        QApplication::exec();
    }
    BlowfishReset();
    return 0;
}

} // namespace quorvel
