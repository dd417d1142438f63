// What the desktop program remembers from one run to the next, in Qt's settings at the system's usual place: the
// folders where its dialogs start, the output format with its options, and the OCR settings. The settings file is
// read as untrusted: a value that is missing, of the wrong kind or out of its range leaves what the program starts
// with.
#pragma once

#include "extraction/PelkinState.h"

#include <QSettings>

namespace pelkin {

void RestoreSettings(QSettings& settings, PelkinState& state);
void KeepSettings(QSettings& settings, const PelkinState& state);

} // namespace pelkin
