// The "Output Format" window: a page for each output format with its options; "Convert to this format" renders
// the text anew in the format of the page in front. The options it edits are the document's own.
#pragma once

#include "document/SubtitleDocument.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pelkin {

class OutputFormatDialog final : public QDialog {
    Q_OBJECT
public:
    OutputFormatDialog(SubtitleDocument& document, QWidget* parent = nullptr);

    QTabWidget* PageControlPelkin;
    QWidget* TabSheetPelkin;
    QWidget* TabSheetSubviewer;
    QSpinBox* SpinEditPelkinOffset;
    QCheckBox* CheckBoxItalics;
    QCheckBox* CheckBoxPosition;
    QLineEdit* EditSubviewerTitle;
    QLineEdit* EditSubviewerAuthor;
    QLineEdit* EditSubviewerSource;
    QLineEdit* EditSubviewerProgram;
    QLineEdit* EditSubviewerFilePath;
    QSpinBox* SpinEditSubViewerDelay;
    QCheckBox* CheckBox2LineMax;
    QCheckBox* CheckBoxRoundTC;
    // How "Save as" stores the text, in either format: items in the order of TextEncoding's numbers.
    QComboBox* ComboBoxEncoding;
    QPushButton* ButtonConvert;
    QPushButton* ButtonCancel;

    // Whichever way the window closes, the save dialog then proposes the extension of the format in force.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreatePelkinPage();
    QWidget* CreateSubviewerPage();
    // The fields show the options; each change of a field is an option at once, kept also after Cancel.
    void OptionsToFields();
    void BindFields();
    void ButtonConvertClick();

    SubtitleDocument& Document;
};

} // namespace pelkin
