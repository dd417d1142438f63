// pelkin-cli correct, retime and convert: the subtitle document's corrections and its output format, from a file
// of the Pelkin text format to a new file.
#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"
#include "cli/DocumentFiles.h"
#include "document/OutputFormatCommands.h"
#include "document/PostOcrCorrection.h"
#include "document/TimeCorrection.h"

#include <iostream>
#include <ostream>

namespace pelkin {

namespace {

// A raw string, so the backslash in the text below is printed as it stands.
constexpr std::string_view CorrectHelp
    = R"(usage: pelkin-cli correct [--quotes] [--il en|fr] [--encoding E] [--keep-going] [--no-italics]
                          [--no-position] -o OUT [--] IN.plk

Reads a subtitle file of the Pelkin text format, applies the post-OCR corrections asked for and
writes the result to OUT in the same format.

  --quotes     two apostrophes, or two double quotes, become one double quote
  --il en|fr   repairs confused capital I and small l by the rules of English or French
  -o OUT       the file to write; it is replaced only by a complete new file
  --encoding utf-8|windows-1252
               how OUT stores its text (default windows-1252); IN may be in either
  --keep-going writes the subtitles that could be read when some records of IN could not
  --no-italics writes italic text as plain text, without <i>...</i>
  --no-position
               writes a subtitle shown at the top of the picture without {\an8}

Italics and the top position are kept otherwise, and the corrections read the text between the
tags.
)";

// The limits quoted here for the durations (65535, 9999 and 99) are repeated in the
// IntegerArgument calls of RetimeSettings; a change to one needs the same change in the other.
constexpr std::string_view RetimeHelp = R"(usage: pelkin-cli retime [OPTIONS] -o OUT [--] IN.plk

Reads a subtitle file of the Pelkin text format, corrects its times and writes the result to OUT
in the same format. The offset comes first, then the stretch, then the durations.

  --offset [-]hh:mm:ss,mmm   adds the time to every start and end, or takes it off with "-"
  --stretch [-]hh:mm:ss,mmm  moves the start of the last subtitle by the time, and every other time
                             in proportion
  --durations fixed:MS       every subtitle lasts MS milliseconds (0..65535)
  --durations prop:BASE:PERCHAR
                             every subtitle lasts BASE ms (0..9999) and PERCHAR ms (0..99) per character
                             (a subtitle ends at the latest when the next one starts)
  -o OUT                     the file to write; it is replaced only by a complete new file
  --encoding utf-8|windows-1252
                             how OUT stores its text (default windows-1252); IN may be in either
  --keep-going               writes the subtitles that could be read when some records of IN could not
  --no-italics               writes italic text as plain text, without <i>...</i>
  --no-position              writes a subtitle shown at the top of the picture without {\an8}

An offset that would take a start below zero asks whether to go on; without a terminal to answer,
nothing is written and the exit status is 1.
)";

// That OUT may be IN rests on the order in ChangeDocument: OpenDocumentFile has read the whole
// file before SaveDocumentFile begins to write.
constexpr std::string_view ConvertHelp
    = R"(usage: pelkin-cli convert --format plk|sub [--encoding E] [--keep-going] [--no-italics]
                          [--no-position] -o OUT [--] IN.plk

Reads a subtitle file of the Pelkin text format and writes it to OUT in the Pelkin text format
(plk) or as SubViewer (sub), with the output options at their defaults (times rounded to the
second in SubViewer). The Pelkin text format keeps italics (<i>...</i>) and the top position
({\an8}); SubViewer has neither.

  --encoding utf-8|windows-1252
               how OUT stores its text (default windows-1252); IN may be in either
  --keep-going writes the subtitles that could be read when some records of IN could not
  --no-italics writes italic text as plain text, without <i>...</i>
  --no-position
               writes a subtitle shown at the top of the picture without {\an8}

Every command here reads IN whole before it writes, so OUT may be IN. A record of IN that cannot
be read is named; the command then writes nothing and exits with status 1 unless --keep-going is
given, and an IN that is not empty but gives no subtitle at all always fails.
)";

// Exactly one operand is accepted. None and several are told apart in the message, and both end
// the command with ExitUsage through the exception.
std::filesystem::path InputOperand(const ParsedArguments& arguments)
{
    if (arguments.Operands.size() != 1)
        throw UsageError(arguments.Operands.empty() ? "no input file given" : "more than one input file given");
    return InputFileArgument(arguments.Operands[0]);
}

// The body of the three commands: read IN, change the document, write OUT. change gives nothing, or why nothing is
// written. Records that could not be read fail the command unless --keep-going says to write the others.
template <typename Change>
int ChangeDocument(const ParsedArguments& arguments, CommandIo& io, UnaskedAnswer unasked, Change change)
{
    // The two paths and the encoding are checked before IN is read, so a bad argument is reported
    // without any work on the document.
    const std::filesystem::path in = InputOperand(arguments);
    const std::filesystem::path out = OutputFileArgument(RequiredValue(arguments, "-o"));
    // Questions and messages are given stderr, which leaves stdout free. unasked is handed to the
    // message port as the answer for a question that cannot be put to anyone.
    Terminal terminal {std::cin, io.Err, StdinIsTerminal()};
    TerminalMessagePort messages(terminal, io.Prefix, unasked);
    SubtitleDocument document;
    // The output options are set before OpenDocumentFile, because that function already builds the
    // document's text with RebuildText.
    SetMarkupOptions(document.Options, arguments);
    if (const auto encoding = arguments.Value("--encoding"))
        document.Options.Encoding = EncodingArgument(*encoding);
    const PelkinReadResult read = OpenDocumentFile(document, in, messages, io.Err, io.Prefix);
    // A partial read stops here, before the change and before OUT is touched. Lost characters
    // count as well as failed records, since they would be written as "?". OpenDocumentFile has
    // already said how many there were, so only the consequence is added; when both occurred, the
    // line about the records is the one shown.
    if ((read.FailedRecords > 0 || read.LostCharacters > 0) && !arguments.Has("--keep-going")) {
        io.Err << io.Prefix
               << (read.FailedRecords > 0 ? "nothing written; --keep-going writes the subtitles that could be read\n"
                                          : "nothing written; --keep-going writes them as \"?\"\n");
        return ExitFailure;
    }
    // An empty string means success. With any other text the changed document is simply dropped:
    // the change was made in memory only, so neither IN nor OUT is altered.
    if (const std::string failure = change(document, messages, terminal); !failure.empty()) {
        io.Err << io.Prefix << failure << "; nothing written\n";
        return ExitFailure;
    }
    SaveDocumentFile(document, out);
    return ExitOk;
}

// Turns the options into settings without opening a file, so RetimeCommand can refuse bad values
// before it reads IN. Fields whose option is absent keep what PrepareTimeCorrection gave them.
TimeCorrectionSettings RetimeSettings(const ParsedArguments& arguments)
{
    TimeCorrectionSettings settings;
    PrepareTimeCorrection(settings);
    if (const auto offset = arguments.Value("--offset")) {
        // The sign travels apart from the amount: "-00:00:01,500" gives a time of one and a half
        // seconds in Offset and true in MinusOffset. The stretch below is split in the same way.
        const SignedTimeCode time = TimeCodeArgument(*offset, "--offset", true);
        settings.Offset = time.Time;
        settings.MinusOffset = time.Minus;
    }
    if (const auto stretch = arguments.Value("--stretch")) {
        const SignedTimeCode time = TimeCodeArgument(*stretch, "--stretch", true);
        settings.Stretch = time.Time;
        settings.MinusStretch = time.Minus;
    }
    if (const auto durations = arguments.Value("--durations")) {
        // Marks that durations are to be set at all; the form of the text then picks the method
        // and which of the duration fields are filled.
        settings.SubDuration = true;
        const std::string& text = *durations;
        // "fixed:" has 6 characters, so for "fixed:2500" the number starts at index 6 and
        // FixedDuration becomes 2500. The upper limit is the largest value of uint16_t, so a
        // number within the limits survives the cast unchanged.
        if (text.starts_with("fixed:")) {
            settings.Method = DurationMethod::FixedTime;
            settings.FixedDuration
                = static_cast<uint16_t>(IntegerArgument(text.substr(6), "--durations fixed", 0, 65535));
        } else if (const std::size_t colon = text.find(':', 5);
                   text.starts_with("prop:") && colon != std::string::npos) {
            // The search for the second colon starts at index 5, just behind "prop:". For
            // "prop:500:60" it is found at index 8, so BASE is the 3 characters from index 5,
            // "500", and PERCHAR is everything from index 9, "60". Without a second colon, as in
            // "prop:500", the text falls through to the error below. The limits 9999 and 99 fit
            // uint16_t and uint8_t.
            settings.Method = DurationMethod::ProportionalTime;
            settings.OffsetDuration
                = static_cast<uint16_t>(IntegerArgument(text.substr(5, colon - 5), "--durations prop BASE", 0, 9999));
            settings.MsPerChar
                = static_cast<uint8_t>(IntegerArgument(text.substr(colon + 1), "--durations prop PERCHAR", 0, 99));
        } else {
            throw UsageError("--durations: '" + text + "' is neither fixed:MS nor prop:BASE:PERCHAR");
        }
    }
    // This test comes last, so a malformed value has been reported before it. It looks at which
    // options are present, not at their values: an offset of zero still counts as something to do.
    if (!arguments.Has("--offset") && !arguments.Has("--stretch") && !arguments.Has("--durations"))
        throw UsageError("nothing to do: give --offset, --stretch or --durations");
    return settings;
}

} // namespace

int CorrectCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    return RunSubcommand("correct", CorrectHelp, arguments,
        {{"--help", "-h"}, {"--quotes"}, {"--il", {}, true}, {"-o", "--output", true}, {"--encoding", {}, true},
            {"--keep-going"}, NoItalicsFlag, NoPositionFlag},
        out, err, [](const ParsedArguments& parsed, CommandIo& io) {
            PostOcrCorrectionSettings settings;
            // The two corrections are independent and may be asked for together; the test further
            // down refuses a call that names neither, before any file is opened.
            settings.CorrectTwiceAp = parsed.Has("--quotes");
            if (const auto il = parsed.Value("--il")) {
                settings.CorrectIl = true;
                // The choice is limited to "en" and "fr", so whatever is not "fr" here is English.
                settings.Language
                    = ChoiceArgument(*il, "--il", {"en", "fr"}) == "fr" ? IlLanguage::French : IlLanguage::English;
            }
            if (!settings.CorrectTwiceAp && !settings.CorrectIl)
                throw UsageError("nothing to do: give --quotes or --il");
            // The two unnamed parameters are the message port and the terminal, which this change
            // has no use for. It cannot fail, so it returns the empty string that lets
            // ChangeDocument go on to save.
            return ChangeDocument(parsed, io, UnaskedAnswer::Refuse, [&](SubtitleDocument& document, auto&, auto&) {
                CorrectThis(document, settings);
                return std::string();
            });
        });
}

int RetimeCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    return RunSubcommand("retime", RetimeHelp, arguments,
        {{"--help", "-h"}, {"--offset", {}, true}, {"--stretch", {}, true}, {"--durations", {}, true},
            {"-o", "--output", true}, {"--encoding", {}, true}, {"--keep-going"}, NoItalicsFlag, NoPositionFlag},
        out, err, [](const ParsedArguments& parsed, CommandIo& io) {
            // Built before ChangeDocument is called, so a mistake in the times is a usage error
            // even when IN could not be read.
            const TimeCorrectionSettings settings = RetimeSettings(parsed);
            return ChangeDocument(parsed, io, UnaskedAnswer::Refuse,
                [&](SubtitleDocument& document, TerminalMessagePort& messages, const Terminal& terminal) {
                    // CorrectTime can put a question through messages, such as whether to go on
                    // when a start would fall below zero. With UnaskedAnswer::Refuse the answer is
                    // no where there is nobody to ask.
                    const TimeCorrectionResult result = CorrectTime(document, settings, messages);
                    // The same flag covers two situations: at a terminal the user declined,
                    // elsewhere the question could not be put. The returned text tells them apart,
                    // and either one prevents the save.
                    if (result.OffsetStopped)
                        return std::string(terminal.Interactive ? "the offset was not made"
                                                                : "the question needs an answer at a terminal");
                    // A refused stretch is only reported by the core; here it fails the command.
                    return std::string(result.StretchRefused ? "the stretch could not be made" : "");
                });
        });
}

int ConvertCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    return RunSubcommand("convert", ConvertHelp, arguments,
        {{"--help", "-h"}, {"--format", {}, true}, {"-o", "--output", true}, {"--encoding", {}, true}, {"--keep-going"},
            NoItalicsFlag, NoPositionFlag},
        out, err, [](const ParsedArguments& parsed, CommandIo& io) {
            // --format has no default: RequiredValue throws when it is missing, before the input
            // is opened.
            const SubtitleFormat format = FormatArgument(RequiredValue(parsed, "--format"));
            return ChangeDocument(parsed, io, UnaskedAnswer::Refuse, [&](SubtitleDocument& document, auto&, auto&) {
                // IN is read in the Pelkin text format whatever the target is; the switch happens
                // on the loaded document, after the checks for unreadable records and before
                // SaveDocumentFile writes it.
                ConvertToThisFormat(document, format);
                return std::string();
            });
        });
}

} // namespace pelkin
