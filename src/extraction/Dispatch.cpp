#include "extraction/Dispatch.h"

#include "core/AtomicFile.h"
#include "extraction/ExtractionRunControl.h"
#include "extraction/InputSparingDialogs.h"
#include "imaging/SubPictureExport.h"
#include "ocr/OcrDriver.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>

namespace pelkin {

namespace {

void Decode(PelkinState& state, std::span<const uint8_t> data, std::size_t fill)
{
    DecodeSubPicture(data, fill, state.CurrentPicture, state.FirstSequence, state.SecondSequence);
}

void Decode(PelkinState& state)
{
    Decode(state, state.Run.Unit.Data, state.Run.Unit.Fill);
}

// An export never writes over a VOB file of the run (also one reached through a link or under another name): a
// prefix chosen by mistake would destroy what is being read.
void RefuseInputAsTarget(const ExtractionRun& run, const std::filesystem::path& target)
{
    if (IsOneOfFiles(target, run.Files))
        throw WriteError(target.string() + ": is the VOB file being read, and is not written over");
}

// The subpicture as a BMP picture or as its raw unit. A unit without a colour command has no colours of its own:
// its BMP picture is saved in the greys.
void Export(const PelkinState& state, ExportKind kind, int32_t number)
{
    RefuseInputAsTarget(
        state.Run, SubPictureFileName(state.ExportPrefix, number, kind == ExportKind::Bmp ? "bmp" : "sup"));
    if (kind == ExportKind::Sup)
        return SaveSubPictureSup(state.Run.Unit.Data, state.Run.Unit.Fill, state.ExportPrefix, number);
    const std::optional<DiscColours> disc = DiscColoursOf(state.DiscPalette, state.FirstSequence);
    SaveSubPictureBmp(state.CurrentPicture, state.ExportPrefix, number, disc ? &*disc : nullptr);
}

// The decoded picture in the main window, in the disc's colours when they are chosen; the picture itself stays in
// greys, for the exports.
void ShowDecoded(const PelkinState& state, PictureView& view)
{
    const std::optional<DiscColours> disc = DiscColoursOf(state.DiscPalette, state.FirstSequence);
    if (!disc)
        return view.ShowPicture(state.CurrentPicture);
    Picture shown = state.CurrentPicture;
    PaintInDiscColours(shown, *disc);
    view.ShowPicture(shown);
}

bool StopsDisplay(const ControlSequence& sequence)
{
    return sequence.Present && sequence.Display == DisplayCommand::Stop;
}

// The decoded unit's times, and its text when it is to be recognised; what it gave is noted in kept, if any.
void RecogniseDecoded(PelkinState& state, ProgramPorts& ports, TimeCode time, int32_t subPicture, KeptUnit* kept)
{
    const SubtitleTimes times = SetSubPictureTimes(time, state.FirstSequence, state.SecondSequence, state.Document);
    if (!ShouldRecognise(state.FirstSequence, state.SecondSequence)
        || (state.ForcedOnly && !IsForced(state.FirstSequence, state.SecondSequence)))
        return;
    ExtractionRunControl run(state, ports.View);
    OcrContext context {state.CurrentPicture, state.Settings, state.Matrix, state.Document, state.TextColor,
        state.Outcome, state.Lines, state.Gaps, state.Shapes,
        {ports.Messages, ports.Pictures, ports.NewChar, ports.TextColors, ports.Editor}, run, state.ShowSubPict,
        state.GatherUnknowns ? &state.Unknowns : nullptr};
    state.Unknowns.BeginSubPicture(subPicture, times.Start);
    const std::size_t before = state.Document.List.Count();
    RecogniseSubPicture(context, times.Start, times.End,
        ShownAtTop(state.FirstSequence, state.Run.Clock.FrameRate, state.HalfHeightPicture));
    if (kept != nullptr) {
        kept->Recognised = true;
        kept->Subtitle = state.Document.List.Count() > before ? state.Document.List.Count() : 0;
    }
}

void Recognise(PelkinState& state, ProgramPorts& ports)
{
    const SubPictureUnit& unit = state.Run.Unit;
    Decode(state);
    KeptUnit* kept = nullptr;
    if (state.Kept.Keep) {
        kept = &state.Kept.Units.emplace_back(
            KeptUnit {{unit.Data.begin(), unit.Data.begin() + unit.Fill}, unit.Time, state.Run.SubPicturesTotal});
    }
    RecogniseDecoded(state, ports, unit.Time, state.Run.SubPicturesTotal, kept);
}

// One save from the progression controller: a failure is told and the controller stays open.
void SaveShownSubPicture(PelkinState& state, ProgramPorts& ports, ExportKind kind)
{
    const int32_t number = state.Run.SubPicturesTotal;
    if (!AskExportPrefix(state, ports.FileDialogs, SaveSubPictureTitle(number, kind)))
        return;
    try {
        Export(state, kind, number);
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
            ShowDecoded(state, ports.Pictures);
        return Export(state, ExportKind::Bmp, run.SubPicturesTotal);
    case RunAction::SaveSup:
        // Saved as assembled; decoded only to be shown.
        Export(state, ExportKind::Sup, run.SubPicturesTotal);
        if (state.ShowSubPict) {
            Decode(state);
            ShowDecoded(state, ports.Pictures);
        }
        return;
    case RunAction::OnlyShow:
        Decode(state);
        ShowDecoded(state, ports.Pictures);
        if (!run.NoStop)
            HoldOnShownSubPicture(state, ports);
        return;
    case RunAction::None:
        return;
    }
}

bool KeptRunInList(const PelkinState& state)
{
    return state.Kept.ListClears == state.Document.Clears();
}

void RecogniseKeptUnits(PelkinState& state, ProgramPorts& ports)
{
    if (!KeptRunInList(state)) {
        state.Kept.SubtitlesBefore = state.Document.List.Count();
        state.Kept.ListClears = state.Document.Clears();
    }
    state.Document.List.KeepFirst(state.Kept.SubtitlesBefore);
    state.Document.RebuildText();
    state.Unknowns.Clear();
    state.Gaps.Clear();
    state.Shapes.Clear();
    for (KeptUnit& unit : state.Kept.Units) {
        Decode(state, unit.Data, unit.Data.size());
        unit.Subtitle = 0;
        RecogniseDecoded(state, ports, unit.Time, unit.SubPicture, &unit);
    }
    SpaceRunAgain(state);
}

TaughtAnswers AnswerUnknowns(PelkinState& state, ProgramPorts& ports, const std::vector<ClassAnswer>& answers)
{
    const TaughtAnswers taught = TeachClassAnswers(state.Matrix, state.Unknowns.Shapes, answers, ports.Editor);
    RecogniseKeptUnits(state, ports);
    return taught;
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

bool ShownAtTop(const ControlSequence& first, FrameRateMode mode, bool halfHeight)
{
    const int32_t pictureHeight = (mode == PalMode ? 576 : 480) / (halfHeight ? 2 : 1);
    // An area whose bottom lies above its top reaches down to the bottom of the picture.
    return first.AreaY1 <= first.AreaY2 && first.AreaY2 < pictureHeight / 2;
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
