/*
 * Turns the operands and options of a command into the files to read and the settings of the run's
 * state. InputArguments comes first, and its result goes to ApplyTitleOptions, which takes
 * streams, palette and picture height from the index if there is one and from an IFO file
 * otherwise. Arguments that contradict each other or name a stream the title lacks end in
 * UsageError.
 */
#include "cli/TitleOptions.h"

#include "cli/ArgumentChecks.h"
#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "extraction/IfoFile.h"

#include <algorithm>
#include <ostream>

namespace pelkin {

namespace {

std::string StreamList(const TitleInfo& info)
{
    std::string list;
    for (const StreamInfo& stream : info.Streams)
        list += (list.empty() ? "" : ", ") + Windows1252ToUtf8(StreamLabel(stream.SubStreamId, &info));
    return list.empty() ? "none" : list;
}

uint8_t StreamOfLanguage(const TitleInfoLookup& title, const std::string& typed)
{
    // Only the typed code is lowered, so "EN" finds a stream stored as "en". Where several streams
    // share the language, the first one is taken.
    const std::string language = AsciiLowered(typed);
    if (!title.Info)
        throw FileError("--lang " + language + ": no IFO file gives the languages of the streams");
    for (const StreamInfo& stream : title.Info->Streams) {
        if (stream.Language == language)
            return stream.SubStreamId;
    }
    throw UsageError("--lang " + language
        + ": the title has no stream in that language (its streams: " + StreamList(*title.Info) + ")");
}

} // namespace

TitleInput InputArguments(const ParsedArguments& arguments)
{
    if (arguments.Operands.empty())
        throw UsageError("no VOB file given");
    TitleInput input;
    for (const std::string& operand : arguments.Operands)
        input.Files.push_back(InputFileArgument(operand));
    if (std::none_of(input.Files.begin(), input.Files.end(), IsVobSubIndex))
        return input;
    // One index among the operands is enough to get here, so an index beside a VOB file is
    // refused, and so are two indexes.
    if (input.Files.size() > 1)
        throw UsageError("a VobSub index (.idx) is read alone, without other files");
    // The index has to be read first, because the next line replaces its path with that of the
    // .sub file.
    input.Index = ReadVobSubIndex(input.Files.front());
    input.Files = {input.Index->SubFile};
    return input;
}

TimeLine TimeLineOf(const ParsedArguments& arguments, const TitleInput& input)
{
    if (const auto clock = arguments.Value("--clock"))
        return TimeLineArgument(*clock);
    return input.Index ? TimeLine::Stream : TimeLine::Film;
}

void ApplyTitleOptions(const ParsedArguments& arguments, const TitleInput& input, PelkinState& state, CommandIo& io)
{
    const auto stream = arguments.Value("--stream");
    const auto language = arguments.Value("--lang");
    if (stream && language)
        throw UsageError("give --stream or --lang, not both");
    const auto palette = arguments.Value("--palette");
    const bool discColours = palette && ChoiceArgument(*palette, "--palette", {"disc", "grey"}) == "disc";
    if (stream)
        state.Run.SubStreamId = SubStreamIdArgument(*stream);
    state.Run.Clock.Choice = TimeLineOf(arguments, input);
    // Always read, for the picture's height; what was wrong with it is told only to an option that needs it.
    const TitleInfoLookup title = input.Index ? TitleInfoLookup {input.Index->Title, {}} : FindIfo(input.Files.front());
    // Written before the language is looked up: that lookup throws when there is no title
    // information, and the reason would go untold. An index comes with an empty notice and so
    // never gets here.
    if ((language || discColours) && !title.Notice.empty())
        io.Err << io.Prefix << title.Notice
               << (title.Info ? "; " + title.Info->File.filename().string() + " is read instead"
                              : "; the IFO is not used")
               << "\n";
    if (language)
        state.Run.SubStreamId = StreamOfLanguage(title, *language);
    // Without title or video information this sets false and does not keep an earlier value.
    state.HalfHeightPicture = title.Info && title.Info->Video && title.Info->Video->HalfHeight;
    if (discColours && title.Info)
        state.DiscPalette = title.Info->Palette;
    if (discColours && title.Info && !title.Info->Palette)
        io.Err << io.Prefix << title.Info->File.filename().string() << " gives no palette; the greys are used\n";
    // This has to follow the options above: the sub-stream is settled by now, whether typed, found
    // by language or left as the state had it, and the check covers all three. The times are taken
    // over only for a stream that the index has.
    if (input.Index) {
        if (!FindStream(input.Index->Title, state.Run.SubStreamId))
            throw UsageError(input.Index->Title.File.filename().string() + " has no stream "
                + StreamLabel(state.Run.SubStreamId, nullptr) + " (its streams: " + StreamList(input.Index->Title)
                + ")");
        state.Run.IndexTimes = input.Index->Times;
    }
}

} // namespace pelkin
