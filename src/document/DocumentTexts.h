// The texts that the subtitle document shows to the user: captions, questions, messages and file dialog filters.
// Kept together so that each can be checked in one place; a line break inside a message is a single "\r".
#pragma once

#include "core/TimeCode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelkin {

inline constexpr char NewFileName[] = "New File";

inline std::string SubtitlesCaption(const std::string& baseName)
{
    return "Subtitles - " + baseName + " -";
}

inline constexpr char ClearQuestionText[] = "Text not Saved !\rDo you really want to clear all text ?";
inline constexpr char OpenQuestionText[] = "Text not Saved !\rDo you really want to open an other file ?";

inline std::string ReplaceFileText(const std::string& fileName)
{
    return "File " + fileName + " already exist ! Replace file ?";
}

inline std::string ErrorInFileText(int64_t subtitleNumber)
{
    return "Error in file at subtitle " + std::to_string(subtitleNumber);
}

// The time line of a record, which cannot be read: the record is skipped.
inline std::string BadTimeLineText(std::size_t lineNumber, std::string_view line)
{
    return "Error in file at line " + std::to_string(lineNumber) + " : '" + std::string(line.substr(0, 40))
        + "' is not hh:mm:ss,mmm --> hh:mm:ss,mmm (hours 0..99)";
}

// Of a UTF-8 file: the characters that the program's text cannot hold.
inline std::string LostCharactersText(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " character" : " characters")
        + " that Windows-1252 does not have read as \"?\"";
}

inline std::string TimeReducedText(TimeCode oldStart)
{
    return "Warning : Time-Code " + TimeCodeToText(oldStart) + " will be reduced to 00:00:00,000" + "\r"
        + "Do you want to continue ? ( No undo ! )";
}

inline constexpr char MinusStretchTooLargeText[]
    = "You can't make a minus time Stretch with a time\rthat is larger than the total file time !";
// A plus stretch needs the start of the last subtitle as its divisor.
inline constexpr char StretchWithoutFileTimeText[]
    = "You can't make a time Stretch when the last subtitle\rstarts at 00:00:00,000 !";

inline constexpr char PelkinSaveFilter[] = "Pelkin File (*.plk)|*.plk|Text File (*.txt)|*.txt|All|*.*";
inline constexpr char SubViewerSaveFilter[] = "SubViewer File (*.sub)|*.sub|Text File (*.txt)|*.txt|All|*.*";
inline constexpr char PelkinOpenFilter[] = "Pelkin Text File (*.plk)|*.plk|All (*.*)|*.*";

} // namespace pelkin
