// The document of the "Subtitles" window: the subtitle list, the lines the window shows and "Save as" writes, and
// whether they are saved, under which name and in which format. One exists for the life of the program.
#pragma once

#include "core/Ports.h"
#include "document/LineStore.h"
#include "document/OutputOptions.h"
#include "document/SubtitleList.h"
#include "document/SubtitlesView.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace pelkin {

class SubtitleDocument {
public:
    // Starts as "New File" in the Pelkin text format, with nothing to save.
    SubtitleDocument();

    SubtitleList List;
    // The "Output Format" window's fields, IndexOffset among them.
    OutputOptions Options;
    SubtitleFormat OutputFormat = SubtitleFormat::Pelkin;
    bool TextNotSaved = false;
    // Where the save and open dialogs start: the folder that the front end sets at start, then the
    // folder of the file last saved or opened.
    std::filesystem::path SaveFolder;
    std::filesystem::path OpenFolder;

    // The window to keep up to date, or none. It is at once told the caption, the index label and the text.
    void AttachView(SubtitlesView* view);

    // Adds one subtitle, and shows it when show is set; an empty list of lines adds nothing.
    void AppendSubtitle(std::vector<std::string> lines, bool show, TimeCode start, TimeCode end);
    // Adds the block of entry i in the current format to the end of the text, which then counts as not saved.
    void ShowSubtitle(std::size_t i);
    // Takes the block of entry Count off the end of the text, as many lines as it had when it was shown, so that
    // ShowSubtitle(Count) can show it anew.
    void RemoveLastSubtitleBlock();
    // Renders the whole text anew; marks it not saved when the list is not empty.
    void RebuildText();
    // Sets the name, the caption and the name the save dialog proposes (base name + ".plk" or ".sub").
    void SetDocumentName(const std::string& name);
    // The Clear command: empties the list and the text, but for the SubViewer header. When the text is not saved
    // it asks first; false when the user said No.
    bool Clear(MessagePort& messages);
    // How many times Clear emptied the list: while it stays the same, the entries held then are still held.
    std::size_t Clears() const { return clears_; }

    const LineStore& TextLines() const { return textLines_; }
    // The full path of the file last opened or saved, or "New File".
    const std::string& DocumentName() const { return documentName_; }
    const std::string& Caption() const { return caption_; }
    const std::string& ProposedSaveName() const { return proposedSaveName_; }
    const std::string& IndexLabel() const { return indexLabel_; }

private:
    LineStore RenderBlock(std::size_t i) const;
    void AddBlockLines(std::size_t i);
    void ShowIndexLabel(std::size_t i);

    // The entry whose block was added to the text last, and its number of lines.
    struct RenderedBlock {
        std::size_t Entry = 0;
        std::size_t Lines = 0;
    };

    LineStore textLines_;
    RenderedBlock lastBlock_;
    std::size_t clears_ = 0;
    std::string documentName_;
    std::string caption_;
    std::string proposedSaveName_;
    std::string indexLabel_ = "0";
    SubtitlesView* view_ = nullptr;
};

} // namespace pelkin
