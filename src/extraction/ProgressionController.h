// The "Progression Controller" of a show run and the export save dialog's titles: the texts, and the port through
// which the dispatch holds the run on the subpicture on show until the user chooses how to go on.
#pragma once

#include <cstdint>
#include <string>

namespace pelkin {

inline constexpr const char* ProgressionControllerCaption = "Progression Controller";
inline constexpr const char* PauseBarsCaption = "&Pause ||";
inline constexpr const char* NextCaption = "&Next >";
inline constexpr const char* NoStopCaption = "No &Stop >>";
inline constexpr const char* SaveAsBmpCaption = "Save as &Bmp";
inline constexpr const char* SaveAsSupCaption = "Save as S&up";

// The start dialog's titles of the export save dialog, for a run that saves every subpicture.
inline constexpr const char* SaveBmpsTitle = "Save BMPs : Select Folder and beginning of File Name";
inline constexpr const char* SaveSupsTitle = "Save SUPs : Select Folder and beginning of Files Name";

enum class ExportKind { Bmp, Sup };

// "Save Subpicture N\xB0 7 as BMP, select beginning of File Name": the degree sign is byte 0xB0 of Windows-1252.
inline std::string SaveSubPictureTitle(int32_t number, ExportKind kind)
{
    return "Save Subpicture N\xB0 " + std::to_string(number) + (kind == ExportKind::Bmp ? " as BMP" : " as SUP")
        + ", select beginning of File Name";
}

// The buttons of the window, in its order.
enum class ProgressionChoice { Pause, Next, NoStop, SaveBmp, SaveSup };

class ProgressionController {
public:
    virtual ~ProgressionController() = default;
    // Shows the window modally, the focus on "&Next >"; events run meanwhile. The button pressed; closing the
    // window any other way counts as Next. After a save the dispatch asks again: the window stays open for it.
    virtual ProgressionChoice AskProgression() = 0;
};

} // namespace pelkin
