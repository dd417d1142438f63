/*
 * Edits a time code as four limited numeric fields and reports changes through one signal. Typing
 * in a field passes its textChanged on as Changed, while SetValue silences the fields and sends at
 * most one Changed for the whole time.
 */
#include "ui/TimeCodeEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <array>

namespace pelkin {

namespace {

TWord_u* NewField(uint16_t max, QWidget* parent)
{
    auto* field = new TWord_u(parent);
    field->SetValMax(max);
    field->setAlignment(Qt::AlignRight);
    // Room for the widest number and the frame.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(field->maxLength(), QLatin1Char('0'))) + 16);
    return field;
}

} // namespace

TimeCodeEdit::TimeCodeEdit(QWidget* parent)
    : QWidget(parent)
    , Hours(NewField(24, this))
    , Minutes(NewField(59, this))
    , Seconds(NewField(59, this))
    , Milliseconds(NewField(999, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    row->addWidget(Hours);
    row->addWidget(new QLabel(QStringLiteral(": "), this));
    row->addWidget(Minutes);
    row->addWidget(new QLabel(QStringLiteral(": "), this));
    row->addWidget(Seconds);
    row->addWidget(new QLabel(QStringLiteral(", "), this));
    row->addWidget(Milliseconds);
    for (TWord_u* field : {Hours, Minutes, Seconds, Milliseconds})
        connect(field, &QLineEdit::textChanged, this, &TimeCodeEdit::Changed);
}

// The limits 24 and 59 fit in eight bits, so the casts lose nothing; milliseconds go up to 999 and
// stay wider.
TimeCode TimeCodeEdit::Value()
{
    return {static_cast<uint8_t>(Hours->valeur()), static_cast<uint8_t>(Minutes->valeur()),
        static_cast<uint8_t>(Seconds->valeur()), Milliseconds->valeur()};
}

void TimeCodeEdit::SetValue(TimeCode time)
{
    const std::array<TWord_u*, 4> fields {Hours, Minutes, Seconds, Milliseconds};
    const std::array<uint16_t, 4> parts {time.Hours, time.Minutes, time.Seconds, time.Milliseconds};
    bool changed = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString before = fields[i]->text();
        {
            // Unblocked, going from 0:0:0,0 to 1:2:3,4 would send Changed four times, three of
            // them with a half-set time.
            const QSignalBlocker quiet(fields[i]);
            fields[i]->SetValeur(parts[i]);
        }
        // Texts are compared after the field has taken the part, so setting a time that is already
        // shown sends nothing.
        changed = changed || fields[i]->text() != before;
    }
    if (changed)
        emit Changed();
}

} // namespace pelkin
