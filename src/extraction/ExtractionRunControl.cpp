#include "extraction/ExtractionRunControl.h"

#include <utility>

namespace pelkin {

void ExtractionRunControl::UncountSubPicture()
{
    --state_.Run.SubPicturesInVob;
    --state_.Run.SubPicturesTotal;
}

void ExtractionRunControl::PauseAndReadAgain()
{
    // The reader empties the unit once the dispatch has returned; the next step starts at its first pack, in the
    // file where it began.
    if (state_.Run.SubPictureFirstFile != 0)
        state_.Run.FileIndex = state_.Run.SubPictureFirstFile;
    state_.Run.ResumePosition = state_.Run.SubPictureFirstPack;
    UncountSubPicture();
    // A toggle would end a pause that the main window's button asked for meanwhile, and the unit would be lost.
    if (!state_.Run.Paused)
        TogglePause(state_.Run, view_);
}

void ExtractionRunControl::EndPauseOnceStopped()
{
    state_.ChangeColorPending = true;
}

bool ExtractionRunControl::TellFullMatrix()
{
    return !std::exchange(state_.Run.Report.FullMatrixTold, true);
}

} // namespace pelkin
