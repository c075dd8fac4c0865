/*
 * Attaches size rules to windows through event filters, converts fonts to pixels, and wraps timer
 * and exit calls. Each filter is a child of its window, which deletes it, and returns false so
 * that events still reach the window.
 */
#include "app/window_rules.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace quorvel {
namespace {

void CentreOnScreen(QWidget* window) {
    if (QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        // Centres the whole frame in the area left free by panels, since move places a window by
        // its frame's corner.
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

class FixedClientSize : public QObject {
public:
    // The window needs its central widget by now, because Fix uses it at once.
    FixedClientSize(QMainWindow* window, QSize clientSize)
        : QObject(window), FWindow(window), FClientSize(clientSize) {
        Fix(true);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only the first show centres, so a window hidden and shown again stays where the user put
        // it.
        if (event->type() == QEvent::Show && !FShown) {
            FShown = true;
            CentreOnScreen(FWindow);
        } else if (event->type() == QEvent::WindowStateChange) {
            Fix(!FWindow->isMaximized());
        }
        return false;
    }

private:
    void Fix(bool fixed) {
        QWidget* client = FWindow->centralWidget();
        if (fixed) {
            client->setFixedSize(FClientSize);
            FWindow->layout()->setSizeConstraint(QLayout::SetFixedSize);
        } else {
            // SetFixedSize pins the window itself as well as the client, so the window's maximum
            // must also be raised before it can grow. The client's minimum stays.
            FWindow->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
            client->setMinimumSize(FClientSize);
            client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            FWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }

    QMainWindow* FWindow;
    QSize FClientSize;
    bool FShown = false;
};

class OuterSize : public QObject {
public:
    OuterSize(QWidget* window, QSize outerSize) : QObject(window), FOuterSize(outerSize) {
        window->resize(outerSize);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The frame is known once the window manager has framed the window, which
        // may be only when the window becomes active.
        const bool shown = event->type() == QEvent::Show || event->type() == QEvent::WindowActivate;
        if (shown && !FAdjusted) {
            auto* window = static_cast<QWidget*>(watched);
            const QMargins frame =
                window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
            // Without a frame yet, FAdjusted stays false and the next show or activation tries
            // again.
            if (!frame.isNull()) {
                FAdjusted = true;
                // resize excludes the frame: 400 x 300 with margins of 4 left, right and bottom
                // and 24 on top leaves 392 x 272.
                window->resize(FOuterSize.shrunkBy(frame));
                CentreOnScreen(window);
            }
        }
        return false;
    }

private:
    QSize FOuterSize;
    bool FAdjusted = false;
};

} // namespace

void ApplyPixelFonts(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // Widgets without a font of their own inherit one, so setting it here would cut them off
        // from their parent's font.
        if (widget != root && !widget->testAttribute(Qt::WA_SetFont))
            continue;
        QFont font = widget->font();
        // A font already sized in pixels reports -1 points and stays as it is.
        if (font.pointSizeF() <= 0)
            continue;
        font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0)));
        widget->setFont(font);
    }
}

void KeepFixedClientSize(QMainWindow* window, QSize clientSize) { new FixedClientSize(window, clientSize); }

void KeepOuterSize(QWidget* window, QSize outerSize) { new OuterSize(window, outerSize); }

// Arming a timer that is still running starts its wait over.
void ArmOneShot(QTimer& timer, int intervalMs) {
    timer.setSingleShot(true);
    timer.setInterval(intervalMs);
    timer.start();
}

// The caller's remaining code still runs before the loop returns.
void QuitProgram() { QCoreApplication::exit(0); }

} // namespace quorvel
