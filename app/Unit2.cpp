/*
 * Sets up the help dialog and its button, which ends exec() through reject(); the destructor
 * clears Form2 only while it points to this very dialog.
 */
#include "app/Unit2.h"

#include "app/error_box.h"
#include "app/window_rules.h"

namespace quorvel {

TForm2* Form2 = nullptr;

namespace {
constexpr QSize kOuterSize{468, 305};
} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    ApplyPixelFonts(this);
    KeepOuterSize(this, kOuterSize);
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(Button1); }); });
}

TForm2::~TForm2() {
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::Button1Click(QObject*) { reject(); }

} // namespace quorvel
