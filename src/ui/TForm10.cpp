/*
 * Lets the user choose how recognised subtitle text is corrected and runs that correction over the
 * document. The controls start from Settings, and each toggle writes straight back to it, so
 * Settings already holds the choices when the Correct button is pressed. That button passes the
 * document and Settings to CorrectThis and then accepts the dialog. Cancel only closes it: the
 * choices made so far stay in Settings, but the document is not touched.
 */
#include "ui/TForm10.h"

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
// The literal is split because a hex escape takes in every hex digit after it: joined on, the "a"
// of "ais" would become part of the escape.
constexpr char FrenchCaption[] = "Fran\xE7"
                                 "ais"; // Windows-1252, like every text of the program.
constexpr char CorrectCaption[] = "Correct This";
constexpr char CancelCaption[] = "Cancel";

} // namespace

TForm10::TForm10(SubtitleDocument& document, QWidget* parent)
    : QDialog(parent)
    , CheckBoxCorrectTwiceAp(new QCheckBox(ToQString(CorrectTwiceApCaption), this))
    , CheckBoxCorrectIl(new QCheckBox(ToQString(CorrectIlCaption), this))
    , RadioGroupCorrectIlLanguage(new QGroupBox(this))
    , RadioButtonEnglish(new QRadioButton(ToQString(EnglishCaption), RadioGroupCorrectIlLanguage))
    , RadioButtonFrench(new QRadioButton(ToQString(FrenchCaption), RadioGroupCorrectIlLanguage))
    , BitBtnCorrect(new QPushButton(ToQString(CorrectCaption), this))
    , BitBtn1(new QPushButton(ToQString(CancelCaption), this))
    , Document(document)
{
    setWindowTitle(ToQString(Caption));
    auto* column = new QVBoxLayout(this);
    column->addWidget(CheckBoxCorrectTwiceAp);
    column->addWidget(CheckBoxCorrectIl);
    auto* languages = new QVBoxLayout(RadioGroupCorrectIlLanguage);
    languages->addWidget(RadioButtonEnglish);
    languages->addWidget(RadioButtonFrench);
    column->addWidget(RadioGroupCorrectIlLanguage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnCorrect);
    buttons->addWidget(BitBtn1);
    column->addLayout(buttons);
    BitBtnCorrect->setDefault(true);
    BitBtn1->setAutoDefault(false);

    // The controls are filled before the connections below exist, so no handler runs here and the
    // language group has to be enabled or disabled by hand.
    CheckBoxCorrectTwiceAp->setChecked(Settings.CorrectTwiceAp);
    CheckBoxCorrectIl->setChecked(Settings.CorrectIl);
    (Settings.Language == IlLanguage::English ? RadioButtonEnglish : RadioButtonFrench)->setChecked(true);
    RadioGroupCorrectIlLanguage->setEnabled(Settings.CorrectIl);
    connect(CheckBoxCorrectTwiceAp, &QCheckBox::toggled, this, [this](bool on) { Settings.CorrectTwiceAp = on; });
    // Toggled by a click and by the space key alike.
    connect(CheckBoxCorrectIl, &QCheckBox::toggled, this, &TForm10::CheckBoxCorrectIlClick);
    // One connection serves both languages: the two buttons share a parent and exclude each other,
    // so English going off means French went on.
    connect(RadioButtonEnglish, &QRadioButton::toggled, this,
        [this](bool on) { Settings.Language = on ? IlLanguage::English : IlLanguage::French; });
    connect(BitBtnCorrect, &QPushButton::clicked, this, &TForm10::BitBtnCorrectClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm10::CheckBoxCorrectIlClick()
{
    Settings.CorrectIl = CheckBoxCorrectIl->isChecked();
    RadioGroupCorrectIlLanguage->setEnabled(Settings.CorrectIl);
}

// The inner block ends the busy cursor's lifetime before accept() closes the dialog.
void TForm10::BitBtnCorrectClick()
{
    {
        const BusyCursor busy;
        CorrectThis(Document, Settings);
    }
    accept();
}

} // namespace pelkin
