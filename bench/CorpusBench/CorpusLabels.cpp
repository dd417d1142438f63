/*
 * Turns a title's folder into a LabelledTitle. The table is read record by record: a sub record
 * opens a subtitle and loads its picture, and the line and glyph records after it fill that
 * subtitle. The pictures are measured only when the whole table is in, since each pixel's owner is
 * checked against the full glyph list. The first error ends the reading with an exception, so a
 * caller gets a complete title or none.
 */
#include "CorpusLabels.h"

#include "core/CodePage.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pelkin::corpus {

namespace {

// Empty fields are kept, so n tabs always give n + 1 fields and the record checks can rely on the
// count. Even an empty line gives one field.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

[[noreturn]] void Fail(const std::filesystem::path& file, int line, const std::string& what)
{
    throw std::runtime_error(file.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " + what);
}

// A 16-bit binary PGM of exactly width x height values.
std::vector<uint16_t> ReadPgm(const std::filesystem::path& path, int width, int height)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0;
    int h = 0;
    int maxValue = 0;
    in >> magic >> w >> h >> maxValue;
    // Exactly one whitespace byte separates the header from the values. Skipping more could
    // swallow value bytes that happen to look like blanks.
    in.get();
    if (!in || magic != "P5" || w != width || h != height || maxValue != 65535)
        Fail(path, 0, "not a 16-bit PGM of " + std::to_string(width) + " x " + std::to_string(height));
    std::vector<uint8_t> bytes(static_cast<std::size_t>(width) * height * 2);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        Fail(path, 0, "shorter than its size");
    std::vector<uint16_t> values(bytes.size() / 2);
    // The high byte comes first. Bytes 0 and 7 make 7, which Code reads as 3 and Owner as glyph 1.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    return values;
}

// Counts every glyph's pixels and finds its anchor; a pixel owned by no listed glyph is an error.
void MeasureGlyphs(LabelSubtitle& subtitle, const std::filesystem::path& picture)
{
    // Columns run from left to right and each one from the bottom up, so the first pixel met of a
    // glyph is its anchor. Swapping the loops or their direction would move the anchors.
    for (int x = 0; x < subtitle.Width; ++x) {
        for (int y = subtitle.Height - 1; y >= 0; --y) {
            const int owner = subtitle.Owner(x, y);
            if (owner == 0)
                continue;
            if (owner > static_cast<int>(subtitle.Glyphs.size()))
                Fail(picture, 0, "a pixel of glyph " + std::to_string(owner) + ", which the labels do not list");
            LabelGlyph& glyph = subtitle.Glyphs[owner - 1];
            // The count doubles as the test for the first pixel. A glyph that owns none keeps a
            // count of 0 and its anchor at 0, 0.
            if (glyph.Pixels++ == 0) {
                glyph.AnchorX = x;
                glyph.AnchorY = y;
            }
        }
    }
}

} // namespace

std::string PlainText(std::string_view tagged)
{
    if (tagged.starts_with("{\\an8}"))
        tagged.remove_prefix(6);
    std::string plain;
    for (std::size_t i = 0; i < tagged.size(); ++i) {
        // Each skip is one short of the tag's length, because the loop adds the last step itself.
        if (tagged.substr(i, 3) == "<i>")
            i += 2;
        else if (tagged.substr(i, 4) == "</i>")
            i += 3;
        else
            plain += tagged[i];
    }
    return plain;
}

LabelledTitle ReadLabelledTitle(const std::filesystem::path& folder)
{
    LabelledTitle title;
    title.Name = folder.filename().string();
    // A path that ends in a slash has an empty file name; the parent path then yields the folder's
    // name.
    if (title.Name.empty())
        title.Name = folder.parent_path().filename().string();
    const std::filesystem::path labels = folder / "labels.tsv";
    std::ifstream in(labels);
    if (!in)
        Fail(labels, 0, "cannot be read");
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty() || text[0] == '#')
            continue;
        const std::vector<std::string> f = SplitTabs(text);
        try {
            if (f[0] == "style") {
                for (std::size_t i = 1; i < f.size(); ++i) {
                    const std::size_t equals = f[i].find('=');
                    title.Style[f[i].substr(0, equals)] = equals == std::string::npos ? "" : f[i].substr(equals + 1);
                }
            } else if (f[0] == "sub" && f.size() == 11) {
                // Numbers must run 1, 2, 3 without a gap, so a subtitle's number is its index plus
                // one.
                if (std::stoi(f[1]) != static_cast<int>(title.Subtitles.size()) + 1)
                    Fail(labels, number, "subtitles out of order");
                LabelSubtitle& s = title.Subtitles.emplace_back();
                s.StartMs = std::stoi(f[2]);
                s.EndMs = std::stoi(f[3]);
                s.X = std::stoi(f[4]);
                s.Y = std::stoi(f[5]);
                s.Width = std::stoi(f[6]);
                s.Height = std::stoi(f[7]);
                s.Top = f[8] == "top";
                s.FillCode = std::stoi(f[9]);
                s.Pixels = ReadPgm(folder / f[10], s.Width, s.Height);
            } else if (f[0] == "line" && f.size() == 4 && !title.Subtitles.empty()) {
                title.Subtitles.back().Lines.push_back(Utf8ToWindows1252(f[3]));
            } else if (f[0] == "glyph" && f.size() == 10 && !title.Subtitles.empty()) {
                LabelGlyph& g = title.Subtitles.back().Glyphs.emplace_back();
                g.Line = std::stoi(f[2]);
                g.Italic = f[8] == "1";
                g.Text = Utf8ToWindows1252(f[9]);
            } else {
                Fail(labels, number, "an unknown record");
            }
        } catch (const std::logic_error&) {
            Fail(labels, number, "a field that is not a number");
        }
    }
    for (LabelSubtitle& subtitle : title.Subtitles)
        MeasureGlyphs(subtitle, labels);
    // Parts are taken from 1 up to the first one missing, so files after a gap are left out.
    for (int part = 1; std::filesystem::exists(folder / "VIDEO_TS" / ("VTS_01_" + std::to_string(part) + ".VOB"));
         ++part)
        title.Vobs.push_back(folder / "VIDEO_TS" / ("VTS_01_" + std::to_string(part) + ".VOB"));
    if (title.Subtitles.empty() || title.Vobs.empty())
        Fail(folder, 0, "holds no labelled title");
    return title;
}

} // namespace pelkin::corpus
