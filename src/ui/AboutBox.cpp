/*
 * Paints a picture and shows it in a frameless dialog where the picture and two labels act as one
 * surface. The constructor lays the labels over the picture and makes the dialog their event
 * filter; showEvent shapes and centres the window each time it appears. The filter turns press,
 * move and release into either a drag or a closing click, with Grab and Dragged carrying the state
 * between those events.
 */
#include "ui/AboutBox.h"

#include "ui/CoreText.h"
#include "ui/UiTexts.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

namespace pelkin {

namespace {

// Picture, window and mask share this size, but several positions inside are fixed pixels chosen
// for it, so a new size means checking them.
constexpr int AboutWidth = 300;
constexpr int AboutHeight = 200;

// A dark film frame with a subtitle band, the program's own picture.
QPixmap AboutPicture()
{
    QPixmap picture(AboutWidth, AboutHeight);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, AboutHeight);
    sky.setColorAt(0, QColor(0x1B, 0x2A, 0x49));
    sky.setColorAt(1, QColor(0x0B, 0x10, 0x1E));
    // A new QPixmap has undefined content, so the gradient has to cover all of it first.
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x3C, 0x5A));
    // x runs from 14 to 278, which gives 12 holes a row, the last ending at 290.
    for (int x = 14; x < AboutWidth; x += 24) { // The sprocket holes of a film strip.
        painter.drawRoundedRect(x, 10, 12, 8, 2, 2);
        painter.drawRoundedRect(x, AboutHeight - 18, 12, 8, 2, 2);
    }
    QFont title = painter.font();
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0xF2, 0xF2, 0xF2));
    painter.drawText(QRect(0, 36, AboutWidth, 60), Qt::AlignCenter, QStringLiteral("Pelkin"));
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.setPen(Qt::NoPen);
    painter.drawRect(30, 104, AboutWidth - 60, 28);
    QFont band = title;
    band.setPixelSize(15);
    band.setBold(false);
    painter.setFont(band);
    painter.setPen(QColor(0xFF, 0xE0, 0x6A));
    painter.drawText(QRect(30, 104, AboutWidth - 60, 28), Qt::AlignCenter, QStringLiteral("\u00ABDVD subtitles\u00BB"));
    return picture;
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ImageBackground(new QLabel(this))
    , LabelName(new QLabel(ToQString(AboutLine1), this))
    , LabelBuiltWith(new QLabel(ToQString(AboutLine2), this))
{
    setWindowTitle(ToQString(AboutCaption));
    setFixedSize(AboutWidth, AboutHeight);
    // Made before the labels, the background lies beneath them as the lowest sibling.
    ImageBackground->setGeometry(0, 0, AboutWidth, AboutHeight);
    ImageBackground->setPixmap(AboutPicture());
    // The labels take 136 to 156 and 156 to 176, between the band's end at 132 and the lower holes
    // at 182.
    int top = 136;
    for (QLabel* label : {LabelName, LabelBuiltWith}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setStyleSheet(QStringLiteral("color: #DDE6F5; background: transparent;"));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, top, AboutWidth, 20);
        top += 20;
    }
    for (QLabel* control : {ImageBackground, LabelName, LabelBuiltWith})
        control->installEventFilter(this);
}

void AboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A drag from an earlier showing must not keep the first click from closing the box.
    Dragged = false;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, AboutWidth, AboutHeight), 10, 10); // An ellipse of 20 x 20 at each corner.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

// The picture and both labels share these handlers, as one surface.
bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ImageBackground && watched != LabelName && watched != LabelBuiltWith)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            Grab = mouse->position().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Even one pixel of movement with the left button down makes it a drag, so the release
        // will not close the box.
        if (mouse->buttons() & Qt::LeftButton) {
            Dragged = true;
            // The control moves along with the window, so this brings the pointer back to Grab
            // within it: grabbed at x 40 and now at 50, the window moves by 10 and the pointer is
            // at 40 again.
            move(pos() + mouse->position().toPoint() - Grab);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!Dragged)
            accept();
        // Cleared after each release, so that a click following a drag closes the box.
        Dragged = false;
        return true;
    default:
        return false;
    }
}

} // namespace pelkin
