/*
 * Lets the user pick which of four colour codes is the text of a picture, with a live preview.
 * ChooseTextColor borrows the picture for one modal run, preselects the detected code, sizes the
 * window to the preview and returns the chosen code, or nothing if the picture is skipped.
 * Changing the list or pressing auto-detect redraws the preview from the borrowed picture.
 */
#include "ui/TextColorWindow.h"

#include "ui/CoreText.h"
#include "ui/PictureImage.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace pelkin {

namespace {

// The band of controls across the top; the preview starts below it, BandMargin from the left.
constexpr int BandHeight = 80;
constexpr int BandMargin = 12;

} // namespace

TextColorWindow::TextColorWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , LabelSelectColor(new QLabel(ToQString(SelectColorText), this))
    , LabelNotOutlined(new QLabel(ToQString(NotOutlinedText), this))
    , ComboBoxColor(new QComboBox(this))
    , ButtonOk(new QPushButton(ToQString(TextColorOkCaption), this))
    , ButtonSkipPict(new QPushButton(ToQString(SkipPictCaption), this))
    , ButtonAutoDetect(new QPushButton(ToQString(TryAutoDetectCaption), this))
    , ImagePreview(new QLabel(this))
{
    setWindowTitle(ToQString(TextColorDialogCaption));
    auto* band = new QWidget(this);
    // Made very wide and clipped by the window, so it need not follow the width that
    // ChooseTextColor sets for each picture.
    band->setGeometry(0, 0, 4096, BandHeight);
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Mid);
    // The band is created after the controls and would otherwise cover them.
    band->lower();
    LabelSelectColor->setGeometry(BandMargin, 8, 560, 18);
    LabelNotOutlined->setGeometry(BandMargin, 26, 560, 18);
    // Items are added in code order, so an item's index is its colour code; ChooseTextColor and
    // ShowPreview rely on that.
    for (uint8_t code = 0; code <= 3; ++code)
        ComboBoxColor->addItem(ToQString(ColorItemText(code)));
    ComboBoxColor->setGeometry(BandMargin, 48, 110, 26);
    ButtonOk->setGeometry(130, 48, 90, 26);
    ButtonSkipPict->setGeometry(226, 48, 110, 26);
    ButtonAutoDetect->setGeometry(342, 48, 140, 26);
    ImagePreview->move(BandMargin, BandHeight);
    // Enter is OK whatever has the focus; the other buttons take only a click or Space.
    ButtonOk->setDefault(true);
    ButtonSkipPict->setAutoDefault(false);
    ButtonAutoDetect->setAutoDefault(false);
    connect(ComboBoxColor, &QComboBox::currentIndexChanged, this, &TextColorWindow::ShowPreview);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonSkipPict, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonAutoDetect, &QPushButton::clicked, this, &TextColorWindow::ButtonAutoDetectClick);
}

std::optional<uint8_t> TextColorWindow::ChooseTextColor(const Picture& picture)
{
    // Both calls below read the picture through Shown, and the window size comes from the Preview
    // that ShowPreview fills, so this order matters.
    Shown = &picture;
    SelectDetectedColor();
    ShowPreview();
    const DialogSize size = TextColorDialogSize(Preview);
    setFixedSize(size.Width, size.Height);
    ButtonOk->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    // The picture is only borrowed for this call; clearing the pointer keeps a later list change
    // from reading it.
    Shown = nullptr;
    if (!ok)
        return std::nullopt;
    return static_cast<uint8_t>(ComboBoxColor->currentIndex());
}

void TextColorWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TextColorWindow::SelectDetectedColor()
{
    const QSignalBlocker quiet(ComboBoxColor); // The caller previews once.
    // Setting the index that is already selected would send no signal anyway, which is another
    // reason why callers draw the preview themselves.
    ComboBoxColor->setCurrentIndex(DetectTextColor(*Shown));
}

void TextColorWindow::ShowPreview()
{
    // No picture is on show outside ChooseTextColor.
    if (Shown == nullptr)
        return;
    TextColorPreview(*Shown, GreyOfCode(static_cast<unsigned>(ComboBoxColor->currentIndex())), Preview);
    ImagePreview->setPixmap(QPixmap::fromImage(PictureImage(Preview)));
    // The label is not in a layout, so it has to be given the preview's size here.
    ImagePreview->resize(Preview.Width(), Preview.Height());
}

void TextColorWindow::ButtonAutoDetectClick()
{
    SelectDetectedColor();
    ShowPreview();
    ButtonOk->setFocus();
}

} // namespace pelkin
