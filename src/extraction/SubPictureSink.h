// Where the reading step hands each complete subpicture unit: the program wires the dispatch into it, the command
// line's probe counts, tests collect.
#pragma once

namespace pelkin {

struct ExtractionRun;

class SubPictureSink {
public:
    virtual ~SubPictureSink() = default;
    // Called inside the reading step once run.Unit is complete and counted; the unit's bytes stay valid until it
    // returns. Events may run inside it. An exception ends the file with the "Can't open file" message.
    virtual void OnSubPictureUnit(const ExtractionRun& run) = 0;
};

} // namespace pelkin
