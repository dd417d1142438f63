// What the recogniser works on and whom it asks: references into the program state and its ports, so that the
// dispatch wires one from the program state and a test from its own fixtures.
#pragma once

#include "core/Picture.h"
#include "core/Ports.h"
#include "document/SubtitleDocument.h"
#include "imaging/TextColor.h"
#include "imaging/TextColorDialog.h"
#include "matrix/CharMatrix.h"
#include "matrix/MatrixEditorView.h"
#include "ocr/LineTable.h"
#include "ocr/NewCharDialog.h"
#include "ocr/OcrOutcome.h"
#include "ocr/OcrSettings.h"
#include "ocr/RunControl.h"
#include "ocr/Spacing.h"
#include "ocr/UnknownGlyphs.h"

namespace pelkin {

class ShapeMemo;

struct OcrPorts {
    MessagePort& Messages;
    PictureView& View;
    NewCharDialog& NewChar;
    TextColorDialog& TextColors;
    MatrixEditorView& Editor; // Told of every entry learned.
};

struct OcrContext {
    Picture& CurrentPicture;
    const OcrSettings& Settings;
    CharMatrix& Matrix;
    SubtitleDocument& Document;
    TextColorChoice& TextColor;
    OcrOutcome& Outcome;
    LineTable& Lines;
    RunGaps& Gaps; // The gaps between the boxes of the run so far, read by the automatic spacing.
    ShapeMemo& Shapes; // What the glyphs of the run so far read as.
    OcrPorts Ports;
    RunControl& Run;
    const bool& ShowSubPict; // The main window's "Show SubPict." check box.
    // An unattended run gathers the glyphs that match no entry here instead of asking about them.
    UnknownGlyphs* Unknowns = nullptr;
};

} // namespace pelkin
