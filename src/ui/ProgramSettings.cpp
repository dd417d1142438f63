/*
 * Carries the remembered part of PelkinState to and from QSettings, with the same keys in both
 * directions. RestoreSettings reads through small helpers that assign only when the stored value
 * is acceptable, so the state must already hold its starting values. KeepSettings writes the
 * values as they are. The keys are spelled out in both functions, so a renamed key must change in
 * both; the OCR numbers avoid this by taking names, limits and access from the OcrSettingRanges
 * table.
 */
#include "ui/ProgramSettings.h"

#include "ui/CoreText.h"

#include <optional>

namespace pelkin {

namespace {

// Goes through text, since settings files hand numbers back as strings. A missing key gives empty
// text, which toInt rejects just like "12x" or a number too large for int. Both limits are
// included: with 0 and 1, "1" is accepted and "2" is not.
std::optional<int32_t> IntegerIn(const QSettings& settings, const QString& key, int32_t min, int32_t max)
{
    bool ok = false;
    const int value = settings.value(key).toString().toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// Accepts just the two lower-case words that Qt makes of a bool; "1", "True" or a missing key
// leave the value alone.
void ReadBool(const QSettings& settings, const QString& key, bool& value)
{
    const QString text = settings.value(key).toString();
    if (text == QLatin1String("true"))
        value = true;
    else if (text == QLatin1String("false"))
        value = false;
}

// Number may be an enum or a narrow integer. The cast does not check, so the caller's limits must
// fit the type, as UINT16_MAX does for the 16-bit options.
template <typename Number>
void ReadNumber(const QSettings& settings, const QString& key, int32_t min, int32_t max, Number& value)
{
    if (const std::optional<int32_t> read = IntegerIn(settings, key, min, max))
        value = static_cast<Number>(*read);
}

// Presence decides here, not content: a title stored as empty text clears the starting title,
// while a missing key keeps it.
void ReadText(const QSettings& settings, const QString& key, std::string& text)
{
    const QVariant value = settings.value(key);
    if (value.isValid())
        text = FromQString(value.toString());
}

// Unlike in ReadText, empty text counts as missing, so a folder that was kept while unset does not
// wipe out the starting folder.
void ReadFolder(const QSettings& settings, const QString& key, std::filesystem::path& folder)
{
    const QString value = settings.value(key).toString();
    if (!value.isEmpty())
        folder = value.toStdString();
}

QString FolderText(const std::filesystem::path& folder)
{
    return QString::fromStdString(folder.string());
}

// A string_view need not end in a null character, so its length is passed along. A setting named
// Abc is kept under "ocr/Abc".
QString OcrKey(std::string_view name)
{
    return QStringLiteral("ocr/") + QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

// Each value is judged by itself, so one bad entry does not stop the others from being restored.
void RestoreSettings(QSettings& settings, PelkinState& state)
{
    ReadFolder(settings, QStringLiteral("folders/matrix"), state.MatrixFolder.Folder);
    ReadFolder(settings, QStringLiteral("folders/export"), state.ExportFolder);
    ReadFolder(settings, QStringLiteral("folders/save"), state.Document.SaveFolder);
    ReadFolder(settings, QStringLiteral("folders/open"), state.Document.OpenFolder);

    SubtitleDocument& document = state.Document;
    OutputOptions& options = document.Options;
    // The limits are the lowest and highest format numbers. A further format needs a higher limit
    // here, or its stored number 2 would be ignored at the next start; the same goes for the
    // encoding below.
    ReadNumber(settings, QStringLiteral("output/format"), 0, 1, document.OutputFormat);
    ReadNumber(settings, QStringLiteral("output/indexOffset"), 0, UINT16_MAX, options.IndexOffset);
    ReadText(settings, QStringLiteral("output/title"), options.Title);
    ReadText(settings, QStringLiteral("output/author"), options.Author);
    ReadText(settings, QStringLiteral("output/source"), options.Source);
    ReadText(settings, QStringLiteral("output/program"), options.Program);
    ReadText(settings, QStringLiteral("output/filePath"), options.FilePath);
    ReadNumber(settings, QStringLiteral("output/delay"), 0, UINT16_MAX, options.Delay);
    ReadBool(settings, QStringLiteral("output/twoLineMax"), options.TwoLineMax);
    ReadBool(settings, QStringLiteral("output/roundTimeCode"), options.RoundTimeCode);
    ReadBool(settings, QStringLiteral("output/italics"), options.Italics);
    ReadBool(settings, QStringLiteral("output/screenPosition"), options.ScreenPosition);
    ReadNumber(settings, QStringLiteral("output/encoding"), 0, 1, options.Encoding);
    document.RebuildText(); // The text is shown in the format and with the options remembered.

    // Set is called only with a value inside the entry's own limits. A new entry in the table is
    // restored and kept without any change in this file.
    for (const OcrSettingRange& range : OcrSettingRanges)
        if (const std::optional<int32_t> value = IntegerIn(settings, OcrKey(range.Name), range.Min, range.Max))
            range.Set(state.Settings, *value);
    // These two are switches and have no range, so they stand outside the table. They share its
    // "ocr/" prefix, so no table entry may take their names.
    ReadBool(settings, QStringLiteral("ocr/AutoSpaceWidth"), state.Settings.AutoSpaceWidth);
    ReadBool(settings, QStringLiteral("ocr/AutoInterLine"), state.Settings.AutoInterLine);
}

// Checks nothing on the way out; limits are applied when the values are read back. setValue
// changes the QSettings object, which writes to its permanent store later by itself.
void KeepSettings(QSettings& settings, const PelkinState& state)
{
    settings.setValue(QStringLiteral("folders/matrix"), FolderText(state.MatrixFolder.Folder));
    settings.setValue(QStringLiteral("folders/export"), FolderText(state.ExportFolder));
    settings.setValue(QStringLiteral("folders/save"), FolderText(state.Document.SaveFolder));
    settings.setValue(QStringLiteral("folders/open"), FolderText(state.Document.OpenFolder));

    const OutputOptions& options = state.Document.Options;
    // Enums are kept as their numbers, so renumbering them would change the meaning of settings
    // already stored.
    settings.setValue(QStringLiteral("output/format"), static_cast<int>(state.Document.OutputFormat));
    settings.setValue(QStringLiteral("output/indexOffset"), options.IndexOffset);
    settings.setValue(QStringLiteral("output/title"), ToQString(options.Title));
    settings.setValue(QStringLiteral("output/author"), ToQString(options.Author));
    settings.setValue(QStringLiteral("output/source"), ToQString(options.Source));
    settings.setValue(QStringLiteral("output/program"), ToQString(options.Program));
    settings.setValue(QStringLiteral("output/filePath"), ToQString(options.FilePath));
    settings.setValue(QStringLiteral("output/delay"), options.Delay);
    settings.setValue(QStringLiteral("output/twoLineMax"), options.TwoLineMax);
    settings.setValue(QStringLiteral("output/roundTimeCode"), options.RoundTimeCode);
    settings.setValue(QStringLiteral("output/italics"), options.Italics);
    settings.setValue(QStringLiteral("output/screenPosition"), options.ScreenPosition);
    settings.setValue(QStringLiteral("output/encoding"), static_cast<int>(options.Encoding));

    for (const OcrSettingRange& range : OcrSettingRanges)
        settings.setValue(OcrKey(range.Name), range.Get(state.Settings));
    settings.setValue(QStringLiteral("ocr/AutoSpaceWidth"), state.Settings.AutoSpaceWidth);
    settings.setValue(QStringLiteral("ocr/AutoInterLine"), state.Settings.AutoInterLine);
}

} // namespace pelkin
