// The program state on the heap with every port of a front end scripted: what the dispatch and the run's ticks
// are tested through. Each fake records what it was asked and answers from its script.
#pragma once

#include "extraction/Dispatch.h"
#include "extraction/PelkinState.h"
#include "extraction/RunFakes.h"
#include "imaging/UnitBuilder.h"
#include "ocr/OcrFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace pelkin::test {

class ScriptedProgression final : public ProgressionController {
public:
    ProgressionChoice AskProgression() override
    {
        ++Asked;
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected progression controller";
            return ProgressionChoice::Next;
        }
        const ProgressionChoice answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::deque<ProgressionChoice> Answers;
    int Asked = 0;
};

struct DispatchFixture {
    std::unique_ptr<PelkinState> State = std::make_unique<PelkinState>();
    FakeRunView View;
    ScriptedMessages Messages;
    ScriptedDialogs FileDialogs;
    FakeView Pictures;
    FakeTextColors TextColors;
    FakeNewCharDialog NewChar;
    FakeEditor Editor;
    ScriptedProgression Progression;
    ProgramPorts Ports {View, Messages, FileDialogs, Pictures, TextColors, NewChar, Editor, Progression};

    // The unit as the reader leaves it for the dispatch: assembled, counted, stamped.
    void SetUnit(const pelkin::UnitBuilder& builder, TimeCode time = ZeroTimeCode)
    {
        const std::vector<uint8_t> bytes = builder.Build();
        SubPictureUnit& unit = State->Run.Unit;
        std::copy(bytes.begin(), bytes.end(), unit.Data.begin());
        unit.Fill = static_cast<uint16_t>(builder.Size());
        unit.Size = unit.Fill;
        unit.Time = time;
        ++State->Run.SubPicturesInVob;
        ++State->Run.SubPicturesTotal;
    }
    void Dispatch() { DispatchSubPicture(*State, Ports); }
};

} // namespace pelkin::test
