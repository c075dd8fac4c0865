/*
 * Turns the exception being handled into a title and a message and shows them.
 * ShowCurrentException gets the text, completes its full stop and hands it to ShowBox, which
 * prefers a replacement function, kept in one shared static, to the real message box.
 */
#include "app/error_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <exception>
#include <new>

namespace quorvel {
namespace {

ErrorBoxFunction& ReplacedBox() {
    static ErrorBoxFunction box;
    return box;
}

void ShowBox(const QString& title, const QString& message) {
    if (const ErrorBoxFunction& box = ReplacedBox()) {
        box(title, message);
        return;
    }
    QMessageBox dialog(QMessageBox::Critical, title, message, QMessageBox::Ok, QApplication::activeWindow());
    dialog.exec();
}

QString MessageOfCurrentException() {
    try {
        // Rethrows the exception held by the caller's catch block, to sort it by type; with none
        // being handled, this would terminate the program.
        throw;
    } catch (const std::bad_alloc&) {
        // what() of bad_alloc names a type, not a situation.
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

} // namespace

QString ApplicationTitle(const QString& programFile) {
    QString name = QFileInfo(programFile).fileName();
    // Without a full stop indexOf gives -1, and the name keeps its full length.
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() { return ApplicationTitle(QCoreApplication::applicationFilePath()); }

QString WithFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

ErrorBoxFunction SetErrorBoxForTesting(ErrorBoxFunction box) {
    return std::exchange(ReplacedBox(), std::move(box));
}

void ShowCurrentException() noexcept {
    try {
        ShowBox(ApplicationTitle(), WithFullStop(MessageOfCurrentException()));
    } catch (...) {
        // Nothing left to show it with (memory ran out again); the event loop goes on.
    }
}

} // namespace quorvel
