// The "Post OCR Correction" window: which corrections "Correct This" runs over every subtitle, the quotes and,
// with an English or a French rule set, the capital I and small l. Its settings stay from one showing to the next.
#pragma once

#include "document/PostOcrCorrection.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace pelkin {

class CorrectionDialog final : public QDialog {
    Q_OBJECT
public:
    CorrectionDialog(SubtitleDocument& document, QWidget* parent = nullptr);

    PostOcrCorrectionSettings Settings;

    QCheckBox* CheckBoxCorrectTwiceAp;
    QCheckBox* CheckBoxCorrectIl;
    QGroupBox* RadioGroupCorrectIlLanguage;
    QRadioButton* RadioButtonEnglish;
    QRadioButton* RadioButtonFrench;
    QPushButton* ButtonCorrect;
    QPushButton* ButtonCancel;

private:
    void CheckBoxCorrectIlClick();
    void ButtonCorrectClick();

    SubtitleDocument& Document;
};

} // namespace pelkin
