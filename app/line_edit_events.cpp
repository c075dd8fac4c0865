#include "app/line_edit_events.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace quorvel {
namespace {

class SelectAllOnFocus : public QObject {
public:
    explicit SelectAllOnFocus(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:        // the click places the caret
            case Qt::ActiveWindowFocusReason: // the window came back, the control did not change
            case Qt::PopupFocusReason:        // a menu closed
                break;
            default:
                static_cast<QLineEdit*>(watched)->selectAll();
            }
        }
        return false;
    }
};

} // namespace

void SelectAllOnFocusEntry(QLineEdit* edit) { new SelectAllOnFocus(edit); }

KeyPressEvents::KeyPressEvents(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }

bool KeyPressEvents::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // One event per character; keys that type nothing (arrows, Shift) have no text.
        for (QChar key : text)
            emit KeyPress(key);
    }
    return false;
}

} // namespace quorvel
