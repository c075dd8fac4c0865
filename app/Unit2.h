// The help window: a text the user may scroll and even edit (nothing is saved),
// and an "Exit" button. Created once at start, shown modally by "Help".
#pragma once

#include "ui_Unit2.h"

#include <QDialog>

namespace quorvel {

class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // "Exit": closes the window; its modal display ends with the cancel result.
    void Button1Click(QObject* Sender);
};

// The help window, while it exists.
extern TForm2* Form2;

} // namespace quorvel
