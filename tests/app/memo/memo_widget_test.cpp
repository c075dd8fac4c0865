#include <QtTest>
class MemoWidgetTest : public QObject { Q_OBJECT };
QTEST_MAIN(MemoWidgetTest)
#include "memo_widget_test.moc"
