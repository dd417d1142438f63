/*
 * Builds the start dialog's widgets and carries the user's choices into Main.State, which must
 * exist before the dialog is made. The language stream, the time line, the Last TimeCode and the
 * folder are passed on as soon as they change; the action, the ticked files and the check boxes
 * are read when Start is clicked. ListFolder fills the file list and PathList together, then
 * ShowLanguages looks up what is known about those files and adapts the language names and the
 * colour box. ButtonStartClick hands it all to StartFromDialog and closes the dialog if a run has
 * started.
 */
#include "ui/StartDialog.h"

#include "core/StartDialogLists.h"
#include "extraction/PelkinState.h"
#include "extraction/StartDialogChoices.h"
#include "extraction/StreamClock.h"
#include "matrix/MatrixTexts.h"
#include "ui/CoreText.h"
#include "ui/MainWindow.h"
#include "ui/SubtitlesWindow.h"
#include "ui/UiTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace pelkin {

namespace {

constexpr int StartWidth = 570;
constexpr int StartHeight = 344;

QLabel* NewLabel(const char* caption, QWidget* parent)
{
    return new QLabel(ToQString(caption), parent);
}

} // namespace

// The four Create functions set the member widgets that the rest of the constructor uses, so they
// come before the connection to LastTimeCode and before ButtonResetTCClick, which writes into that
// field. The window flags ask for a title bar without the usual close button; Cancel is the button
// for leaving.
StartDialog::StartDialog(MainWindow& main)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Main(main)
{
    setWindowTitle(ToQString(StartDialogCaption));
    setFixedSize(StartWidth, StartHeight);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);

    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(NewLabel(LanguageStreamCaption, this));
    ComboBoxLanguage = new QComboBox(this);
    ComboBoxLanguage->setSizeAdjustPolicy(QComboBox::AdjustToContents); // Language names are longer.
    // LanguageItemText counts from 1 and the combo box from 0, so text n stands at index n - 1.
    // The lines are made once here; ShowLanguages later changes their texts in place.
    for (int n = 1; n <= LanguageItemCount; ++n)
        ComboBoxLanguage->addItem(ToQString(LanguageItemText(n)));
    ComboBoxLanguage->setCurrentIndex(0);
    languageRow->addWidget(ComboBoxLanguage);
    languageRow->addStretch(1);
    grid->addLayout(languageRow, 0, 0, 1, 2);
    // The file list spans rows 1 and 2 beside the matrix and action boxes. Spare height goes to
    // row 2 and spare width to column 1.
    grid->addWidget(CreateFilesBox(), 1, 0, 2, 1);
    grid->addWidget(CreateMatrixBox(), 1, 1);
    grid->addWidget(CreateActionBox(), 2, 1);
    grid->addWidget(CreateTimeCodeBox(), 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    connect(ComboBoxLanguage, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (const std::optional<uint8_t> id = SubStreamIdOfLanguageLine(index))
            Main.State->Run.SubStreamId = *id;
    });
    connect(LastTimeCode, &TimeCodeEdit::Changed, this,
        [this] { ShowLastTimeCode(Main.State->Run, LastTimeCode->Value()); });
    ButtonResetTCClick();
    VobFolder = Main.State->ExportFolder;
}

void StartDialog::ShowMatrixFile(const std::string& text)
{
    EditCharMatrixFile->setText(ToQString(text));
}

// Serves the Reset button and the constructor. The field is filled from the state after
// ResetTimeBase has run, so it shows the value the reset left there.
void StartDialog::ButtonResetTCClick()
{
    ResetTimeBase(Main.State->Run.Clock, Main.State->Run.LastTimeCode, Main);
    LastTimeCode->SetValue(Main.State->Run.LastTimeCode);
}

// The time reached on the line chosen becomes the proposed Last TimeCode.
void StartDialog::ComboBoxClockChange(int index)
{
    // Index 0 is the film line because CreateActionBox adds that caption first; showEvent maps the
    // choice back the same way, so the three places must agree. The choice is stored before
    // TimeReached reads the clock, otherwise the time of the line just left would be proposed.
    Main.State->Run.Clock.Choice = index == 0 ? TimeLine::Film : TimeLine::Stream;
    LastTimeCode->SetValue(TimeReached(Main.State->Run.Clock));
}

QWidget* StartDialog::CreateFilesBox()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(NewLabel(VobFilesCaption, box));
    CheckListBoxVob = new QListWidget(box);
    // The fixed-pitch font is set before the width is measured, since the measurement takes a row
    // of zeros to stand for text of the same length.
    CheckListBoxVob->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Room for a 14-character name, a size of seven digits and the check box.
    CheckListBoxVob->setFixedWidth(
        CheckListBoxVob->fontMetrics().horizontalAdvance(QString(22, QLatin1Char('0'))) + 40);
    column->addWidget(CheckListBoxVob, 1);
    auto* buttonOpenDir = new QPushButton(ToQString(OpenDirCaption), box);
    column->addWidget(buttonOpenDir, 0, Qt::AlignLeft);
    connect(buttonOpenDir, &QPushButton::clicked, this, &StartDialog::ButtonOpenDirClick);
    return box;
}

QWidget* StartDialog::CreateMatrixBox()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(NewLabel(MatrixFileCaption, box));
    auto* row = new QHBoxLayout;
    // Read-only, because the text reports which matrix is loaded: it changes through
    // ShowMatrixFile, not by typing.
    EditCharMatrixFile = new QLineEdit(ToQString(NewMatrixFileText), box);
    EditCharMatrixFile->setReadOnly(true);
    auto* buttonOpenCharMatrixFile = new QPushButton(ToQString(OpenMatrixButtonCaption), box);
    auto* buttonNewMatrix = new QPushButton(ToQString(NewMatrixButtonCaption), box);
    for (QPushButton* small : {buttonOpenCharMatrixFile, buttonNewMatrix}) {
        // Push buttons in a QDialog are auto-default, so one with the focus would take the Enter
        // key from Start. Switching this off keeps Enter for starting the run.
        small->setAutoDefault(false);
        small->setFixedWidth(small->fontMetrics().horizontalAdvance(small->text()) + 18);
    }
    row->addWidget(EditCharMatrixFile, 1);
    row->addWidget(buttonOpenCharMatrixFile);
    row->addWidget(buttonNewMatrix);
    column->addLayout(row);
    connect(buttonOpenCharMatrixFile, &QPushButton::clicked, this,
        [this] { OpenMatrix(Main.State->Matrix, Main.State->MatrixFolder, Main.MatrixCommandPorts()); });
    connect(buttonNewMatrix, &QPushButton::clicked, this,
        [this] { NewMatrix(Main.State->Matrix, Main.State->MatrixFolder, Main.MatrixCommandPorts()); });
    return box;
}

QWidget* StartDialog::CreateActionBox()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(NewLabel(ActionCaption, box));
    auto* frame = new QGroupBox(box);
    auto* radios = new QVBoxLayout(frame);
    radios->setContentsMargins(8, 4, 8, 4);
    radios->setSpacing(2);
    RadioGroupAction = new QButtonGroup(this);
    int id = 0;
    // The ids 0 to 3 follow the order of the captions, and ActionOfLine turns the checked id into
    // the action. A caption moved or inserted here needs the same change there.
    for (const char* caption : {ActionOcrCaption, ActionBmpCaption, ActionSupCaption, ActionShowCaption}) {
        auto* radio = new QRadioButton(ToQString(caption), frame);
        RadioGroupAction->addButton(radio, id++);
        radios->addWidget(radio);
    }
    // Checked before idToggled is connected, so the handler below does not run for this first
    // selection and the two boxes it governs keep Qt's enabled state.
    RadioGroupAction->button(0)->setChecked(true);
    CheckBoxUnattended = new QCheckBox(ToQString(UnattendedCaption), frame);
    radios->addWidget(CheckBoxUnattended);
    CheckBoxForcedOnly = new QCheckBox(ToQString(ForcedOnlyCaption), frame);
    radios->addWidget(CheckBoxForcedOnly);
    CheckBoxDiscColours = new QCheckBox(ToQString(DiscColoursCaption), frame);
    // Stays disabled until ShowLanguages finds a palette for the listed files; the tooltip tells
    // why.
    CheckBoxDiscColours->setEnabled(false);
    CheckBoxDiscColours->setToolTip(ToQString(NoDiscPaletteText));
    radios->addWidget(CheckBoxDiscColours);
    // The signal comes for the radio button going off as well as for the one going on. The handler
    // ignores its arguments and reads checkedId, so the last call settles the boxes.
    connect(RadioGroupAction, &QButtonGroup::idToggled, this, [this] {
        const bool recognising = ActionOfLine(RadioGroupAction->checkedId()) == RunAction::Recognise;
        // A disabled box keeps its tick, which is back in force when the user returns to
        // recognising. ButtonStartClick therefore tests isEnabled as well as isChecked.
        CheckBoxUnattended->setEnabled(recognising);
        CheckBoxForcedOnly->setEnabled(recognising);
    });
    column->addWidget(frame);
    auto* buttonClearText = new QPushButton(ToQString(ClearTextFileCaption), box);
    buttonClearText->setAutoDefault(false);
    connect(buttonClearText, &QPushButton::clicked, this, &StartDialog::ButtonClearTextClick);
    ComboBoxClock = new QComboBox(box);
    ComboBoxClock->addItem(ToQString(FilmTimeCaption));
    ComboBoxClock->addItem(ToQString(StreamTimeCaption));
    // Connected after both items are in: adding the first item to an empty combo box moves its
    // index from -1 to 0 and emits the signal, and the handler would then use LastTimeCode, which
    // CreateTimeCodeBox has not made yet.
    connect(ComboBoxClock, &QComboBox::currentIndexChanged, this, &StartDialog::ComboBoxClockChange);
    auto* row = new QHBoxLayout;
    row->addWidget(buttonClearText);
    row->addStretch(1);
    row->addWidget(ComboBoxClock);
    column->addLayout(row);
    column->addStretch(1);
    return box;
}

QWidget* StartDialog::CreateTimeCodeBox()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 0);
    QLabel* labelFirstVob = NewLabel(FirstVobCaption, box);
    QFont bold = labelFirstVob->font();
    bold.setBold(true);
    labelFirstVob->setFont(bold);
    column->addWidget(labelFirstVob);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->addWidget(NewLabel(LastTimeCodeCaption, box));
    LastTimeCode = new TimeCodeEdit(box);
    row->addWidget(LastTimeCode);
    row->addSpacing(6);
    auto* buttonResetTC = new QPushButton(ToQString(ResetCaption), box);
    buttonResetTC->setAutoDefault(false);
    row->addWidget(buttonResetTC);
    connect(buttonResetTC, &QPushButton::clicked, this, &StartDialog::ButtonResetTCClick);
    row->addStretch(1);
    ButtonStart = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), ToQString(StartCaption), box);
    // The default button, so Enter starts the run.
    ButtonStart->setDefault(true);
    ButtonCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), ToQString(CancelCaption), box);
    ButtonCancel->setAutoDefault(false);
    row->addWidget(ButtonStart);
    row->addWidget(ButtonCancel);
    column->addLayout(row);
    connect(ButtonStart, &QPushButton::clicked, this, &StartDialog::ButtonStartClick);
    // Cancel closes the dialog without undoing anything: the stream, time line and folder chosen
    // so far are already in the state and stay there.
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    return box;
}

void StartDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ComboBoxClock->setCurrentIndex(Main.State->Run.Clock.Choice == TimeLine::Film ? 0 : 1);
    // Set here as well as in ComboBoxClockChange, because the combo box emits nothing when its
    // index is already the right one, while the time reached may have moved on since the dialog
    // was last shown.
    LastTimeCode->SetValue(TimeReached(Main.State->Run.Clock));
    // Centres the dialog on its screen. At 1920 x 1080 with its origin at 0,0 the centre is (959,
    // 539); less the dialog's own (284, 171), that puts the corner at (675, 368).
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

// The file picked merely names the folder: its parent is listed with nothing ticked, the picked
// file included. Cancelling leaves the list as it is.
void StartDialog::ButtonOpenDirClick()
{
    const std::optional<std::filesystem::path> chosen = Main.Ports.Dialogs.OpenFile(
        {.Title = {}, .Filter = VobFilter, .DefaultExtension = {}, .ProposedName = {}, .StartFolder = VobFolder});
    if (chosen)
        ListFolder(chosen->parent_path(), {});
}

void StartDialog::ShowDropped(const VobDrop& drop)
{
    ListFolder(drop.Folder, drop.Checked);
}

void StartDialog::ListFolder(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& checked)
{
    // The list and PathList are emptied together, since row i of one must always belong to entry i
    // of the other.
    CheckListBoxVob->clear();
    PathList.clear();
    VobFolder = folder;
    // Kept in the state too, from where the constructor takes the first value of VobFolder.
    Main.State->ExportFolder = VobFolder;
    for (VobFile& file : ListVobFiles(VobFolder)) {
        auto* line = new QListWidgetItem(ToQString(file.Line), CheckListBoxVob);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        // Paths are compared as they are spelled, without asking the file system, so a dropped
        // file is ticked when its path is written just as ListVobFiles writes it.
        const bool check = std::find(checked.begin(), checked.end(), file.Path) != checked.end();
        line->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        // Moves the path out of the entry, so it must stay after the comparison above.
        PathList.push_back(std::move(file.Path));
    }
    // Needs the complete PathList, hence after the loop.
    ShowLanguages();
}

void StartDialog::ShowLanguages()
{
    const TitleInfoLookup title = TitleInfoOfFiles(PathList);
    // Without title information LanguageItems gets a null pointer. Its texts replace the present
    // ones line by line, so the selected line and SubStreamId are not disturbed.
    const std::vector<std::string> items = LanguageItems(title.Info ? &*title.Info : nullptr);
    for (std::size_t i = 0; i < items.size(); ++i)
        ComboBoxLanguage->setItemText(static_cast<int>(i), ToQString(items[i]));
    ComboBoxLanguage->setToolTip(QString::fromStdString(title.Notice));
    const bool palette = title.Info && title.Info->Palette;
    CheckBoxDiscColours->setEnabled(palette);
    CheckBoxDiscColours->setToolTip(ToQString(palette ? DiscColoursText : NoDiscPaletteText));
}

void StartDialog::ButtonClearTextClick()
{
    Main.State->Document.Clear(Main.Ports.Messages);
}

void StartDialog::ButtonStartClick()
{
    std::vector<std::filesystem::path> checked;
    // Row i of the list is entry i of PathList, so ticks in rows 0 and 2 pass on PathList[0] and
    // PathList[2], in list order.
    for (int i = 0; i < CheckListBoxVob->count(); ++i)
        if (CheckListBoxVob->item(i)->checkState() == Qt::Checked)
            checked.push_back(PathList[static_cast<std::size_t>(i)]);
    // Written before StartFromDialog, which gets this choice through the state and not as an
    // argument. With the box ticked and the action then switched away from recognising, the box is
    // disabled and the result is false.
    Main.State->ForcedOnly = CheckBoxForcedOnly->isEnabled() && CheckBoxForcedOnly->isChecked();
    const StartOutcome outcome = StartFromDialog(*Main.State, {Main, Main.Ports.Messages, Main.Ports.Dialogs},
        ActionOfLine(RadioGroupAction->checkedId()), std::move(checked),
        CheckBoxDiscColours->isEnabled() && CheckBoxDiscColours->isChecked());
    // No run has started: the dialog stays as the user left it and Start can be clicked again.
    if (outcome == StartOutcome::StaysOpen)
        return;
    // Only once the run has started: while a question above waits, the last run, ended, counts as this one.
    Main.SetUnattended(CheckBoxUnattended->isEnabled() && CheckBoxUnattended->isChecked());
    Main.RunStarted();
    if (outcome == StartOutcome::StartedWithSubtitles)
        Main.Subtitles->show();
    accept();
}

} // namespace pelkin
