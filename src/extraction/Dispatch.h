// What a run does with each subpicture unit that the reader completes: recognise its text with its times, save it
// as BMP or SUP, or show it and hold the run on it.
#pragma once

#include "core/TimeCode.h"
#include "document/SubtitleDocument.h"
#include "extraction/ExtractionRun.h"
#include "extraction/PelkinState.h"
#include "extraction/SubPictureSink.h"
#include "imaging/SubPictureDecoder.h"
#include "ocr/UnknownsFolder.h"

#include <vector>

namespace pelkin {

// By the run's Action, for the unit just completed in Run.Unit, inside the reading step. Errors (a failed export,
// an exception in the recogniser) propagate: the reading step reports them and ends the file.
void DispatchSubPicture(PelkinState& state, ProgramPorts& ports);

// Whether the subtitles of the last run are still in the document's list: it has not been cleared (or another file
// opened) since the run started.
bool KeptRunInList(const PelkinState& state);

// Recognises the kept units of the last run again, with the matrix as it is now, in place of the subtitles they
// gave; what is still unknown is gathered anew. The text colour stays as the run chose it. When the list has been
// replaced since the run, its subtitles are all kept and the run's are added after them.
void RecogniseKeptUnits(PelkinState& state, ProgramPorts& ports);

// The answers to the classes of unknown glyphs that the last run gathered: taught, in class order, then the kept
// units recognised again with them.
TaughtAnswers AnswerUnknowns(PelkinState& state, ProgramPorts& ports, const std::vector<ClassAnswer>& answers);

struct SubtitleTimes {
    TimeCode Start;
    TimeCode End; // ZeroTimeCode: open, closed by the next decoded unit.
};

// The unit's start and end from its time and its two sequences' delays; closes the open end of the document's last
// subtitle with this start. For every decoded unit of a recognising run, also those that are not recognised.
SubtitleTimes SetSubPictureTimes(
    TimeCode time, const ControlSequence& first, const ControlSequence& second, SubtitleDocument& document);

// Whether the unit's display area lies wholly in the upper half of the picture: of 576 rows for PAL, and of 480 for
// NTSC and for a title whose rate is not known yet, so that a subtitle at the bottom is never taken for one at
// the top. A picture of half the lines (352 × 288 or 352 × 240) has half of these.
bool ShownAtTop(const ControlSequence& first, FrameRateMode mode, bool halfHeight);

// A unit that starts the display and, when it stops it too, is shown for more than 200 ms.
bool ShouldRecognise(const ControlSequence& first, const ControlSequence& second);

// The reader's sink that hands each unit to the dispatch.
class DispatchSink final : public SubPictureSink {
public:
    DispatchSink(PelkinState& state, ProgramPorts& ports)
        : state_(state)
        , ports_(ports)
    {
    }
    void OnSubPictureUnit(const ExtractionRun&) override { DispatchSubPicture(state_, ports_); }

private:
    PelkinState& state_;
    ProgramPorts& ports_;
};

} // namespace pelkin
