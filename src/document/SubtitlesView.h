// What the "Subtitles" window shows of the document. The window holds no logic: the document decides every
// change and tells the window through this port.
#pragma once

#include <cstddef>
#include <string>

namespace pelkin {

// The notifications come after the document's TextLines have changed. A list model over TextLines therefore keeps
// its own row count and brings it up to date in each notification, so that 15,000 subtitles cost one row insertion
// per block and one reset per rebuild, never a pass over all rows.
class SubtitlesView {
public:
    virtual ~SubtitlesView() = default;
    virtual void ShowCaption(const std::string& caption) = 0;
    virtual void ShowIndexLabel(const std::string& text) = 0;
    // Selecting the last row also scrolls it into view; the document asks only while the window is visible.
    virtual bool Visible() const = 0;
    virtual void SelectLastRow() = 0;
    // Rows first .. first + count - 1 (from 0) were added at the end of TextLines.
    virtual void RowsAppended(std::size_t first, std::size_t count) = 0;
    // The last count rows were taken off the end of TextLines.
    virtual void RowsRemovedFromEnd(std::size_t count) = 0;
    // TextLines was replaced as a whole.
    virtual void TextReset() = 0;
};

} // namespace pelkin
