// The "Time correction" window: an offset added to or taken from every time, a stretch of the whole file, and new
// durations from each subtitle's start, applied at once by "Correct Time".
#pragma once

#include "core/Ports.h"
#include "document/TimeCorrection.h"
#include "ui/NumericLineEdit.h"
#include "ui/TimeCodeEdit.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace pelkin {

class TimeCorrectionDialog final : public QDialog {
    Q_OBJECT
public:
    TimeCorrectionDialog(SubtitleDocument& document, MessagePort& messages, QWidget* parent = nullptr);

    // The fields as last read, at "Correct Time" and at each showing; the "Minus" boxes, the method and the
    // durations are shown again from it.
    TimeCorrectionSettings Settings;

    TimeCodeEdit* Offset;
    QCheckBox* CheckBoxMinusOffset;
    QPushButton* ButtonResetOffset;
    TimeCodeEdit* Stretch;
    QCheckBox* CheckBoxMinusStretch;
    QPushButton* ButtonResetStretch;
    QCheckBox* CheckBoxSubDuration;
    QGroupBox* RadioGroupTime;
    QRadioButton* RadioButtonFixedTime;
    QRadioButton* RadioButtonProportionalTime;
    QWidget* PanelFixedTime;
    TWord_u* Word_uFixedDuration;
    QWidget* PanelProportionalTime;
    TWord_u* Word_uOffsetDuration;
    TWord_u* Word_uMsPerChar;
    QPushButton* ButtonCorrectTime;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateTimePanel(const char* caption, std::initializer_list<const char*> lines, TimeCodeEdit* time,
        QCheckBox*& minus, QPushButton*& reset);
    QWidget* CreateDurationPanel();

    void SettingsToFields();
    void FieldsToSettings();
    void ButtonResetOffsetClick();
    void ButtonResetStretchClick();
    void RadioGroupTimeClick();
    void ButtonCorrectTimeClick();

    SubtitleDocument& Document;
    MessagePort& Messages;
};

} // namespace pelkin
