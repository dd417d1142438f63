// What the main window shows and enables while a run reads: its labels, the progress bar, the Pause button and
// the "Open Vob(s)" command. The desktop program shows them, the command line mostly ignores them, tests record.
#pragma once

#include <string>

namespace pelkin {

// The main window's labels that the run writes, named after the controls.
enum class RunLabel {
    LabelPos, // Position in the file, "12/1023 MB".
    LabelTime, // Navigation time.
    LabelTimeReached, // Time line reached by the stream clock.
    LabelFPS,
    LabelChapters,
    LabelVobFile,
    LabelVobNum,
    LabelVobNb,
    LabelNbSup, // Subpictures in this file.
    LabelTotalNbSup, // Subpictures in the run.
    LabelStream, // The run's sub-stream, with its language when the title's companion file gives it.
};

class RunView {
public:
    virtual ~RunView() = default;
    virtual void ShowLabel(RunLabel label, const std::string& text) = 0;
    // The progress bar, 0..100.
    virtual void SetProgress(int percent) = 0;
    virtual void EnablePauseButton(bool enabled) = 0;
    virtual void SetPauseCaption(const std::string& caption) = 0;
    virtual void EnableOpenVobs(bool enabled) = 0;
    // Lets pending user-interface events run. Any handler may run meanwhile, RunReadingStep too; it does nothing
    // while ExtractionRun::Reading is set.
    virtual void LetEventsRun() = 0;
};

// Shows nothing: for runs whose result says it all at the end, such as probing and benchmarks.
class SilentRunView : public RunView {
public:
    void ShowLabel(RunLabel, const std::string&) override { }
    void SetProgress(int) override { }
    void EnablePauseButton(bool) override { }
    void SetPauseCaption(const std::string&) override { }
    void EnableOpenVobs(bool) override { }
    void LetEventsRun() override { }
};

} // namespace pelkin
