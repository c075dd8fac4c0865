/*
 * Makes Enter click a push button, through an event filter that sees the button's key presses
 * before the button does.
 */
#include "app/button_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace quorvel {

namespace {

class EnterClicks : public QObject {
public:
    explicit EnterClicks(QPushButton* button) : QObject(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries the keypad modifier; any other modifier makes it a
        // different command.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // A held key sends repeated presses: the first one clicks, the repeats are swallowed.
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

} // namespace

// The button is the filter's parent, so the filter is deleted with it.
void ClickOnEnter(QPushButton* button) { button->installEventFilter(new EnterClicks(button)); }

} // namespace quorvel
