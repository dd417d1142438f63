// The "OCR Advanced Setup" window: the eleven recogniser settings in three groups, the "Auto" choice of the
// lines and of the spaces, with OK, Cancel and "Reload Default Values".
#pragma once

#include "ocr/OcrSettings.h"
#include "ui/NumericLineEdit.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSlider;

namespace pelkin {

class OcrSetupDialog final : public QDialog {
    Q_OBJECT
public:
    OcrSetupDialog(OcrSettings& settings, QWidget* parent = nullptr);

    void SettingsToFields();
    void FieldsToSettings();

    TWord_u* Word_uLineMinHeight;
    TWord_u* Word_uLineMaxHeight;
    TWord_u* Word_uMinInterLine;
    QCheckBox* CheckBoxAutoInterLine;
    TWord_u* Word_uCharMinWidth;
    TWord_u* Word_uCharMinHeight;
    TInteger_u* Integer_uMinSpaceWidth;
    QCheckBox* CheckBoxAutoSpaceWidth;
    QCheckBox* CheckBoxDetachedChar;
    QSlider* TrackBarSensibility;
    TWord_u* Word_uSensibility;
    TWord_u* Word_uOcrWidthDiff;
    TWord_u* Word_uOcrHeightDiff;
    TWord_u* Word_uOcrTopDiff;
    QCheckBox* CheckBoxEdgeTolerance;
    QCheckBox* CheckBoxOneWayShift;
    QCheckBox* CheckBoxGreyEdgeInText;
    QPushButton* ButtonReloadDefaults;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    // Esc is Cancel.
    void reject() override;

private:
    QWidget* CreateLineGroup();
    QWidget* CreateCharacterGroup();
    QWidget* CreateEngineGroup();
    QWidget* CreateButtons();

    void TrackBarSensibilityChange(int position);
    void Word_uSensibilityChange();
    void ButtonOkClick();
    void ButtonCancelClick();
    void ButtonReloadDefaultsClick();
    void EnableNumberFields();

    OcrSettings& Settings;
};

} // namespace pelkin
