#include "ui/StartDialog.h"

#include "core/StartDialogLists.h"
#include "extraction/PelkinState.h"
#include "extraction/ProgressionController.h"
#include "extraction/StreamClock.h"
#include "matrix/MatrixTexts.h"
#include "ui/CoreText.h"
#include "ui/MainWindow.h"
#include "ui/SubtitlesWindow.h"
#include "ui/UiTexts.h"

#include <QButtonGroup>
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

namespace pelkin {

namespace {

constexpr int StartWidth = 570;
constexpr int StartHeight = 344;

QLabel* NewLabel(const char* caption, QWidget* parent)
{
    return new QLabel(ToQString(caption), parent);
}

TWord_u* NewTimeField(uint16_t max, QWidget* parent)
{
    auto* field = new TWord_u(parent);
    field->SetValMax(max);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(field->maxLength(), QLatin1Char('0'))) + 16);
    return field;
}

} // namespace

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
    for (int n = 1; n <= LanguageItemCount; ++n)
        ComboBoxLanguage->addItem(ToQString(LanguageItemText(n)));
    ComboBoxLanguage->setCurrentIndex(0);
    languageRow->addWidget(ComboBoxLanguage);
    languageRow->addStretch(1);
    grid->addLayout(languageRow, 0, 0, 1, 2);
    grid->addWidget(CreateFilesBox(), 1, 0, 2, 1);
    grid->addWidget(CreateMatrixBox(), 1, 1);
    grid->addWidget(CreateActionBox(), 2, 1);
    grid->addWidget(CreateTimeCodeBox(), 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    connect(ComboBoxLanguage, &QComboBox::currentIndexChanged, this,
        [this](int index) { Main.State->Run.SubStreamId = static_cast<uint8_t>(0x20 + index); });
    for (TWord_u* field : {Word_uHour, Word_uMin, Word_uSec, Word_uMSec})
        connect(field, &QLineEdit::textChanged, this, &StartDialog::LastTimeCodeChange);
    ButtonResetTCClick();
    VobFolder = Main.State->ExportFolder;
}

void StartDialog::ShowMatrixFile(const std::string& text)
{
    EditCharMatrixFile->setText(ToQString(text));
}

void StartDialog::ShowLastTimeCode(TimeCode time)
{
    Word_uHour->SetValeur(time.Hours);
    Word_uMin->SetValeur(time.Minutes);
    Word_uSec->SetValeur(time.Seconds);
    Word_uMSec->SetValeur(time.Milliseconds);
}

// The fields are the Last TimeCode; a change of what they show re-anchors the time line at the next pack.
void StartDialog::LastTimeCodeChange()
{
    Main.State->Run.LastTimeCode = {static_cast<uint8_t>(Word_uHour->valeur()),
        static_cast<uint8_t>(Word_uMin->valeur()), static_cast<uint8_t>(Word_uSec->valeur()), Word_uMSec->valeur()};
    Main.State->Run.Clock.Reanchor = true;
}

void StartDialog::ButtonResetTCClick()
{
    ResetTimeBase(Main.State->Run.Clock, Main.State->Run.LastTimeCode, Main);
    ShowLastTimeCode(Main.State->Run.LastTimeCode);
}

QWidget* StartDialog::CreateFilesBox()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(NewLabel(VobFilesCaption, box));
    CheckListBoxVob = new QListWidget(box);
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
    EditCharMatrixFile = new QLineEdit(ToQString(NewMatrixFileText), box);
    EditCharMatrixFile->setReadOnly(true);
    auto* buttonOpenCharMatrixFile = new QPushButton(ToQString(OpenMatrixButtonCaption), box);
    auto* buttonNewMatrix = new QPushButton(ToQString(NewMatrixButtonCaption), box);
    for (QPushButton* small : {buttonOpenCharMatrixFile, buttonNewMatrix}) {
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
    for (const char* caption : {ActionOcrCaption, ActionBmpCaption, ActionSupCaption, ActionShowCaption}) {
        auto* radio = new QRadioButton(ToQString(caption), frame);
        RadioGroupAction->addButton(radio, id++);
        radios->addWidget(radio);
    }
    RadioGroupAction->button(0)->setChecked(true);
    column->addWidget(frame);
    auto* buttonClearText = new QPushButton(ToQString(ClearTextFileCaption), box);
    buttonClearText->setAutoDefault(false);
    column->addWidget(buttonClearText, 0, Qt::AlignLeft);
    connect(buttonClearText, &QPushButton::clicked, this, &StartDialog::ButtonClearTextClick);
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
    Word_uHour = NewTimeField(24, box);
    Word_uMin = NewTimeField(59, box);
    Word_uSec = NewTimeField(59, box);
    Word_uMSec = NewTimeField(999, box);
    row->addWidget(Word_uHour);
    row->addWidget(NewLabel(": ", box));
    row->addWidget(Word_uMin);
    row->addWidget(NewLabel(": ", box));
    row->addWidget(Word_uSec);
    row->addWidget(NewLabel(", ", box));
    row->addWidget(Word_uMSec);
    row->addSpacing(6);
    auto* buttonResetTC = new QPushButton(ToQString(ResetCaption), box);
    buttonResetTC->setAutoDefault(false);
    row->addWidget(buttonResetTC);
    connect(buttonResetTC, &QPushButton::clicked, this, &StartDialog::ButtonResetTCClick);
    row->addStretch(1);
    ButtonStart = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), ToQString(StartCaption), box);
    ButtonStart->setDefault(true);
    ButtonCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), ToQString(CancelCaption), box);
    ButtonCancel->setAutoDefault(false);
    row->addWidget(ButtonStart);
    row->addWidget(ButtonCancel);
    column->addLayout(row);
    connect(ButtonStart, &QPushButton::clicked, this, &StartDialog::ButtonStartClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    return box;
}

void StartDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowLastTimeCode(TimeReached(Main.State->Run.Clock));
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

void StartDialog::ButtonOpenDirClick()
{
    const std::optional<std::filesystem::path> chosen = Main.Ports.Dialogs.OpenFile(
        {.Title = {}, .Filter = VobFilter, .DefaultExtension = {}, .ProposedName = {}, .StartFolder = VobFolder});
    if (!chosen)
        return;
    CheckListBoxVob->clear();
    PathList.clear();
    VobFolder = chosen->parent_path();
    Main.State->ExportFolder = VobFolder;
    for (VobFile& file : ListVobFiles(VobFolder)) {
        auto* line = new QListWidgetItem(ToQString(file.Line), CheckListBoxVob);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
        PathList.push_back(std::move(file.Path));
    }
}

void StartDialog::ButtonClearTextClick()
{
    Main.State->Document.Clear(Main.Ports.Messages);
}

void StartDialog::ButtonStartClick()
{
    std::vector<std::filesystem::path> checked;
    for (int i = 0; i < CheckListBoxVob->count(); ++i)
        if (CheckListBoxVob->item(i)->checkState() == Qt::Checked)
            checked.push_back(PathList[static_cast<std::size_t>(i)]);
    if (checked.empty()) {
        Main.Ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, NoVobSelectedText);
        return;
    }
    const auto action = static_cast<RunAction>(RadioGroupAction->checkedId() + 1);
    Main.State->Run.Action = action; // At once, also when a question below keeps the run from starting.
    switch (action) {
    case RunAction::Recognise:
        if (Main.State->Document.List.Count() > 0
            && Main.Ports.Messages.Ask(MessageKind::Information, MessageButtons::OkCancel, AddSubtitlesQuestionText)
                == MessageAnswer::Cancel)
            return;
        Main.Subtitles->show();
        break;
    case RunAction::SaveBmp:
    case RunAction::SaveSup:
        if (!AskExportPrefix(
                *Main.State, Main.Ports.Dialogs, action == RunAction::SaveBmp ? SaveBmpsTitle : SaveSupsTitle))
            return;
        Main.Subtitles->show();
        break;
    case RunAction::OnlyShow:
        Main.State->Run.NoStop = false;
        break;
    case RunAction::None:
        break;
    }
    StartRun(*Main.State, Main, std::move(checked));
    accept();
}

} // namespace pelkin
