// What happens to an exception that reaches a window handler: it goes no further
// than the handler; its message is shown in an error box and the event loop goes on.
#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace quorvel {

// The application title: the program file's name cut at its first full stop,
// every letter after the first in lower case ("/usr/bin/QUORVEL.bin" -> "Quorvel").
QString ApplicationTitle(const QString& programFile);
// The title of this process, from its program file.
QString ApplicationTitle();

// Adds a full stop when the message's last character sorts after "." in the
// character code order; a letter or digit gets one, ".", ",", "-", "!" or a blank none.
QString WithFullStop(const QString& message);

// Shows title and message in a critical message box with one OK button.
using ErrorBoxFunction = std::function<void(const QString& title, const QString& message)>;
// Replaces the box, so tests can see what would be shown; an empty function puts
// the real box back. Returns the function replaced.
ErrorBoxFunction SetErrorBoxForTesting(ErrorBoxFunction box);

// Shows the exception being handled. Call only from inside a catch block.
void ShowCurrentException() noexcept;

// Runs a handler; an exception it raises is shown and goes no further.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowCurrentException();
    }
}

} // namespace quorvel
