#include "extraction/Dispatch.h"

#include "extraction/ExtractionRunControl.h"
#include "imaging/SubPictureExport.h"
#include "ocr/OcrDriver.h"

#include <cstdint>
#include <exception>
#include <string>

namespace pelkin {

namespace {

void Decode(PelkinState& state)
{
    const SubPictureUnit& unit = state.Run.Unit;
    DecodeSubPicture(unit.Data, unit.Fill, state.CurrentPicture, state.FirstSequence, state.SecondSequence);
}

// A unit without a colour command has no colours of its own: it is saved in the greys.
void SaveBmp(const PelkinState& state, int64_t number)
{
    const std::optional<uint16_t> colours = state.FirstSequence.Colours;
    const std::optional<DiscColours> disc
        = state.BmpPalette && colours ? std::optional(DiscColours {*state.BmpPalette, *colours}) : std::nullopt;
    SaveSubPictureBmp(state.CurrentPicture, state.ExportPrefix, number, disc ? &*disc : nullptr);
}

bool StopsDisplay(const ControlSequence& sequence)
{
    return sequence.Present && sequence.Display == DisplayCommand::Stop;
}

void Recognise(PelkinState& state, ProgramPorts& ports)
{
    Decode(state);
    const SubtitleTimes times
        = SetSubPictureTimes(state.Run.Unit.Time, state.FirstSequence, state.SecondSequence, state.Document);
    if (!ShouldRecognise(state.FirstSequence, state.SecondSequence))
        return;
    ExtractionRunControl run(state, ports.View);
    OcrContext context {state.CurrentPicture, state.Settings, state.Matrix, state.Document, state.TextColor,
        state.Outcome, state.Lines, {ports.Messages, ports.Pictures, ports.NewChar, ports.TextColors, ports.Editor},
        run, state.ShowSubPict};
    RecogniseSubPicture(context, times.Start, times.End);
}

// One save from the progression controller: a failure is told and the controller stays open.
void SaveShownSubPicture(PelkinState& state, ProgramPorts& ports, ExportKind kind)
{
    const int32_t number = state.Run.SubPicturesTotal;
    if (!AskExportPrefix(state, ports.FileDialogs, SaveSubPictureTitle(number, kind)))
        return;
    try {
        if (kind == ExportKind::Bmp)
            SaveBmp(state, number);
        else
            SaveSubPictureSup(state.Run.Unit.Data, state.Run.Unit.Fill, state.ExportPrefix, number);
    } catch (const std::exception& error) {
        ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, error.what());
    }
}

// The progression controller holds the run on the subpicture on show until the user goes on.
void HoldOnShownSubPicture(PelkinState& state, ProgramPorts& ports)
{
    for (;;) {
        switch (ports.Progression.AskProgression()) {
        case ProgressionChoice::Pause:
            return TogglePause(state.Run, ports.View);
        case ProgressionChoice::Next:
            return;
        case ProgressionChoice::NoStop:
            state.Run.NoStop = true;
            return;
        case ProgressionChoice::SaveBmp:
            SaveShownSubPicture(state, ports, ExportKind::Bmp);
            break;
        case ProgressionChoice::SaveSup:
            SaveShownSubPicture(state, ports, ExportKind::Sup);
            break;
        }
    }
}

} // namespace

void DispatchSubPicture(PelkinState& state, ProgramPorts& ports)
{
    ExtractionRun& run = state.Run;
    ports.View.ShowLabel(RunLabel::LabelNbSup, std::to_string(run.SubPicturesInVob));
    ports.View.ShowLabel(RunLabel::LabelTotalNbSup, std::to_string(run.SubPicturesTotal));
    switch (run.Action) {
    case RunAction::Recognise:
        return Recognise(state, ports);
    case RunAction::SaveBmp:
        Decode(state);
        if (state.ShowSubPict)
            ports.Pictures.ShowPicture(state.CurrentPicture);
        return SaveBmp(state, run.SubPicturesTotal);
    case RunAction::SaveSup:
        // Saved as assembled; decoded only to be shown.
        SaveSubPictureSup(run.Unit.Data, run.Unit.Fill, state.ExportPrefix, run.SubPicturesTotal);
        if (state.ShowSubPict) {
            Decode(state);
            ports.Pictures.ShowPicture(state.CurrentPicture);
        }
        return;
    case RunAction::OnlyShow:
        Decode(state);
        ports.Pictures.ShowPicture(state.CurrentPicture);
        if (!run.NoStop)
            HoldOnShownSubPicture(state, ports);
        return;
    case RunAction::None:
        return;
    }
}

SubtitleTimes SetSubPictureTimes(
    TimeCode time, const ControlSequence& first, const ControlSequence& second, SubtitleDocument& document)
{
    const SubtitleTimes times {AddTimeCodes(time, MsToTimeCode(first.DelayMs)),
        StopsDisplay(second) ? AddTimeCodes(time, MsToTimeCode(second.DelayMs)) : ZeroTimeCode};
    const std::size_t count = document.List.Count();
    if (count > 0 && TimeCodeToMs(document.List.Entry(count).End) == 0) {
        document.RemoveLastSubtitleBlock();
        document.List.Entry(count).End = times.Start;
        document.ShowSubtitle(count);
    }
    return times;
}

// A subpicture shown for no longer than this is a flash (a cleared screen, a blink) rather than a subtitle.
constexpr int64_t ShortestSubtitleMs = 200;

bool ShouldRecognise(const ControlSequence& first, const ControlSequence& second)
{
    bool ok = first.Display == DisplayCommand::Start;
    if (StopsDisplay(second))
        ok = ok && int64_t {second.DelayMs} > int64_t {first.DelayMs} + ShortestSubtitleMs;
    return ok;
}

} // namespace pelkin
