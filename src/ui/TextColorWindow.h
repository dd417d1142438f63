// The "Font color selection" window: the user picks which of the four greys is the text while a preview shows
// that grey white on black. It is the desktop program's side of the text colour dialog port.
#pragma once

#include "core/Picture.h"
#include "imaging/TextColorDialog.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace pelkin {

class TextColorWindow final : public QDialog, public TextColorDialog {
    Q_OBJECT
public:
    explicit TextColorWindow(QWidget* parent = nullptr);

    // Closing by any other means than the two buttons counts as "&Skip Pict.".
    std::optional<uint8_t> ChooseTextColor(const Picture& picture) override;

    QLabel* LabelSelectColor;
    QLabel* LabelNotOutlined;
    QComboBox* ComboBoxColor;
    QPushButton* ButtonOk;
    QPushButton* ButtonSkipPict;
    QPushButton* ButtonAutoDetect;
    QLabel* ImagePreview;

protected:
    // Without a close box or a cancel button the dialog has no Esc.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SelectDetectedColor();
    void ShowPreview();
    void ButtonAutoDetectClick();

    const Picture* Shown = nullptr;
    Picture Preview;
};

} // namespace pelkin
