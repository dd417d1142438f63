/*
 * Builds a two-page options window whose fields edit Document.Options directly, so there is no
 * working copy to apply or throw away. The constructor creates the widgets, fills them with
 * OptionsToFields and only then connects them in BindFields; from there on each change by the user
 * goes straight into its option. showEvent fills the fields again and brings the page of the
 * format in force to the front. Convert passes the number of the front page to ConvertToThisFormat
 * and then closes, and both Convert and Cancel end in done. Tab indexes and encoding indexes
 * double as enum numbers, so the order in which they are added matters.
 */
#include "ui/OutputFormatDialog.h"

#include "document/OutputFormatCommands.h"
#include "ui/CoreText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelkin {

namespace {

constexpr char Caption[] = "Output Format";
constexpr char PelkinPageCaption[] = "Pelkin (*.plk)";
constexpr char PelkinHeading[] = "Pelkin own format ( to re-open and modify later )";
constexpr char PelkinOffsetLabel[] = "Subtitle index offset (To combine with an other file):";
// The ampersand makes the letter after it the Alt shortcut of the check box and is not shown
// itself.
constexpr char ItalicsCaption[] = "Keep &italics as <i>...</i>";
constexpr char PositionCaption[] = "Mark subtitles at the &top of the picture with {\\an8}";
constexpr char SubviewerPageCaption[] = "Subviewer (*.sub)";
constexpr char SubviewerHeading[] = "SubViewer format ( for displaying with subviewer or Varondel )";
constexpr char TitleLabel[] = "Title :";
constexpr char AuthorLabel[] = "Author :";
constexpr char SourceLabel[] = "Source :";
constexpr char ProgramLabel[] = "Program :";
constexpr char FilePathLabel[] = "File path :";
constexpr char DelayLabel[] = "Delay :";
constexpr char TwoLineMaxCaption[] = "If more than 2 lines, add next lines to the 2th";
constexpr char RoundTimeCodeCaption[] = "Round Time Code ms to nearest second (Recommended !)";
constexpr char EncodingLabel[] = "Text encoding of the saved file :";
constexpr char Windows1252Item[] = "Windows-1252 (as before)";
constexpr char Utf8Item[] = "UTF-8 (for most players)";
constexpr char ConvertCaption[] = "Convert to this format";
constexpr char CancelCaption[] = "Cancel";

// The largest value of uint16_t, so the casts in BindFields lose nothing: 65535 stays 65535, while
// 65536 would wrap to 0.
constexpr int SpinMax = 65535;

// The label has no parent yet; the layout it is added to hands it to the page. Only the weight
// changes, because the label's own font is copied, made bold and set again.
QLabel* Heading(const char* caption)
{
    auto* label = new QLabel(ToQString(caption));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The range has to be set before a value is: a new QSpinBox runs from 0 to 99 and would cut an
// offset of 500 down to 99.
QSpinBox* NewSpinEdit()
{
    auto* spin = new QSpinBox;
    spin->setRange(0, SpinMax);
    return spin;
}

// Listens to textEdited, which Qt emits for typing but not for setText, so filling the fields from
// the options does not write back. The lambda keeps a reference to the option, which must
// therefore stay in place as long as the edit and the context live.
void BindText(QLineEdit* edit, std::string& option, QObject* context)
{
    QObject::connect(edit, &QLineEdit::textEdited, context, [edit, &option] { option = FromQString(edit->text()); });
}

} // namespace

// The document is held by reference and must outlive the dialog. The pages are created without a
// parent and become the tab widget's property in addTab.
OutputFormatDialog::OutputFormatDialog(SubtitleDocument& document, QWidget* parent)
    : QDialog(parent)
    , Document(document)
{
    setWindowTitle(ToQString(Caption));
    auto* column = new QVBoxLayout(this);
    PageControlPelkin = new QTabWidget(this);
    TabSheetPelkin = CreatePelkinPage();
    TabSheetSubviewer = CreateSubviewerPage();
    // The pages stand in the order of the formats' numbers.
    PageControlPelkin->addTab(TabSheetPelkin, ToQString(PelkinPageCaption));
    PageControlPelkin->addTab(TabSheetSubviewer, ToQString(SubviewerPageCaption));
    column->addWidget(PageControlPelkin);
    auto* encodingRow = new QHBoxLayout;
    ComboBoxEncoding = new QComboBox(this);
    ComboBoxEncoding->addItem(ToQString(Windows1252Item));
    ComboBoxEncoding->addItem(ToQString(Utf8Item));
    encodingRow->addWidget(new QLabel(ToQString(EncodingLabel), this));
    encodingRow->addWidget(ComboBoxEncoding);
    encodingRow->addStretch(1);
    column->addLayout(encodingRow);
    auto* buttons = new QHBoxLayout;
    ButtonConvert = new QPushButton(ToQString(ConvertCaption), this);
    // Enter presses Convert from the fields.
    ButtonConvert->setDefault(true);
    ButtonCancel = new QPushButton(ToQString(CancelCaption), this);
    // Without autoDefault, Cancel does not become the default button when it gets the focus.
    ButtonCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(ButtonConvert);
    buttons->addWidget(ButtonCancel);
    column->addLayout(buttons);
    // Comes before BindFields because setValue, setChecked and setCurrentIndex emit change
    // signals; this way the first filling runs none of the handlers.
    OptionsToFields();
    BindFields();
    connect(ButtonConvert, &QPushButton::clicked, this, &OutputFormatDialog::ButtonConvertClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Creates the widgets that OptionsToFields and BindFields use, so it must run before both.
// Everything placed in the layouts becomes a child of the page and is deleted with it.
QWidget* OutputFormatDialog::CreatePelkinPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(Heading(PelkinHeading));
    auto* row = new QHBoxLayout;
    SpinEditPelkinOffset = NewSpinEdit();
    row->addWidget(new QLabel(ToQString(PelkinOffsetLabel)));
    row->addWidget(SpinEditPelkinOffset);
    row->addStretch(1);
    column->addLayout(row);
    CheckBoxItalics = new QCheckBox(ToQString(ItalicsCaption));
    CheckBoxPosition = new QCheckBox(ToQString(PositionCaption));
    column->addWidget(CheckBoxItalics);
    column->addWidget(CheckBoxPosition);
    column->addStretch(1);
    return page;
}

// Works like CreatePelkinPage: the members set here are null or unset until it has run. The form
// layout also ties each label to the field beside it.
QWidget* OutputFormatDialog::CreateSubviewerPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(Heading(SubviewerHeading));
    auto* form = new QFormLayout;
    EditSubviewerTitle = new QLineEdit;
    EditSubviewerAuthor = new QLineEdit;
    EditSubviewerSource = new QLineEdit;
    EditSubviewerProgram = new QLineEdit;
    EditSubviewerFilePath = new QLineEdit;
    SpinEditSubViewerDelay = NewSpinEdit();
    form->addRow(ToQString(TitleLabel), EditSubviewerTitle);
    form->addRow(ToQString(AuthorLabel), EditSubviewerAuthor);
    form->addRow(ToQString(SourceLabel), EditSubviewerSource);
    form->addRow(ToQString(ProgramLabel), EditSubviewerProgram);
    form->addRow(ToQString(FilePathLabel), EditSubviewerFilePath);
    form->addRow(ToQString(DelayLabel), SpinEditSubViewerDelay);
    column->addLayout(form);
    CheckBox2LineMax = new QCheckBox(ToQString(TwoLineMaxCaption));
    CheckBoxRoundTC = new QCheckBox(ToQString(RoundTimeCodeCaption));
    column->addWidget(CheckBox2LineMax);
    column->addWidget(CheckBoxRoundTC);
    column->addStretch(1);
    return page;
}

// Runs once while nothing is connected and again at each show, when the handlers are. A changed
// number or check box then writes back the value just read, so an offset of 7 is stored as 7
// again; each handler touches only its own option, so the fields still to be filled are not
// disturbed.
void OutputFormatDialog::OptionsToFields()
{
    const OutputOptions& options = Document.Options;
    SpinEditPelkinOffset->setValue(options.IndexOffset);
    CheckBoxItalics->setChecked(options.Italics);
    CheckBoxPosition->setChecked(options.ScreenPosition);
    EditSubviewerTitle->setText(ToQString(options.Title));
    EditSubviewerAuthor->setText(ToQString(options.Author));
    EditSubviewerSource->setText(ToQString(options.Source));
    EditSubviewerProgram->setText(ToQString(options.Program));
    EditSubviewerFilePath->setText(ToQString(options.FilePath));
    SpinEditSubViewerDelay->setValue(options.Delay);
    CheckBox2LineMax->setChecked(options.TwoLineMax);
    CheckBoxRoundTC->setChecked(options.RoundTimeCode);
    ComboBoxEncoding->setCurrentIndex(static_cast<int>(options.Encoding));
}

// Must run just once, since a second call would connect each field twice. The lambdas capture a
// reference to Document.Options itself, not to something local, so they stay valid after this
// method returns. Passing this as the context ends the connections with the dialog.
void OutputFormatDialog::BindFields()
{
    OutputOptions& options = Document.Options;
    connect(SpinEditPelkinOffset, &QSpinBox::valueChanged, this,
        [&options](int value) { options.IndexOffset = static_cast<uint16_t>(value); });
    BindText(EditSubviewerTitle, options.Title, this);
    BindText(EditSubviewerAuthor, options.Author, this);
    BindText(EditSubviewerSource, options.Source, this);
    BindText(EditSubviewerProgram, options.Program, this);
    BindText(EditSubviewerFilePath, options.FilePath, this);
    connect(SpinEditSubViewerDelay, &QSpinBox::valueChanged, this,
        [&options](int value) { options.Delay = static_cast<uint16_t>(value); });
    connect(CheckBoxItalics, &QCheckBox::toggled, this, [&options](bool on) { options.Italics = on; });
    connect(CheckBoxPosition, &QCheckBox::toggled, this, [&options](bool on) { options.ScreenPosition = on; });
    connect(CheckBox2LineMax, &QCheckBox::toggled, this, [&options](bool on) { options.TwoLineMax = on; });
    connect(CheckBoxRoundTC, &QCheckBox::toggled, this, [&options](bool on) { options.RoundTimeCode = on; });
    // Index 1 is UTF-8; any other index, including the -1 Qt reports when nothing is selected,
    // gives Windows-1252.
    connect(ComboBoxEncoding, &QComboBox::currentIndexChanged, this,
        [&options](int index) { options.Encoding = index == 1 ? TextEncoding::Utf8 : TextEncoding::Windows1252; });
}

void OutputFormatDialog::showEvent(QShowEvent* event)
{
    OptionsToFields(); // The reader may have set the index offset meanwhile.
    // A page that was only looked at before Cancel is therefore not the one in front next time.
    PageControlPelkin->setCurrentIndex(static_cast<int>(Document.OutputFormat));
    QDialog::showEvent(event);
}

// accept and reject both come through here, so the document is told once for each closing. The
// base call goes first: the window is already hidden and its result set when
// OutputFormatDialogClosed runs.
void OutputFormatDialog::done(int result)
{
    QDialog::done(result);
    OutputFormatDialogClosed(Document);
}

// Converts before accept, because accept calls done and OutputFormatDialogClosed must find the
// document already converted. The cast relies on the tab order: the first page is format 0, the
// second format 1.
void OutputFormatDialog::ButtonConvertClick()
{
    ConvertToThisFormat(Document, static_cast<SubtitleFormat>(PageControlPelkin->currentIndex()));
    accept();
}

} // namespace pelkin
