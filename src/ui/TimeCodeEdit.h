// A time code in four numeric fields, "h : m : s , ms", limited to 0..24, 0..59, 0..59 and 0..999: the Last
// TimeCode of the start dialog, and the offset and the stretch of the time correction.
#pragma once

#include "core/TimeCode.h"
#include "ui/NumericLineEdit.h"

#include <QWidget>

namespace pelkin {

class TimeCodeEdit final : public QWidget {
    Q_OBJECT
public:
    explicit TimeCodeEdit(QWidget* parent = nullptr);

    TimeCode Value();
    // Each part limited by its field; Changed comes once, and only when what the fields show changes.
    void SetValue(TimeCode time);

    TWord_u* const Hours;
    TWord_u* const Minutes;
    TWord_u* const Seconds;
    TWord_u* const Milliseconds;

signals:
    // What one of the fields shows has changed, typed or set.
    void Changed();
};

} // namespace pelkin
