#include "document/SubtitleDocument.h"

#include "core/CodePage.h"
#include "document/DocumentTexts.h"
#include "document/PelkinFormatWriter.h"
#include "document/SubViewerWriter.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace pelkin {

namespace {

#ifdef _WIN32
constexpr std::string_view FolderSeparators = "\\:";
#else
constexpr std::string_view FolderSeparators = "/";
#endif

// The file-name part of name less its extension; a dot in a folder name is no extension.
std::string BaseName(const std::string& name)
{
    const std::size_t folderEnd = name.find_last_of(FolderSeparators);
    std::string base = folderEnd == std::string::npos ? name : name.substr(folderEnd + 1);
    if (const std::size_t dot = base.rfind('.'); dot != std::string::npos)
        base.erase(dot);
    return base;
}

} // namespace

SubtitleDocument::SubtitleDocument()
{
    SetDocumentName(NewFileName);
}

void SubtitleDocument::AttachView(SubtitlesView* view)
{
    view_ = view;
    if (view_ == nullptr)
        return;
    view_->ShowCaption(caption_);
    view_->ShowIndexLabel(indexLabel_);
    view_->TextReset();
}

void SubtitleDocument::AppendSubtitle(std::vector<std::string> lines, bool show, TimeCode start, TimeCode end)
{
    if (lines.empty())
        return;
    List.Add(Subtitle {start, end, LineStore(lines)});
    if (show)
        ShowSubtitle(List.Count());
}

LineStore SubtitleDocument::RenderBlock(std::size_t i) const
{
    return OutputFormat == SubtitleFormat::SubViewer ? LineStore(RenderSubViewerBlock(List, Options, i))
                                                     : RenderPelkinBlock(List, Options, i);
}

void SubtitleDocument::AddBlockLines(std::size_t i)
{
    const LineStore block = RenderBlock(i);
    lastBlock_ = {i, block.size()};
    textLines_.append(block);
}

void SubtitleDocument::ShowIndexLabel(std::size_t i)
{
    indexLabel_ = std::to_string(i);
    if (view_ != nullptr)
        view_->ShowIndexLabel(indexLabel_);
}

void SubtitleDocument::ShowSubtitle(std::size_t i)
{
    TextNotSaved = true;
    const std::size_t first = textLines_.size();
    AddBlockLines(i);
    if (view_ != nullptr) {
        view_->RowsAppended(first, textLines_.size() - first);
        if (view_->Visible())
            view_->SelectLastRow();
    }
    ShowIndexLabel(i);
}

void SubtitleDocument::RemoveLastSubtitleBlock()
{
    if (textLines_.empty() || List.Count() == 0)
        return;
    // The block as it was rendered: a SubViewer option changed since could make it 2 lines where 4 were written,
    // or 4 where 2 were, and take lines of the previous block with it.
    const std::size_t blockLines
        = lastBlock_.Entry == List.Count() ? lastBlock_.Lines : RenderBlock(List.Count()).size();
    const std::size_t count = std::min(blockLines, textLines_.size());
    textLines_.resize(textLines_.size() - count);
    lastBlock_ = {};
    if (view_ != nullptr)
        view_->RowsRemovedFromEnd(count);
}

void SubtitleDocument::RebuildText()
{
    // The same end state as showing every subtitle in turn, with one reset of the window's list in place of one
    // insertion, one selection and one label per subtitle.
    textLines_.clear();
    lastBlock_ = {};
    if (OutputFormat == SubtitleFormat::SubViewer)
        textLines_ = LineStore(RenderSubViewerHeader(Options));
    for (std::size_t i = 1; i <= List.Count(); ++i)
        AddBlockLines(i);
    if (view_ != nullptr)
        view_->TextReset();
    if (List.Count() == 0)
        return;
    TextNotSaved = true;
    if (view_ != nullptr && view_->Visible())
        view_->SelectLastRow();
    ShowIndexLabel(List.Count());
}

void SubtitleDocument::SetDocumentName(const std::string& name)
{
    documentName_ = name;
    // The name is the system's (UTF-8); what the window shows and proposes is text of the program.
    const std::string base = Utf8ToWindows1252(BaseName(name));
    caption_ = SubtitlesCaption(base);
    proposedSaveName_ = base + "." + (OutputFormat == SubtitleFormat::SubViewer ? SubViewerExtension : PelkinExtension);
    if (view_ != nullptr)
        view_->ShowCaption(caption_);
}

bool SubtitleDocument::Clear(MessagePort& messages)
{
    if (TextNotSaved
        && messages.Ask(MessageKind::Confirmation, MessageButtons::YesNo, ClearQuestionText) == MessageAnswer::No)
        return false;
    TextNotSaved = false;
    SetDocumentName(NewFileName);
    List.Clear();
    ++clears_;
    ShowIndexLabel(0);
    // As RebuildText renders an empty list: a SubViewer text keeps its header, so that a file saved after a
    // Clear is still whole.
    textLines_.clear();
    if (OutputFormat == SubtitleFormat::SubViewer)
        textLines_ = LineStore(RenderSubViewerHeader(Options));
    lastBlock_ = {};
    if (view_ != nullptr)
        view_->TextReset();
    return true;
}

} // namespace pelkin
