/*
 * Fills a grid with the classes of unknown glyphs and turns the texts typed there into answers for
 * the core. ShowClasses reads the classes from the main window's State and notes in RowClasses
 * which class each row stands for; ButtonApplyClick ties each text to its class through that same
 * mapping, hands the answers to AnswerUnknowns and fills the grid again. The rows exist only after
 * ShowClasses has run, and it must run again whenever the unknowns in State change, or the mapping
 * goes stale.
 */
#include "ui/UnknownCharactersWindow.h"

#include "extraction/Dispatch.h"
#include "ocr/UnknownsFolder.h"
#include "ui/CoreText.h"
#include "ui/MainWindow.h"
#include "ui/PictureImage.h"
#include "ui/UiTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace pelkin {

namespace {

// The order must match the header labels and the column count given to GridClasses in the
// constructor.
enum Column { PictureColumn, OccurrencesColumn, TextColumn };

} // namespace

UnknownCharactersWindow::UnknownCharactersWindow(MainWindow& main)
    : QDialog(&main)
    , Main(main)
{
    setWindowTitle(ToQString(UnknownCharactersCaption));
    resize(620, 520);
    auto* column = new QVBoxLayout(this);
    auto* hint = new QLabel(ToQString(UnknownsHintText), this);
    hint->setWordWrap(true);
    column->addWidget(hint);
    LabelSummary = new QLabel(this);
    column->addWidget(LabelSummary);
    GridClasses = new QTableWidget(0, 3, this);
    GridClasses->setHorizontalHeaderLabels(
        {ToQString(PictureColumnCaption), ToQString(OccurrencesColumnCaption), ToQString(TextColumnCaption)});
    GridClasses->horizontalHeader()->setStretchLastSection(true);
    GridClasses->verticalHeader()->setVisible(false);
    GridClasses->setSelectionMode(QAbstractItemView::NoSelection);
    GridClasses->setTabKeyNavigation(false); // Tab goes from one text field to the next, not to the next cell.
    column->addWidget(GridClasses, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonApply = new QPushButton(ToQString(ApplyCaption), this);
    ButtonClose = new QPushButton(ToQString(CloseCaption), this);
    // Buttons in a QDialog are auto-default unless told otherwise: Enter in a text field would
    // click one of them and apply or close in the middle of the typing.
    ButtonApply->setAutoDefault(false);
    ButtonClose->setAutoDefault(false);
    buttons->addWidget(ButtonApply);
    buttons->addWidget(ButtonClose);
    column->addLayout(buttons);
    connect(ButtonApply, &QPushButton::clicked, this, &UnknownCharactersWindow::ButtonApplyClick);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
}

void UnknownCharactersWindow::ShowClasses()
{
    const UnknownGlyphs& unknowns = Main.State->Unknowns;
    RowClasses = unknowns.ByFrequency();
    LabelSummary->setText(QString::number(RowClasses.size()) + " shapes, "
        + QString::number(unknowns.Occurrences.size()) + " occurrences");
    GridClasses->setRowCount(static_cast<int>(RowClasses.size()));
    for (int row = 0; row < GridClasses->rowCount(); ++row) {
        // Rows follow frequency, not class number: with RowClasses {4, 0}, row 0 shows class 4 and
        // row 1 class 0.
        const int c = RowClasses[static_cast<std::size_t>(row)];
        const UnknownClass& shown = unknowns.Class(c);
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(PictureImage(shown.Preview)));
        GridClasses->setCellWidget(row, PictureColumn, picture);
        auto* count = new QTableWidgetItem(QString::number(shown.Occurrences));
        count->setFlags(Qt::ItemIsEnabled);
        GridClasses->setItem(row, OccurrencesColumn, count);
        // A new, empty field takes the place of the previous one, so a text typed but not applied
        // is lost at each refill.
        GridClasses->setCellWidget(row, TextColumn, new QLineEdit);
    }
    GridClasses->resizeColumnsToContents();
    GridClasses->resizeRowsToContents();
    ButtonApply->setEnabled(!RowClasses.empty());
}

void UnknownCharactersWindow::ButtonApplyClick()
{
    if (Main.State->Run.Reading)
        return; // A new run reads: its units are not the ones shown.
    // Every answer is gathered before any is taught: one text that ClassAnswerOf rejects ends the
    // click with all the fields still as typed.
    std::vector<ClassAnswer> answers;
    for (int row = 0; row < GridClasses->rowCount(); ++row) {
        const auto* field = qobject_cast<QLineEdit*>(GridClasses->cellWidget(row, TextColumn));
        if (field == nullptr || field->text().isEmpty())
            continue;
        try {
            answers.push_back(ClassAnswerOf(RowClasses[static_cast<std::size_t>(row)], field->text().toStdString()));
        } catch (const std::invalid_argument& wrong) {
            Main.Ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, Utf8ToWindows1252(wrong.what()));
            return;
        }
    }
    // The question is put only when the kept run is no longer in the list; No leaves the fields
    // and the subtitles as they are.
    if (!KeptRunInList(*Main.State)
        && Main.Ports.Messages.Ask(MessageKind::Confirmation, MessageButtons::YesNo, ListReplacedQuestionText)
            == MessageAnswer::No)
        return;
    ProgramPorts ports = Main.CorePorts();
    AnswerUnknowns(*Main.State, ports, answers);
    ShowClasses();
}

} // namespace pelkin
