// The program's start and end, shared by the program and the tools built on its windows.
#pragma once

#include <functional>

namespace quorvel {

class TForm1;
class TForm2;

// Called with both windows once they exist, right before the event loop starts.
using BeforeEventLoop = std::function<void(TForm1& form1, TForm2& form2)>;

// Resets the cipher engine and seeds the random generator, creates the main
// window (which loads the default pair) and the hidden help window, runs the
// event loop until the main window closes or "Quit" is chosen, and resets the
// engine again. Returns the exit code, always 0.
int RunProgram(int& argc, char** argv, const BeforeEventLoop& beforeEventLoop = {});

} // namespace quorvel
