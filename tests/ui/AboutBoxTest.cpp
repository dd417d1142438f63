/*
 * Drives the about box with mouse events sent straight to its labels, and checks that a click
 * closes it while a drag moves it and leaves it open. Each test opens its own box and waits until
 * it is exposed before sending anything.
 */
#include "TestSuites.h"

#include "ui/AboutBox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace pelkin {

namespace {

void SendMouse(QWidget* control, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    // The held buttons are those down after the event, so a release passes none while a press or a
    // move passes the left one.
    QMouseEvent event(type, at, control->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void ClickWithoutMovingCloses()
    {
        AboutBox about(nullptr);
        about.open();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.size(), QSize(300, 200));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!about.mask().isEmpty());
        // The click goes to a label, not to the box itself, and must close the box all the same.
        auto* label = about.findChildren<QLabel*>().at(1);
        SendMouse(label, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        SendMouse(label, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
        QVERIFY(!about.isVisible());
    }

    void DragMovesAndStaysOpenThenTheNextClickCloses()
    {
        AboutBox about(nullptr);
        about.open();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QPoint start = about.pos();
        auto* picture = about.findChildren<QLabel*>().at(0);
        SendMouse(picture, QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseMove, {70, 20}, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseButtonRelease, {70, 20}, Qt::NoButton);
        // The pointer went from (40, 40) to (70, 20), so the box moves by (30, -20). The release
        // must not move it further.
        QCOMPARE(about.pos(), start + QPoint(30, -20));
        QVERIFY(about.isVisible());
        SendMouse(picture, QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseButtonRelease, {40, 40}, Qt::NoButton);
        QVERIFY(!about.isVisible());
    }
};

int RunAboutBoxTest(int argc, char** argv)
{
    AboutBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "AboutBoxTest.moc"
