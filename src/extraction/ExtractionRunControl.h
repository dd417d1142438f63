// How the learning step pauses the run and has the current unit read again: the run's side of RunControl.
#pragma once

#include "extraction/PelkinState.h"
#include "extraction/RunView.h"
#include "ocr/RunControl.h"

namespace pelkin {

class ExtractionRunControl final : public RunControl {
public:
    ExtractionRunControl(PelkinState& state, RunView& view)
        : state_(state)
        , view_(view)
    {
    }
    void UncountSubPicture() override;
    void PauseAndReadAgain() override;
    // Starts TimerChangeColor: see TimerChangeColorTimer.
    void EndPauseOnceStopped() override;
    bool TellFullMatrix() override;

private:
    PelkinState& state_;
    RunView& view_;
};

} // namespace pelkin
