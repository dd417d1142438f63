/*
 * Builds a fixed-size form over an OcrSettings held by reference and moves values between the two
 * in whole sets: SettingsToFields fills the controls, FieldsToSettings writes them all back. OK
 * checks the focused field and then writes; Cancel and Escape refill the fields from the settings,
 * and reloading the defaults changes the settings at once. The number ranges come from
 * FindOcrSetting, looked up by setting name. The track bar and the number field of the sensibility
 * follow each other through their change signals.
 */
#include "ui/OcrSetupDialog.h"

#include "ui/CoreText.h"
#include "ui/FocusedFieldCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace pelkin {

namespace {

constexpr char Caption[] = "OCR Advanced Setup";
constexpr char LineGroupCaption[] = "Line Setup";
constexpr char LineMinHeightLabel[] = "Min. Line Exploration Height :";
constexpr char LineMaxHeightLabel[] = "Max. Line Height :";
constexpr char MinInterLineLabel[] = "Min. Inter Line Height :";
constexpr char CharacterGroupCaption[] = "Character Setup";
constexpr char CharMinWidthLabel[] = "Min. Char. Width :";
constexpr char CharMinHeightLabel[] = "Min. Char. Height :";
constexpr char MinSpaceWidthLabel[] = "Min. Width for Space :";
constexpr char DetachedCharCaption[] = "Check For Detached Char.";
constexpr char AutoCaption[] = "Auto";
constexpr char EdgeToleranceCaption[] = "Forgive Edge Pixels a Row Off";
constexpr char OneWayShiftCaption[] = "One-Way Shift";
constexpr char GreyEdgeCaption[] = "Grey Edge Is Text";
constexpr char GreyEdgeTip[] = "Letters without an outline are read with the anti-aliasing grey at their edge, and "
                               "outlined strokes drawn in that grey alone are read as text";
constexpr char EngineGroupCaption[] = "OCR Engine Setup";
constexpr char SensibilityLabel[]
    = "Sensibility on Character Difference (Pixels): 980 recommended (0=Not sensible  1000=Very sensible) ";
constexpr char OcrWidthDiffLabel[] = "Max Char. Width Difference to be the Same Charater :";
constexpr char OcrHeightDiffLabel[] = "Max Char. Height Difference to be the Same Charater :";
constexpr char OcrTopDiffLabel[] = "Max Char. Top  Difference (Line Top Relative) to be the Same Char. :";
constexpr char ReloadDefaultsCaption[] = "Reload Default Values";
constexpr char OkCaption[] = "OK";
constexpr char CancelCaption[] = "Cancel";

constexpr int FormWidth = 408;
constexpr int FormHeight = 357;
constexpr int FieldWidth = 36;

// The field of a setting, with the setting's range.
template <typename Field> Field* NewField(std::string_view setting, QWidget* parent)
{
    // The name has to be one that FindOcrSetting knows, since its result is dereferenced at once.
    const OcrSettingRange& range = *FindOcrSetting(setting);
    const auto min = static_cast<typename Field::Value>(range.Min);
    auto* field = new Field(parent);
    field->SetValMax(static_cast<typename Field::Value>(range.Max));
    field->SetValeur(min); // ValMin may not rise above the value held.
    field->SetValMin(min);
    field->setFixedWidth(FieldWidth);
    return field;
}

// A label and its field on one row of a group's grid, and the "Auto" box after the field where the setting has
// one; long labels wrap.
void AddRow(QGridLayout* grid, const char* caption, QWidget* field, QCheckBox* automatic = nullptr)
{
    // The next free row: in the engine group, whose caption and track bar use rows 0 and 1, the
    // three calls get 2, 3 and 4.
    const int row = grid->rowCount();
    auto* label = new QLabel(ToQString(caption));
    label->setWordWrap(true);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignRight);
    if (automatic)
        grid->addWidget(automatic, row, 2);
}

QGridLayout* GroupGrid(QGroupBox* group)
{
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    // The caption column takes the spare width, which keeps the fields lined up at the right.
    grid->setColumnStretch(0, 1);
    return grid;
}

} // namespace

OcrSetupDialog::OcrSetupDialog(OcrSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , Settings(settings)
{
    setWindowTitle(ToQString(Caption));
    QFont small = font(); // The long captions of the fields fit the window's size on one line each.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    // Of the 408 pixels, 392 are left after two margins of 6 and the spacing of 4; the factors 5
    // and 4 share them as about 218 and 174, as far as the controls' minimum widths allow.
    top->addWidget(CreateLineGroup(), 5);
    top->addWidget(CreateCharacterGroup(), 4);
    column->addLayout(top);
    column->addWidget(CreateEngineGroup());
    column->addWidget(CreateButtons());
    setFixedSize(FormWidth, FormHeight);

    // Connected before the fields are filled, so that setting the sensibility number already moves
    // the track bar to it.
    connect(TrackBarSensibility, &QSlider::valueChanged, this, &OcrSetupDialog::TrackBarSensibilityChange);
    connect(Word_uSensibility, &QLineEdit::textChanged, this, &OcrSetupDialog::Word_uSensibilityChange);
    connect(ButtonOk, &QPushButton::clicked, this, &OcrSetupDialog::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &OcrSetupDialog::ButtonCancelClick);
    connect(ButtonReloadDefaults, &QPushButton::clicked, this, &OcrSetupDialog::ButtonReloadDefaultsClick);
    // toggled also answers setChecked, unlike clicked, so the fields follow when SettingsToFields
    // changes a box.
    connect(CheckBoxAutoInterLine, &QCheckBox::toggled, this, &OcrSetupDialog::EnableNumberFields);
    connect(CheckBoxAutoSpaceWidth, &QCheckBox::toggled, this, &OcrSetupDialog::EnableNumberFields);
    SettingsToFields(); // FormCreate.
}

QWidget* OcrSetupDialog::CreateLineGroup()
{
    auto* group = new QGroupBox(ToQString(LineGroupCaption), this);
    QGridLayout* grid = GroupGrid(group);
    Word_uLineMinHeight = NewField<TWord_u>("LineMinHeight", group);
    Word_uLineMaxHeight = NewField<TWord_u>("LineMaxHeight", group);
    Word_uMinInterLine = NewField<TWord_u>("MinInterLine", group);
    // It stands in the last row but governs all three number fields of the group, through
    // EnableNumberFields.
    CheckBoxAutoInterLine = new QCheckBox(ToQString(AutoCaption), group);
    AddRow(grid, LineMinHeightLabel, Word_uLineMinHeight);
    AddRow(grid, LineMaxHeightLabel, Word_uLineMaxHeight);
    AddRow(grid, MinInterLineLabel, Word_uMinInterLine, CheckBoxAutoInterLine);
    return group;
}

QWidget* OcrSetupDialog::CreateCharacterGroup()
{
    auto* group = new QGroupBox(ToQString(CharacterGroupCaption), this);
    QGridLayout* grid = GroupGrid(group);
    Word_uCharMinWidth = NewField<TWord_u>("CharMinWidth", group);
    Word_uCharMinHeight = NewField<TWord_u>("CharMinHeight", group);
    Integer_uMinSpaceWidth = NewField<TInteger_u>("MinSpaceWidth", group);
    CheckBoxAutoSpaceWidth = new QCheckBox(ToQString(AutoCaption), group);
    AddRow(grid, CharMinWidthLabel, Word_uCharMinWidth);
    AddRow(grid, CharMinHeightLabel, Word_uCharMinHeight);
    AddRow(grid, MinSpaceWidthLabel, Integer_uMinSpaceWidth, CheckBoxAutoSpaceWidth);
    CheckBoxDetachedChar = new QCheckBox(ToQString(DetachedCharCaption), group);
    CheckBoxDetachedChar->setLayoutDirection(Qt::RightToLeft); // The text stands left of the box.
    // Spans the caption and field columns, 0 and 1, so its right edge lines up with the fields and
    // not with the Auto box.
    grid->addWidget(CheckBoxDetachedChar, grid->rowCount(), 0, 1, 2, Qt::AlignRight);
    return group;
}

QWidget* OcrSetupDialog::CreateEngineGroup()
{
    auto* group = new QGroupBox(ToQString(EngineGroupCaption), this);
    QGridLayout* grid = GroupGrid(group);
    auto* sensibility = new QLabel(ToQString(SensibilityLabel), group);
    sensibility->setWordWrap(true);
    sensibility->setAlignment(Qt::AlignCenter);
    grid->addWidget(sensibility, 0, 0, 1, 2);
    TrackBarSensibility = new QSlider(Qt::Horizontal, group);
    // The track bar and the number field take the same range, so either can show a value the other
    // holds. A QSlider clamps what lies outside its own.
    const OcrSettingRange& sensibilityRange = *FindOcrSetting("Sensibility");
    TrackBarSensibility->setRange(sensibilityRange.Min, sensibilityRange.Max);
    TrackBarSensibility->setTickInterval(10);
    TrackBarSensibility->setTickPosition(QSlider::TicksBelow);
    Word_uSensibility = NewField<TWord_u>("Sensibility", group);
    grid->addWidget(TrackBarSensibility, 1, 0);
    grid->addWidget(Word_uSensibility, 1, 1, Qt::AlignRight);
    Word_uOcrWidthDiff = NewField<TWord_u>("OcrWidthDiff", group);
    Word_uOcrHeightDiff = NewField<TWord_u>("OcrHeightDiff", group);
    Word_uOcrTopDiff = NewField<TWord_u>("OcrTopDiff", group);
    AddRow(grid, OcrWidthDiffLabel, Word_uOcrWidthDiff);
    AddRow(grid, OcrHeightDiffLabel, Word_uOcrHeightDiff);
    AddRow(grid, OcrTopDiffLabel, Word_uOcrTopDiff);
    return group;
}

QWidget* OcrSetupDialog::CreateButtons()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    ButtonReloadDefaults = new QPushButton(ToQString(ReloadDefaultsCaption), panel);
    ButtonOk = new QPushButton(ToQString(OkCaption), panel);
    ButtonCancel = new QPushButton(ToQString(CancelCaption), panel);
    // Enter presses OK. Turning autoDefault off for the other two keeps them from becoming the
    // default button when they have the focus.
    ButtonOk->setDefault(true);
    ButtonReloadDefaults->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);
    grid->setColumnStretch(0, 1);
    // The matching's own switches, in the room left of the buttons, where the engine group has none to spare.
    CheckBoxEdgeTolerance = new QCheckBox(ToQString(EdgeToleranceCaption), panel);
    grid->addWidget(CheckBoxEdgeTolerance, 0, 0);
    // The two boxes share a layout of their own, so their widths do not add columns to the grid;
    // the stretch at the end keeps them to the left.
    auto* shifts = new QHBoxLayout;
    CheckBoxOneWayShift = new QCheckBox(ToQString(OneWayShiftCaption), panel);
    shifts->addWidget(CheckBoxOneWayShift);
    CheckBoxGreyEdgeInText = new QCheckBox(ToQString(GreyEdgeCaption), panel);
    CheckBoxGreyEdgeInText->setToolTip(ToQString(GreyEdgeTip));
    shifts->addWidget(CheckBoxGreyEdgeInText);
    shifts->addStretch();
    grid->addLayout(shifts, 1, 0);
    grid->addWidget(ButtonReloadDefaults, 0, 1, 1, 2); // Above OK and Cancel.
    grid->addWidget(ButtonOk, 1, 1);
    grid->addWidget(ButtonCancel, 1, 2);
    return panel;
}

// Also undoes typing for Cancel and shows reloaded defaults. A new setting needs a line here and
// in FieldsToSettings: without the first its control would show a stale value, without the second
// OK would drop the user's change.
void OcrSetupDialog::SettingsToFields()
{
    Word_uLineMinHeight->SetValeur(Settings.LineMinHeight);
    Word_uLineMaxHeight->SetValeur(Settings.LineMaxHeight);
    Word_uMinInterLine->SetValeur(Settings.MinInterLine);
    Word_uCharMinWidth->SetValeur(Settings.CharMinWidth);
    Word_uCharMinHeight->SetValeur(Settings.CharMinHeight);
    Integer_uMinSpaceWidth->SetValeur(Settings.MinSpaceWidth);
    CheckBoxDetachedChar->setChecked(Settings.DetachedChar);
    Word_uSensibility->SetValeur(Settings.Sensibility); // Moves the track bar.
    Word_uOcrWidthDiff->SetValeur(Settings.OcrWidthDiff);
    Word_uOcrHeightDiff->SetValeur(Settings.OcrHeightDiff);
    Word_uOcrTopDiff->SetValeur(Settings.OcrTopDiff);
    CheckBoxAutoInterLine->setChecked(Settings.AutoInterLine);
    CheckBoxAutoSpaceWidth->setChecked(Settings.AutoSpaceWidth);
    CheckBoxEdgeTolerance->setChecked(Settings.EdgeTolerance);
    CheckBoxOneWayShift->setChecked(Settings.OneWayShift);
    CheckBoxGreyEdgeInText->setChecked(Settings.GreyEdgeInText);
    // Called outright because toggled comes only when a box changes: a box already unchecked, with
    // its setting false, raises no signal.
    EnableNumberFields();
}

void OcrSetupDialog::FieldsToSettings()
{
    // The cast keeps the low 8 of the field's 16 bits: 300 would become 44 (300 - 256). The ranges
    // from FindOcrSetting therefore have to end at 255 or lower for the fields cast like this.
    Settings.LineMinHeight = static_cast<uint8_t>(Word_uLineMinHeight->valeur());
    Settings.LineMaxHeight = static_cast<uint8_t>(Word_uLineMaxHeight->valeur());
    Settings.MinInterLine = static_cast<uint8_t>(Word_uMinInterLine->valeur());
    Settings.CharMinWidth = static_cast<uint8_t>(Word_uCharMinWidth->valeur());
    Settings.CharMinHeight = static_cast<uint8_t>(Word_uCharMinHeight->valeur());
    Settings.MinSpaceWidth = Integer_uMinSpaceWidth->valeur();
    Settings.DetachedChar = CheckBoxDetachedChar->isChecked();
    Settings.Sensibility = Word_uSensibility->valeur();
    Settings.OcrWidthDiff = static_cast<uint8_t>(Word_uOcrWidthDiff->valeur());
    Settings.OcrHeightDiff = static_cast<uint8_t>(Word_uOcrHeightDiff->valeur());
    Settings.OcrTopDiff = static_cast<uint8_t>(Word_uOcrTopDiff->valeur());
    Settings.AutoInterLine = CheckBoxAutoInterLine->isChecked();
    Settings.AutoSpaceWidth = CheckBoxAutoSpaceWidth->isChecked();
    Settings.EdgeTolerance = CheckBoxEdgeTolerance->isChecked();
    Settings.OneWayShift = CheckBoxOneWayShift->isChecked();
    Settings.GreyEdgeInText = CheckBoxGreyEdgeInText->isChecked();
}

// The numbers that an automatic choice replaces stay as they are, greyed.
void OcrSetupDialog::EnableNumberFields()
{
    // FieldsToSettings still reads a greyed field, so the user's own number is stored too and is
    // there again once Auto is cleared.
    const bool lineNumbers = !CheckBoxAutoInterLine->isChecked();
    Word_uLineMinHeight->setEnabled(lineNumbers);
    Word_uLineMaxHeight->setEnabled(lineNumbers);
    Word_uMinInterLine->setEnabled(lineNumbers);
    Integer_uMinSpaceWidth->setEnabled(!CheckBoxAutoSpaceWidth->isChecked());
}

// Escape and a close of the window arrive here, so they restore the fields just as the Cancel
// button does.
void OcrSetupDialog::reject()
{
    ButtonCancelClick();
}

// Moving the bar from 980 to 500 writes 500 to the field; its textChanged sets the bar to 500
// again, which changes nothing and raises no signal, so the exchange ends there.
void OcrSetupDialog::TrackBarSensibilityChange(int position)
{
    // Once the two agree nothing is written back, so an emptied field is not filled in while the user types.
    if (Word_uSensibility->valeur() != position)
        Word_uSensibility->SetValeur(static_cast<uint16_t>(position));
}

void OcrSetupDialog::Word_uSensibilityChange()
{
    // Runs on each keystroke: while 980 is typed the bar goes to 9, 98 and then 980, if the range
    // allows them.
    TrackBarSensibility->setValue(Word_uSensibility->valeur());
}

void OcrSetupDialog::ButtonOkClick()
{
    // Enter in a field presses OK without moving the focus, so that field's check on leaving has
    // not run yet. A failed check leaves the dialog open and the settings unchanged.
    if (!FocusedFieldChecked(this))
        return; // The user sees the corrected value before the settings take it.
    // Comes before accept, so that whoever is told of the acceptance finds the new values in
    // place.
    FieldsToSettings();
    accept();
}

void OcrSetupDialog::ButtonCancelClick()
{
    // The fields are not refilled when the dialog is shown, so what stayed in them now would stand
    // there at the next opening.
    SettingsToFields(); // What was typed is thrown away.
    // The base class's version is named outright: a plain reject() would lead back to this method
    // without end.
    QDialog::reject();
}

void OcrSetupDialog::ButtonReloadDefaultsClick()
{
    SetOcrDefaults(Settings); // In force at once: a following Cancel keeps the defaults.
    // Numbers typed but not yet confirmed are replaced as well.
    SettingsToFields();
}

} // namespace pelkin
