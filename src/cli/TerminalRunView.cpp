/*
 * Gathers a run's labels and percentage into one line redrawn in place, and turns an interrupt
 * into a stop request when the run lets events in. ClearProgress wipes the line for other output,
 * and the next update draws it again.
 */
#include "cli/TerminalRunView.h"

#include "cli/InterruptSignal.h"

#include <ostream>

namespace pelkin {

TerminalRunView::TerminalRunView(RipSession& session, bool showProgress)
    : Session(session)
    , ShowProgress(showProgress)
{
}

void TerminalRunView::ShowLabel(RunLabel label, const std::string& text)
{
    switch (label) {
    case RunLabel::LabelVobNum:
        FileNumber = text;
        break;
    case RunLabel::LabelVobNb:
        FileCount = text;
        break;
    case RunLabel::LabelPos:
        Position = text;
        break;
    case RunLabel::LabelTotalNbSup:
        SubPictures = text;
        break;
    default:
        return;
    }
    DrawProgress();
}

void TerminalRunView::SetProgress(int percent)
{
    Percent = percent;
    DrawProgress();
}

void TerminalRunView::LetEventsRun()
{
    if (Interrupted())
        RequestStop();
}

void TerminalRunView::DrawProgress()
{
    if (!ShowProgress || FileCount == "0")
        return; // The count of files comes just after the first file's number.
    const std::string line = "file " + FileNumber + " of " + FileCount + ", " + Position + " read, "
        + std::to_string(Percent) + " %, " + SubPictures + " subpictures";
    // The same text is written again only if the line was cleared in between.
    if (line == Drawn && ProgressShown)
        return;
    // The escape sequence erases to the end of the line, so a shorter text leaves nothing of a
    // longer one.
    Session.Term.Err << "\r" << line << "\x1b[K" << std::flush;
    Drawn = line;
    ProgressShown = true;
}

void TerminalRunView::ClearProgress()
{
    if (!ProgressShown)
        return;
    Session.Term.Err << "\r\x1b[K" << std::flush;
    ProgressShown = false;
}

void TerminalRunView::RequestStop()
{
    Session.StopRequested = true;
    // A toggle on a paused run would set it going again.
    if (!Session.State.Run.Paused)
        TogglePause(Session.State.Run, *this);
}

} // namespace pelkin
