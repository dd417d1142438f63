#include "cli/TerminalMessagePort.h"

#include "core/CodePage.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace pelkin {

TerminalMessagePort::TerminalMessagePort(std::ostream& err, std::string prefix)
    : Err(err)
    , Prefix(std::move(prefix))
{
}

MessageAnswer TerminalMessagePort::Ask(MessageKind kind, MessageButtons buttons, const std::string& text)
{
    std::string lines = Windows1252ToUtf8(text);
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    const bool question = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    Err << Prefix << (kind == MessageKind::Warning ? "warning: " : "") << lines << (question ? " yes" : "") << "\n";
    return question ? MessageAnswer::Yes : MessageAnswer::Ok;
}

} // namespace pelkin
