// Puts a memo on the (headless) screen for the tests that need it shown and focused.
#pragma once

#include "app/memo/TMemo.h"

#include <QApplication>
#include <QtTest>

namespace quorvel::test_kit {

// A memo on screen, a few lines high, with the focus.
inline void Show(TMemo& memo) {
    memo.resize(220, 120);
    memo.show();
    QApplication::setActiveWindow(&memo);
    memo.setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
}

} // namespace quorvel::test_kit
