// Two behaviours of the search box that Qt does not give by itself.
#pragma once

#include <QChar>
#include <QObject>

class QLineEdit;
class QWidget;

namespace quorvel {

// Selects the whole text of edit whenever the focus comes to it from another
// control, unless by a mouse click on it. Qt selects only on Tab and shortcuts;
// focus that merely returns with its window (activation, a closed menu) selects nothing.
void SelectAllOnFocusEntry(QLineEdit* edit);

// Emits KeyPress for every character typed into the watched widget, before the
// widget acts on it; the key is neither changed nor swallowed.
class KeyPressEvents : public QObject {
    Q_OBJECT
public:
    explicit KeyPressEvents(QWidget* watched);

signals:
    void KeyPress(QChar key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quorvel
