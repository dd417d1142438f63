/*
 * Writes messages and questions to an error stream and finds the answer to each. A plain message
 * is answered Ok; a question goes to the prompt when the terminal is interactive, and otherwise is
 * refused or answered with going on, as Unasked says. Plain messages and questions answered by
 * going on share one print limit, kept by MayPrint; questions that are asked or refused are shown
 * whatever the count.
 */
#include "cli/TerminalMessagePort.h"

#include "core/CodePage.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace pelkin {

namespace {

// Beyond this many messages a damaged file only counts them: a file of noise must not flood the terminal.
constexpr int MaxPrintedMessages = 20;

bool IsQuestion(MessageButtons buttons)
{
    return buttons != MessageButtons::Ok;
}

MessageAnswer Going(MessageButtons buttons)
{
    return buttons == MessageButtons::OkCancel ? MessageAnswer::Ok : MessageAnswer::Yes;
}

MessageAnswer Refusing(MessageButtons buttons)
{
    // YesNo has no Cancel to give, so No takes its place; YesNoCancel gets Cancel rather than No.
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

// The answer typed for the buttons, or nothing when it is not one of them.
std::optional<MessageAnswer> TypedAnswer(MessageButtons buttons, const std::string& typed)
{
    // Matches the whole word or its first letter, in lower case: "y" and "yes" fit, "Y" and "ye"
    // do not.
    const auto is = [&](const char* word) { return typed == word || (typed.size() == 1 && typed[0] == word[0]); };
    if (buttons == MessageButtons::OkCancel)
        return is("ok")    ? std::optional(MessageAnswer::Ok)
            : is("cancel") ? std::optional(MessageAnswer::Cancel)
                           : std::nullopt;
    if (is("yes"))
        return MessageAnswer::Yes;
    if (is("no"))
        return MessageAnswer::No;
    if (buttons == MessageButtons::YesNoCancel && is("cancel"))
        return MessageAnswer::Cancel;
    return std::nullopt;
}

const char* Choices(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return "ok or cancel? ";
    case MessageButtons::YesNoCancel:
        return "yes, no or cancel? ";
    default:
        return "yes or no? ";
    }
}

} // namespace

TerminalMessagePort::TerminalMessagePort(std::ostream& err, std::string prefix)
    : Err(err)
    , Prefix(std::move(prefix))
{
}

TerminalMessagePort::TerminalMessagePort(Terminal& terminal, std::string prefix, UnaskedAnswer unasked)
    : Term(&terminal)
    , Err(terminal.Err)
    , Prefix(std::move(prefix))
    , Unasked(unasked)
{
}

bool TerminalMessagePort::MayPrint()
{
    // Calls 1 to 20 return true. Call 21 finds Printed at 20, writes this notice and returns
    // false; later calls go on counting and stay silent, so the notice appears once.
    if (Printed == MaxPrintedMessages)
        Err << Prefix << "further messages are counted, not shown\n";
    return ++Printed <= MaxPrintedMessages;
}

MessageAnswer TerminalMessagePort::Ask(MessageKind kind, MessageButtons buttons, const std::string& text)
{
    std::string lines = Windows1252ToUtf8(text);
    // A bare CR would send the cursor back and let the next line of the message overwrite the
    // last.
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    if (BeforeWriting)
        BeforeWriting();
    const std::string shown = Prefix + (kind == MessageKind::Warning ? "warning: " : "") + lines;
    if (!IsQuestion(buttons)) {
        if (MayPrint())
            Err << shown << "\n";
        return MessageAnswer::Ok;
    }
    if (Term && Term->Interactive) {
        Err << shown << "\n";
        // Text that fits none of the buttons, an empty line included, brings the choices again
        // without repeating the message.
        while (const auto typed = Term->Ask(Choices(buttons))) {
            if (const auto answer = TypedAnswer(buttons, *typed))
                return *answer;
        }
        return Refusing(buttons); // The input ended.
    }
    if (Unasked == UnaskedAnswer::Refuse) {
        Err << shown << "\n";
        return Refusing(buttons);
    }
    if (MayPrint())
        Err << shown << (buttons == MessageButtons::OkCancel ? " ok" : " yes") << "\n";
    return Going(buttons);
}

} // namespace pelkin
