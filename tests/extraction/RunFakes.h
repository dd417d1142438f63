// Fakes of the run's ports: a view that records what was shown and a sink that collects the units it is given;
// messages come from the shared scripted port.
#pragma once

#include "core/Ports.h"
#include "extraction/ExtractionRun.h"
#include "extraction/RunView.h"
#include "extraction/SubPictureSink.h"
#include "support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pelkin::test {

class FakeRunView final : public RunView {
public:
    void ShowLabel(RunLabel label, const std::string& text) override
    {
        Labels[label] = text;
        if (label == RunLabel::LabelPos)
            Positions.push_back(text);
    }
    void SetProgress(int percent) override { Progress.push_back(percent); }
    void EnablePauseButton(bool enabled) override { PauseEnabled = enabled; }
    void SetPauseCaption(const std::string& caption) override { PauseCaption = caption; }
    void EnableOpenVobs(bool enabled) override { OpenVobsEnabled = enabled; }
    void LetEventsRun() override
    {
        ++EventRuns;
        if (OnEvents)
            OnEvents();
    }

    std::map<RunLabel, std::string> Labels;
    std::vector<std::string> Positions;
    std::vector<int> Progress;
    bool PauseEnabled = false;
    std::string PauseCaption;
    bool OpenVobsEnabled = true;
    int EventRuns = 0;
    std::function<void()> OnEvents; // What the user does while events run.
};

struct CollectedUnit {
    std::vector<uint8_t> Bytes;
    uint16_t Size;
    TimeCode Time;
    int32_t FirstPack;
    int32_t InVob;
    int32_t Total;
    uint16_t FileIndex;
};

class CollectingSink final : public SubPictureSink {
public:
    void OnSubPictureUnit(const ExtractionRun& run) override
    {
        Units.push_back(
            {std::vector<uint8_t>(run.Unit.Data.begin(), run.Unit.Data.begin() + run.Unit.Fill), run.Unit.Size,
                run.Unit.Time, run.SubPictureFirstPack, run.SubPicturesInVob, run.SubPicturesTotal, run.FileIndex});
        if (OnUnit)
            OnUnit();
    }

    std::vector<CollectedUnit> Units;
    std::function<void()> OnUnit; // What the dispatch does with the unit: pause, throw.
};

// A run with its three fakes wired together, on the stream clock's time line: the files built here carry no
// navigation, and a run on the film's would say so.
struct RunFixture {
    RunFixture() { Run.Clock.Choice = TimeLine::Stream; }

    ExtractionRun Run;
    FakeRunView View;
    ScriptedMessages Messages;
    CollectingSink Sink;
    RunPorts Ports {View, Messages, Sink};

    void Start(std::vector<std::filesystem::path> paths) { StartRun(Run, View, std::move(paths)); }
    // Ticks the timer until the run is finished or paused, as the command line does; at most a few hundred times.
    void TickUntilStopped()
    {
        for (int tick = 0; tick < 300 && !Run.Paused && Run.FileIndex <= Run.Files.size(); ++tick)
            RunReadingStep(Run, Ports);
    }
};

} // namespace pelkin::test
