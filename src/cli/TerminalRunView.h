// The main window's view of a run, at the terminal: one progress line on stderr (file N of M, MiB read, percent,
// subpictures), drawn only when stderr is a terminal; and the place where a stop that was asked for takes effect.
#pragma once

#include "cli/RipSession.h"
#include "extraction/RunView.h"

#include <string>

namespace pelkin {

class TerminalRunView final : public RunView {
public:
    TerminalRunView(RipSession& session, bool showProgress);

    void ShowLabel(RunLabel label, const std::string& text) override;
    void SetProgress(int percent) override;
    void EnablePauseButton(bool) override { }
    void SetPauseCaption(const std::string&) override { }
    void EnableOpenVobs(bool) override { }
    // Events of the terminal: a Ctrl-C asks the run to stop here.
    void LetEventsRun() override;

    // Clears the progress line, if it is shown, so that a message or a question starts at the left edge.
    void ClearProgress();
    // Pauses the run unless it is paused already: the step stops at its next pause point and the run ends there.
    void RequestStop();

private:
    void DrawProgress();

    RipSession& Session;
    bool ShowProgress;
    bool ProgressShown = false;
    std::string FileNumber = "0";
    std::string FileCount = "0";
    std::string Position = "0/0 MB";
    std::string SubPictures = "0";
    int Percent = 0;
    std::string Drawn;
};

} // namespace pelkin
