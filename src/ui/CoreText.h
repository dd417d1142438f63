// The edge between the core's Windows-1252 bytes and Qt's strings: every text crosses it through these two.
#pragma once

#include "core/CodePage.h"

#include <QString>

#include <string>
#include <string_view>

namespace pelkin {

inline QString ToQString(std::string_view windows1252)
{
    return QString::fromStdString(Windows1252ToUtf8(windows1252));
}

inline std::string FromQString(const QString& text)
{
    return Utf8ToWindows1252(text.toStdString());
}

} // namespace pelkin
