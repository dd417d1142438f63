/*
 * Offers the correction options and runs CorrectThis with them when the user confirms. The
 * controls are filled from Settings once, and from then on their signals write each change
 * straight back, so ButtonCorrectClick passes Settings on without reading a control. CorrectThis
 * is called from that handler alone, so Cancel leaves Document as it was.
 */
#include "ui/CorrectionDialog.h"

#include "ui/CoreText.h"
#include "ui/SystemFeedback.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelkin {

namespace {

constexpr char Caption[] = "Post OCR Correction";
constexpr char CorrectTwiceApCaption[] = "Replace twice ' by a \"  AND \"\" by \" (Recommended)";
constexpr char CorrectIlCaption[] = "Try to correct I and l  (Use if they are confused)";
constexpr char EnglishCaption[] = "English (May work with other languages)";
// The literal is split because a \x escape takes in every hex digit that follows, and the 'a' of
// "ais" is one.
constexpr char FrenchCaption[] = "Fran\xE7"
                                 "ais"; // Windows-1252, like every text of the program.
constexpr char CorrectCaption[] = "Correct This";
constexpr char CancelCaption[] = "Cancel";

} // namespace

// Members are initialised in the order of their declaration, so the group box has to be declared
// before the two radio buttons that take it as their parent.
CorrectionDialog::CorrectionDialog(SubtitleDocument& document, QWidget* parent)
    : QDialog(parent)
    , CheckBoxCorrectTwiceAp(new QCheckBox(ToQString(CorrectTwiceApCaption), this))
    , CheckBoxCorrectIl(new QCheckBox(ToQString(CorrectIlCaption), this))
    , RadioGroupCorrectIlLanguage(new QGroupBox(this))
    , RadioButtonEnglish(new QRadioButton(ToQString(EnglishCaption), RadioGroupCorrectIlLanguage))
    , RadioButtonFrench(new QRadioButton(ToQString(FrenchCaption), RadioGroupCorrectIlLanguage))
    , ButtonCorrect(new QPushButton(ToQString(CorrectCaption), this))
    , ButtonCancel(new QPushButton(ToQString(CancelCaption), this))
    , Document(document)
{
    setWindowTitle(ToQString(Caption));
    auto* column = new QVBoxLayout(this);
    column->addWidget(CheckBoxCorrectTwiceAp);
    column->addWidget(CheckBoxCorrectIl);
    // Sharing the group box as parent makes the radio buttons exclude each other and go grey
    // together with it.
    auto* languages = new QVBoxLayout(RadioGroupCorrectIlLanguage);
    languages->addWidget(RadioButtonEnglish);
    languages->addWidget(RadioButtonFrench);
    column->addWidget(RadioGroupCorrectIlLanguage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonCorrect);
    buttons->addWidget(ButtonCancel);
    column->addLayout(buttons);
    ButtonCorrect->setDefault(true);
    // Without this Cancel would become the default button on getting the focus, and Enter would
    // press it instead of the correcting one.
    ButtonCancel->setAutoDefault(false);

    // The controls are filled before the signals are connected, so that setting them does not run
    // the handlers. That is also why the group box is enabled or disabled by hand here.
    CheckBoxCorrectTwiceAp->setChecked(Settings.CorrectTwiceAp);
    CheckBoxCorrectIl->setChecked(Settings.CorrectIl);
    (Settings.Language == IlLanguage::English ? RadioButtonEnglish : RadioButtonFrench)->setChecked(true);
    RadioGroupCorrectIlLanguage->setEnabled(Settings.CorrectIl);
    connect(CheckBoxCorrectTwiceAp, &QCheckBox::toggled, this, [this](bool on) { Settings.CorrectTwiceAp = on; });
    // Toggled by a click and by the space key alike.
    connect(CheckBoxCorrectIl, &QCheckBox::toggled, this, &CorrectionDialog::CheckBoxCorrectIlClick);
    // One connection covers both languages: choosing French switches English off, which toggles it
    // with on false.
    connect(RadioButtonEnglish, &QRadioButton::toggled, this,
        [this](bool on) { Settings.Language = on ? IlLanguage::English : IlLanguage::French; });
    connect(ButtonCorrect, &QPushButton::clicked, this, &CorrectionDialog::ButtonCorrectClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CorrectionDialog::CheckBoxCorrectIlClick()
{
    // Only the flag and the group box change, so the chosen language survives switching the
    // correction off and on again.
    Settings.CorrectIl = CheckBoxCorrectIl->isChecked();
    RadioGroupCorrectIlLanguage->setEnabled(Settings.CorrectIl);
}

void CorrectionDialog::ButtonCorrectClick()
{
    {
        // The inner block ends the life of busy before accept closes the dialog.
        const BusyCursor busy;
        CorrectThis(Document, Settings);
    }
    accept();
}

} // namespace pelkin
