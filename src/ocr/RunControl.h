// What the learning step asks of the extraction run when the user skips or pauses on a new character.
// The run implements it; the learning step cannot reach the run's state otherwise.
#pragma once

namespace pelkin {

class RunControl {
public:
    virtual ~RunControl() = default;
    // A skipped subpicture is not counted: SubPicturesInVob and SubPicturesTotal each go down by one.
    virtual void UncountSubPicture() = 0;
    // ResumePosition := SubPictureFirstPack, both subpicture counters down by one, then TogglePause: the run
    // stops at its next pause point and reads the current unit again from its first pack when it goes on.
    virtual void PauseAndReadAgain() = 0;
    // Ends the pause again by itself as soon as the reading step has stopped.
    virtual void EndPauseOnceStopped() = 0;
    // Whether the full matrix is to be told now: once in a run, which then recognises on with what it has.
    virtual bool TellFullMatrix() = 0;
};

} // namespace pelkin
