/*
 * Builds a fixed-size window over a CharMatrix held by reference and applies each edit to that
 * matrix at once, so closing has nothing to save or undo. Entries are numbered from 1 to
 * Matrix.Count, while list rows start at 0 and may be sorted, so one must not be used for the
 * other: a line's own text carries the entry's index, and SelectedIndex reads it back. A change of
 * the current row leads to ShowEditorChar. Modifying and deleting change the matrix first, then
 * rebuild the list through ReloadEditor and restore a selection.
 */
#include "ui/MatrixEditor.h"

#include "matrix/GlyphPicture.h"
#include "matrix/MatrixListLine.h"
#include "matrix/MatrixTexts.h"
#include "ui/CoreText.h"
#include "ui/DroppedFile.h"
#include "ui/PictureImage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <string>
#include <vector>

namespace pelkin {

namespace {

constexpr char CharactersLabel[] = "Characters :";
constexpr char SortByCaption[] = "Sort by :";
constexpr char AlphabeticalCaption[] = "Alphabetical Order";
constexpr char IndexOrderCaption[] = "Index Order";
constexpr char DescriptionLabel[] = "File Description :";
constexpr char TextLabel[] = "Text :";
// Stands alone until the edit box's text first changes; the count is then appended, as in "Nb Char
// : 3".
constexpr char NbCharAtStart[] = "Nb Char : ";
constexpr char ModifyCaption[] = "&Modify";
constexpr char IndexLabel[] = "Character Index :";
constexpr char TopLabel[] = "Top (Line top relative) :";
constexpr char WidthLabel[] = "Width (Pixels) :";
constexpr char HeightLabel[] = "Height (Pixels) :";
constexpr char DeleteCaption[] = "Delete This Character (Del)";
constexpr char OkCaption[] = "OK";

constexpr int FormSide = 399;
constexpr int GlyphBoxSide = 90;
constexpr int RightColumn = 160;
constexpr int RightWidth = 233;

QLabel* NewLabel(const char* caption, QWidget* parent, int x, int y, int width)
{
    auto* label = new QLabel(ToQString(caption), parent);
    label->setGeometry(x, y, width, 18);
    return label;
}

QFrame* NewPanel(QWidget* parent, int x, int y, int width, int height)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(x, y, width, height);
    return panel;
}

} // namespace

// Both references are kept, so the matrix and the message port must outlive the window. The
// controls have to exist before the connections at the end, which take their pointers.
MatrixEditor::MatrixEditor(CharMatrix& matrix, MessagePort& messages, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , Matrix(matrix)
    , Messages(messages)
{
    setAcceptDrops(true);
    setWindowTitle(ToQString(EditorCaptionAtStart));
    setFixedSize(FormSide, FormSide);
    CreateListColumn();
    NewLabel(DescriptionLabel, this, RightColumn, 4, RightWidth);
    MemoDescription = new QPlainTextEdit(this);
    MemoDescription->setGeometry(RightColumn, 22, RightWidth, 41);
    MemoDescription->installEventFilter(this);
    QFrame* glyphBox = NewPanel(this, RightColumn, 70, GlyphBoxSide + 4, GlyphBoxSide + 4);
    glyphBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ImageChar = new QLabel(glyphBox);
    ImageChar->setGeometry(2, 2, GlyphBoxSide, GlyphBoxSide);
    ImageChar->setAlignment(Qt::AlignCenter); // A glyph smaller than 45 x 45 stands in the middle.
    CreateTextPanel();
    CreateDetailsPanel();
    ButtonDelete = new QPushButton(ToQString(DeleteCaption), this);
    ButtonDelete->setGeometry(RightColumn, 274, RightWidth, 28);
    ButtonOk = new QPushButton(ToQString(OkCaption), this);
    ButtonOk->setGeometry(RightColumn + RightWidth - 80, FormSide - 36, 80, 28);

    connect(ListBoxMatrix, &QListWidget::currentRowChanged, this, &MatrixEditor::ShowEditorChar);
    // Counts the converted string, the form ButtonModifyClick hands to the matrix, and not the
    // box's own QString.
    connect(EditText, &QLineEdit::textChanged, this, [this] {
        LabelNbChar->setText(ToQString(NbCharAtStart + std::to_string(FromQString(EditText->text()).size())));
    });
    connect(ButtonModify, &QPushButton::clicked, this, &MatrixEditor::ButtonModifyClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &MatrixEditor::ButtonDeleteClick);
    connect(MemoDescription, &QPlainTextEdit::textChanged, this, &MatrixEditor::MemoDescriptionChange);
    connect(RadioButtonAlphabetical, &QRadioButton::clicked, this, [this] { SortClick(true); });
    connect(RadioButtonIndex, &QRadioButton::clicked, this, [this] { SortClick(false); });
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::close);
}

void MatrixEditor::CreateListColumn()
{
    NewLabel(CharactersLabel, this, 8, 2, 145);
    ListBoxMatrix = new QListWidget(this);
    ListBoxMatrix->setGeometry(8, 20, 145, 313);
    ListBoxMatrix->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBoxMatrix->setSortingEnabled(true);
    ListBoxMatrix->installEventFilter(this);
    auto* sortBy = new QGroupBox(ToQString(SortByCaption), this);
    sortBy->setGeometry(8, 335, 145, 61);
    RadioButtonAlphabetical = new QRadioButton(ToQString(AlphabeticalCaption), sortBy);
    RadioButtonAlphabetical->setGeometry(8, 20, 135, 18);
    // Must agree with the sorting switched on above: setChecked raises no clicked signal, so
    // SortClick does not run to bring the two in line.
    RadioButtonAlphabetical->setChecked(true);
    RadioButtonIndex = new QRadioButton(ToQString(IndexOrderCaption), sortBy);
    RadioButtonIndex->setGeometry(8, 39, 135, 18);
}

void MatrixEditor::CreateTextPanel()
{
    const int left = RightColumn + GlyphBoxSide + 8;
    QFrame* panel = NewPanel(this, left, 70, RightColumn + RightWidth - left, GlyphBoxSide + 4);
    NewLabel(TextLabel, panel, 6, 4, 40);
    LabelNbChar = NewLabel(NbCharAtStart, panel, 46, 4, 80);
    EditText = new QLineEdit(panel);
    EditText->setGeometry(6, 26, panel->width() - 12, 24);
    EditText->setMaxLength(static_cast<int>(MaxCharTextLength));
    EditText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ButtonModify = new QPushButton(ToQString(ModifyCaption), panel);
    ButtonModify->setGeometry(6, 58, panel->width() - 12, 28);
}

void MatrixEditor::CreateDetailsPanel()
{
    QFrame* panel = NewPanel(this, RightColumn, 170, RightWidth, 96);
    int top = 4;
    // Each pair joins a caption to the address of the member that receives its value label. The
    // rows start at 4, 26, 48 and 70 within the panel's 96.
    for (auto [caption, value] : {std::pair {IndexLabel, &LabelIndex}, std::pair {TopLabel, &LabelTop},
             std::pair {WidthLabel, &LabelWidth}, std::pair {HeightLabel, &LabelHeight}}) {
        NewLabel(caption, panel, 6, top, 160);
        *value = NewLabel("", panel, 170, top, RightWidth - 176);
        top += 22;
    }
}

// Rebuilds everything shown from the matrix, adding the lines in index order; with sorting on the
// list reorders them itself. It ends on the first line, so a caller that wants another one
// selected must do so afterwards.
void MatrixEditor::ReloadEditor()
{
    {
        const QSignalBlocker quiet(ListBoxMatrix); // The details are shown once, for the first line.
        ListBoxMatrix->clear();
        for (int index = 1; index <= Matrix.Count; ++index)
            AddLine(index);
    }
    // The clear above left no current row, so this raises the signal that ShowEditorChar answers.
    // With an empty matrix nothing is selected and the details stay as they were.
    ListBoxMatrix->setCurrentRow(0);
    {
        const QSignalBlocker quiet(MemoDescription); // Showing the description does not change it.
        MemoDescription->setPlainText(ToQString(Matrix.Description));
    }
    setWindowTitle(QString::fromStdString(EditorCaption(Matrix.FileName.filename().string())));
}

void MatrixEditor::EditorCharAdded(int index)
{
    AddLine(index);
    SelectEntry(index);
    ShowEditorChar();
}

void MatrixEditor::ShowEditorChar()
{
    const int index = SelectedIndex();
    if (index == 0)
        return;
    const MatrixChar& entry = Matrix.CharAt(index);
    ImageChar->setPixmap(QPixmap::fromImage(PictureImage(GlyphPicture(entry))));
    LabelIndex->setNum(index);
    LabelTop->setNum(entry.Top);
    LabelWidth->setNum(entry.Width);
    LabelHeight->setNum(entry.Height);
    // Replaces whatever stands in the box, so a text typed but not yet stored with Modify is lost
    // when another line is chosen.
    EditText->setText(ToQString(entry.Text));
}

bool MatrixEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == MemoDescription) {
        // The key is not consumed: it goes on to the box, and if it alters the text,
        // MemoDescriptionChange passes the result to the matrix.
        Matrix.Modified = true;
    } else if (watched == ListBoxMatrix) {
        if (key->key() == Qt::Key_Delete) {
            ButtonDeleteClick();
            return true;
        }
        const std::string typed = FromQString(key->text());
        // The character typed counts, with Shift or AltGr as it needs; Ctrl, Alt and Meta make a shortcut.
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // The cast matters where char is signed: a byte such as 0xE9 would compare as -23 and be
        // taken for a control character. Real ones, such as Escape, go on to the normal handling.
        if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= ' ' && !shortcut) {
            ListBoxMatrixKeyPress(typed[0]);
            return true; // Instead of the list's own search, which ignores case.
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Qt sends the drop event only for a drag accepted here, so other kinds of file, and any file
// while OpenDropped is unset, are refused from the start.
void MatrixEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (OpenDropped && DroppedFileWithExtension(event->mimeData(), ".sum"))
        event->acceptProposedAction();
}

void MatrixEditor::dropEvent(QDropEvent* event)
{
    const std::optional<std::filesystem::path> file = DroppedFileWithExtension(event->mimeData(), ".sum");
    if (!OpenDropped || !file)
        return;
    event->acceptProposedAction();
    // Once the drop has ended: the open may ask first whether to save the matrix.
    QTimer::singleShot(0, this, [this, path = *file] { OpenDropped(path); });
}

void MatrixEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ListBoxMatrix->setFocus();
    ShowEditorChar();
}

int MatrixEditor::SelectedIndex() const
{
    const QListWidgetItem* item = ListBoxMatrix->currentItem();
    if (item == nullptr || !item->isSelected())
        return 0;
    const int index = IndexOfListLine(FromQString(item->text()));
    // A line that no longer matches the matrix gives 0 and not an index out of range: with Count
    // at 11, a leftover line for entry 12 is refused.
    return index >= 1 && index <= Matrix.Count ? index : 0;
}

// Looks the line up by the text it should have now, so the list must already show the entry's
// present state. With no match the selection stays.
void MatrixEditor::SelectEntry(int index)
{
    const QList<QListWidgetItem*> found
        = ListBoxMatrix->findItems(ToQString(MatrixListLine(Matrix, index)), Qt::MatchExactly);
    if (!found.isEmpty())
        ListBoxMatrix->setCurrentItem(found.front());
}

void MatrixEditor::AddLine(int index)
{
    ListBoxMatrix->addItem(ToQString(MatrixListLine(Matrix, index)));
}

void MatrixEditor::ButtonModifyClick()
{
    const int index = SelectedIndex();
    if (index == 0)
        return;
    // Stored before the reload, which shows the first line and so overwrites the edit box. The
    // modified line may also sort to another row, hence the search by index afterwards.
    Matrix.SetCharText(index, FromQString(EditText->text()));
    ReloadEditor();
    SelectEntry(index);
}

void MatrixEditor::ButtonDeleteClick()
{
    const int index = SelectedIndex();
    if (index == 0)
        return;
    if (Messages.Ask(MessageKind::Confirmation, MessageButtons::YesNo, DeleteCharQuestion(Matrix.CharAt(index).Text))
        != MessageAnswer::Yes)
        return;
    // Taken before the reload moves the current row to 0. After deleting row 3 of 10 the line now
    // at row 3 is selected; after deleting row 9 the count is 9, 9 < 9 fails, and none is.
    const int row = ListBoxMatrix->currentRow();
    Matrix.DeleteChar(index);
    ReloadEditor();
    ListBoxMatrix->setCurrentRow(row < ListBoxMatrix->count() ? row : -1); // A shorter list has no line there.
    ShowEditorChar();
}

// The lines are passed in the order shown, so the row found is valid whether the list is sorted or
// not. No match leaves the selection as it is.
void MatrixEditor::ListBoxMatrixKeyPress(char typed)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(ListBoxMatrix->count()));
    for (int row = 0; row < ListBoxMatrix->count(); ++row)
        lines.push_back(FromQString(ListBoxMatrix->item(row)->text()));
    if (const std::optional<int> row = FindTypedChar(Matrix, lines, typed))
        ListBoxMatrix->setCurrentRow(*row);
    ShowEditorChar();
}

void MatrixEditor::MemoDescriptionChange()
{
    const std::string text = FromQString(MemoDescription->toPlainText());
    if (text.size() > MaxDescriptionLength) { // The box holds no more than the description does.
        MemoDescription->setPlainText(ToQString(text.substr(0, MaxDescriptionLength)));
        // setPlainText puts the cursor at the start, where the next typed character would go.
        MemoDescription->moveCursor(QTextCursor::End);
        return; // Setting the text has called this again.
    }
    Matrix.SetDescription(text);
}

void MatrixEditor::SortClick(bool alphabetical)
{
    // Switching sorting off leaves the lines where they are, so index order needs the reload; the
    // switch must come first, or the added lines would be sorted again.
    ListBoxMatrix->setSortingEnabled(alphabetical); // The present lines are sorted at once.
    if (!alphabetical)
        ReloadEditor();
    ListBoxMatrix->setCurrentRow(0);
    ShowEditorChar();
}

} // namespace pelkin
