/*
 * Lays two widgets out in one box layout whose direction follows the width: each resize compares
 * the new width with SideBySideWidth and turns the layout if needed, while minimumSizeHint asks
 * for no more than the wider widget, so that a parent layout can make the row narrow enough to
 * stack.
 */
#include "ui/WrappingRow.h"

#include <QResizeEvent>

#include <algorithm>

namespace pelkin {

WrappingRow::WrappingRow(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent)
    , First(first)
    , Second(second)
    , Groups(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    Groups->setContentsMargins(0, 0, 0, 0);
    Groups->addWidget(first, 1);
    Groups->addWidget(second);
}

int WrappingRow::SideBySideWidth() const
{
    return First->minimumSizeHint().width() + Groups->spacing() + Second->minimumSizeHint().width();
}

QSize WrappingRow::minimumSizeHint() const
{
    const QSize first = First->minimumSizeHint();
    const QSize second = Second->minimumSizeHint();
    if (Groups->direction() == QBoxLayout::LeftToRight)
        return {std::max(first.width(), second.width()), std::max(first.height(), second.height())};
    return {std::max(first.width(), second.width()), first.height() + Groups->spacing() + second.height()};
}

void WrappingRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With minimum widths of 300 and 200 and a spacing of 6, a width of 506 keeps the groups side
    // by side and 505 stacks them.
    const auto direction
        = event->size().width() >= SideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction != Groups->direction()) {
        Groups->setDirection(direction);
        updateGeometry(); // The height changes with the arrangement.
    }
}

} // namespace pelkin
