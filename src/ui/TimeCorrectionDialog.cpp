/*
 * Collects an offset, a stretch and a duration method from the user and applies them to the
 * subtitle times of the document. Values move between the controls and Settings as a whole:
 * SettingsToFields fills the controls, FieldsToSettings reads them back. Each showing reads the
 * fields, lets PrepareTimeCorrection adjust Settings and fills the fields again. Correct Time
 * checks the focused field, reads the fields, runs CorrectTime and closes; Cancel closes without
 * touching the document.
 */
#include "ui/TimeCorrectionDialog.h"

#include "ui/CoreText.h"
#include "ui/FocusedFieldCheck.h"
#include "ui/SystemFeedback.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelkin {

namespace {

constexpr char Caption[] = "Time correction";
constexpr char OffsetCaption[] = "Time Offset";
constexpr char OffsetLine[] = "Add/Remove this time to each subtitles time-code";
constexpr char StretchCaption[] = "Time Stretch";
constexpr char StretchLine1[] = "Add/Remove this time to the total subtitles file duration";
constexpr char StretchLine2[] = "( E.g.: use 5s minus if the subtitle is 5s longer than the film )";
constexpr char MinusCaption[] = "Minus";
constexpr char ResetCaption[] = "&Reset";
constexpr char DurationCaption[] = "Subtitles duration";
constexpr char SubDurationCaption[] = "Modify the duration of each subtitles (Not recommended) :";
constexpr char MethodCaption[] = "Subtitle duration methode : ( Limited by the next subtitle start-time )";
constexpr char FixedTimeCaption[] = "Fixed time";
constexpr char ProportionalTimeCaption[] = "Subtitle length Prop. time";
constexpr char FixedDurationLabel[] = "Time duration in milli Second :";
constexpr char OffsetDurationLabel[] = "Offset (ms) :";
constexpr char PerCharLabel[] = "+         ms x Nb. Characters."; // The per-character field stands in the gap.
constexpr char CorrectTimeCaption[] = "Correct Time";
constexpr char CancelCaption[] = "Cancel";

constexpr int FieldWidth = 44;

// The field is created without a parent; the layout it is added to, or an explicit setParent(),
// gives it one.
TWord_u* NewField(uint16_t max, int width = FieldWidth)
{
    auto* field = new TWord_u;
    field->SetValMax(max);
    field->setFixedWidth(width);
    return field;
}

QLabel* NewLabel(const char* caption)
{
    return new QLabel(ToQString(caption));
}

} // namespace

TimeCorrectionDialog::TimeCorrectionDialog(SubtitleDocument& document, MessagePort& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , Offset(new TimeCodeEdit)
    , Stretch(new TimeCodeEdit)
    , Document(document)
    , Messages(messages)
{
    setWindowTitle(ToQString(Caption));
    auto* column = new QVBoxLayout(this);
    // The panel function creates the check box and the reset button and stores them in the members
    // passed by reference, so those pointers are valid only after these calls.
    column->addWidget(CreateTimePanel(OffsetCaption, {OffsetLine}, Offset, CheckBoxMinusOffset, ButtonResetOffset));
    column->addWidget(CreateTimePanel(
        StretchCaption, {StretchLine1, StretchLine2}, Stretch, CheckBoxMinusStretch, ButtonResetStretch));
    column->addWidget(CreateDurationPanel());
    auto* buttons = new QHBoxLayout;
    ButtonCorrectTime = new QPushButton(ToQString(CorrectTimeCaption), this);
    ButtonCorrectTime->setDefault(true);
    ButtonCancel = new QPushButton(ToQString(CancelCaption), this);
    ButtonCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(ButtonCorrectTime);
    buttons->addWidget(ButtonCancel);
    column->addLayout(buttons);
    // The window keeps to the size its layout asks for, and the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Needs the controls of all three panels, so it comes after they are built.
    SettingsToFields();
    connect(ButtonResetOffset, &QPushButton::clicked, this, &TimeCorrectionDialog::ButtonResetOffsetClick);
    connect(ButtonResetStretch, &QPushButton::clicked, this, &TimeCorrectionDialog::ButtonResetStretchClick);
    // clicked comes from the user's action and not from setChecked(), so code that sets these
    // buttons must call RadioGroupTimeClick itself, as SettingsToFields does.
    connect(RadioButtonFixedTime, &QRadioButton::clicked, this, &TimeCorrectionDialog::RadioGroupTimeClick);
    connect(RadioButtonProportionalTime, &QRadioButton::clicked, this, &TimeCorrectionDialog::RadioGroupTimeClick);
    connect(ButtonCorrectTime, &QPushButton::clicked, this, &TimeCorrectionDialog::ButtonCorrectTimeClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds one titled panel: a label for each text line, then a row with the Minus box, the time
// fields and Reset. The time editor comes from the caller, while minus and reset are handed back
// through the references.
QWidget* TimeCorrectionDialog::CreateTimePanel(const char* caption, std::initializer_list<const char*> lines,
    TimeCodeEdit* time, QCheckBox*& minus, QPushButton*& reset)
{
    auto* panel = new QGroupBox(ToQString(caption), this);
    auto* column = new QVBoxLayout(panel);
    for (const char* line : lines)
        column->addWidget(NewLabel(line));
    auto* row = new QHBoxLayout;
    minus = new QCheckBox(ToQString(MinusCaption), panel);
    row->addWidget(minus);
    row->addSpacing(12);
    row->addWidget(time);
    row->addStretch(1);
    reset = new QPushButton(ToQString(ResetCaption), panel);
    // Keeps Enter for the dialog's default button, Correct Time.
    reset->setAutoDefault(false);
    row->addWidget(reset);
    column->addLayout(row);
    return panel;
}

// Builds the duration panel: the switch, the choice of method and one input panel for each method.
// Both input panels are created here and stay in existence; RadioGroupTimeClick decides which one
// is seen.
QWidget* TimeCorrectionDialog::CreateDurationPanel()
{
    auto* panel = new QGroupBox(ToQString(DurationCaption), this);
    auto* column = new QVBoxLayout(panel);
    CheckBoxSubDuration = new QCheckBox(ToQString(SubDurationCaption), panel);
    column->addWidget(CheckBoxSubDuration);
    RadioGroupTime = new QGroupBox(ToQString(MethodCaption), panel);
    auto* methods = new QHBoxLayout(RadioGroupTime); // Two columns.
    RadioButtonFixedTime = new QRadioButton(ToQString(FixedTimeCaption), RadioGroupTime);
    RadioButtonProportionalTime = new QRadioButton(ToQString(ProportionalTimeCaption), RadioGroupTime);
    methods->addWidget(RadioButtonFixedTime, 1);
    methods->addWidget(RadioButtonProportionalTime, 1);
    column->addWidget(RadioGroupTime);

    PanelFixedTime = new QWidget(panel);
    auto* fixed = new QHBoxLayout(PanelFixedTime);
    fixed->setContentsMargins(0, 0, 0, 0);
    // 65535 is the largest value a 16-bit field can hold, so this duration has no tighter limit;
    // the wider field makes room for its five digits.
    Word_uFixedDuration = NewField(65535, 56);
    fixed->addWidget(NewLabel(FixedDurationLabel));
    fixed->addWidget(Word_uFixedDuration);
    fixed->addStretch(1);

    PanelProportionalTime = new QWidget(panel);
    auto* proportional = new QHBoxLayout(PanelProportionalTime);
    proportional->setContentsMargins(0, 0, 0, 0);
    Word_uOffsetDuration = NewField(9999);
    proportional->addWidget(NewLabel(OffsetDurationLabel));
    proportional->addWidget(Word_uOffsetDuration);
    // The field covers the blanks between the label's "+" and its "ms".
    QLabel* perChar = NewLabel(PerCharLabel);
    const QFontMetrics metrics(perChar->font());
    const QString text = perChar->text();
    // The gap runs from the end of "+ " to the start of "ms", both measured in the label's own
    // font. If the text up to those points were 12 and 50 pixels wide, the gap would be 38, and
    // the field would be 36 wide and placed at 12.
    const int gapStart = metrics.horizontalAdvance(text.left(2));
    const int gapWidth = metrics.horizontalAdvance(text.left(text.indexOf(QLatin1Char('m')))) - gapStart;
    Word_uMsPerChar = NewField(99, gapWidth - 2);
    // As a child of the label the field moves with it, but no layout manages it, hence the
    // explicit move().
    Word_uMsPerChar->setParent(perChar);
    Word_uMsPerChar->move(gapStart, 0);
    // The label's own size hint counts only its text, so a taller field would be cut off without
    // this.
    perChar->setMinimumHeight(Word_uMsPerChar->sizeHint().height());
    proportional->addWidget(perChar);
    proportional->addStretch(1);

    auto* place = new QGridLayout; // Both inputs share one place; only the chosen method's is shown.
    place->addWidget(PanelFixedTime, 0, 0);
    place->addWidget(PanelProportionalTime, 0, 0);
    column->addLayout(place);
    return panel;
}

void TimeCorrectionDialog::SettingsToFields()
{
    Offset->SetValue(Settings.Offset);
    CheckBoxMinusOffset->setChecked(Settings.MinusOffset);
    Stretch->SetValue(Settings.Stretch);
    CheckBoxMinusStretch->setChecked(Settings.MinusStretch);
    CheckBoxSubDuration->setChecked(Settings.SubDuration);
    (Settings.Method == DurationMethod::FixedTime ? RadioButtonFixedTime : RadioButtonProportionalTime)
        ->setChecked(true);
    // setChecked() sends no clicked, so the matching input panel has to be shown by this call.
    RadioGroupTimeClick();
    Word_uFixedDuration->SetValeur(Settings.FixedDuration);
    Word_uOffsetDuration->SetValeur(Settings.OffsetDuration);
    Word_uMsPerChar->SetValeur(Settings.MsPerChar);
}

void TimeCorrectionDialog::FieldsToSettings()
{
    Settings.Offset = Offset->Value();
    Settings.MinusOffset = CheckBoxMinusOffset->isChecked();
    Settings.Stretch = Stretch->Value();
    Settings.MinusStretch = CheckBoxMinusStretch->isChecked();
    Settings.SubDuration = CheckBoxSubDuration->isChecked();
    // The two buttons exclude each other, so one test is enough to tell the method.
    Settings.Method = RadioButtonFixedTime->isChecked() ? DurationMethod::FixedTime : DurationMethod::ProportionalTime;
    Settings.FixedDuration = Word_uFixedDuration->valeur();
    Settings.OffsetDuration = Word_uOffsetDuration->valeur();
    // The field's limit of 99 fits in eight bits.
    Settings.MsPerChar = static_cast<uint8_t>(Word_uMsPerChar->valeur());
}

// Edits live only in the controls until they are read, and Cancel does not read them. If a user
// enters 2000 as the fixed duration and cancels, Settings still has the old number; without this
// first read, SettingsToFields would put that old number back at the next showing.
void TimeCorrectionDialog::showEvent(QShowEvent* event)
{
    FieldsToSettings(); // What the user left in the "Minus" boxes and the durations stays.
    PrepareTimeCorrection(Settings);
    SettingsToFields();
    // The base class comes last, after the fields hold their new values.
    QDialog::showEvent(event);
}

void TimeCorrectionDialog::ButtonResetOffsetClick()
{
    // Only the time goes back to zero; the Minus box keeps its state.
    Offset->SetValue(ZeroTimeCode);
}

void TimeCorrectionDialog::ButtonResetStretchClick()
{
    Stretch->SetValue(ZeroTimeCode);
}

void TimeCorrectionDialog::RadioGroupTimeClick()
{
    // Both are hidden before one is shown, so the two panels never appear together in their shared
    // grid cell.
    PanelFixedTime->hide();
    PanelProportionalTime->hide();
    (RadioButtonFixedTime->isChecked() ? PanelFixedTime : PanelProportionalTime)->show();
}

void TimeCorrectionDialog::ButtonCorrectTimeClick()
{
    // Enter presses the default button without moving the focus, so the field being edited may not
    // have been checked by losing it. A failed check leaves the dialog open and the document
    // unchanged.
    if (!FocusedFieldChecked(this))
        return; // The user sees the corrected value before the times take it.
    // CorrectTime works from Settings, not from the controls, so the fields must be read first.
    FieldsToSettings();
    {
        const BusyCursor busy;
        CorrectTime(Document, Settings, Messages);
    }
    // Reached only after the correction has returned and the busy cursor's block has ended.
    accept();
}

} // namespace pelkin
