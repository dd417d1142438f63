#include "extraction/IfoFile.h"

#include "core/AtomicFile.h"
#include "core/CodePage.h"

#include <cctype>
#include <cstdio>
#include <system_error>

namespace pelkin {

namespace {

constexpr std::size_t SectorBytes = 2048;
// Far above the few sectors of a real title set's IFO.
constexpr std::size_t MaxIfoBytes = std::size_t {4} << 20;

// Offsets in the title set's header (VTS_MAT).
constexpr std::size_t TitlePgcTableSector = 0x0CC;
constexpr std::size_t VideoAttributes = 0x200;
constexpr std::size_t SubPictureStreamCount = 0x254;
constexpr std::size_t SubPictureAttributes = 0x256; // 6 bytes per stream.
constexpr std::size_t MaxSubPictureStreams = 32;

// Offsets in a program chain (PGC).
constexpr std::size_t PlaybackTime = 0x04;
constexpr std::size_t SubPictureControl = 0x1C; // 4 bytes per stream.
constexpr std::size_t ColourTable = 0xA4; // 16 entries of 0, Y, Cr, Cb.
constexpr std::size_t PgcFixedPart = 0xEC;

std::string Hex(std::size_t offset)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%04zX", offset);
    return text;
}

[[noreturn]] void Fail(std::size_t offset, const std::string& what)
{
    throw TitleInfoError("offset " + Hex(offset) + ": " + what);
}

class IfoBytes {
public:
    explicit IfoBytes(std::string_view bytes)
        : bytes_(bytes)
    {
    }
    std::size_t Size() const { return bytes_.size(); }
    // Throws unless count bytes from offset are in the file; what names them in the message.
    void Need(std::size_t offset, std::size_t count, const std::string& what) const
    {
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            Fail(offset, "the file (" + std::to_string(bytes_.size()) + " bytes) ends before " + what);
    }
    uint8_t Byte(std::size_t offset) const { return static_cast<uint8_t>(bytes_[offset]); }
    uint32_t Number(std::size_t offset, int size) const
    {
        uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | Byte(offset + static_cast<std::size_t>(i));
        return value;
    }

private:
    std::string_view bytes_;
};

VideoInfo ReadVideo(const IfoBytes& ifo)
{
    const uint8_t attributes = ifo.Byte(VideoAttributes);
    const unsigned standard = (attributes >> 4) & 3;
    const unsigned aspect = (attributes >> 2) & 3;
    if (standard > 1)
        Fail(VideoAttributes, "video standard " + std::to_string(standard) + " is neither NTSC nor PAL");
    if (aspect != 0 && aspect != 3)
        Fail(VideoAttributes, "aspect code " + std::to_string(aspect) + " is neither 4:3 nor 16:9");
    // The resolution, in bits 5..3 of the second byte: 3 is 352 × 288 (PAL) or 352 × 240 (NTSC).
    const bool halfHeight = ((ifo.Byte(VideoAttributes + 1) >> 3) & 7) == 3;
    return VideoInfo {static_cast<VideoStandard>(standard), aspect == 3, halfHeight, 0};
}

std::string ReadLanguage(const IfoBytes& ifo, std::size_t attributes)
{
    if ((ifo.Byte(attributes) & 3) != 1)
        return {}; // No language code given.
    const char first = static_cast<char>(ifo.Byte(attributes + 2));
    const char second = static_cast<char>(ifo.Byte(attributes + 3));
    if (!std::isalpha(static_cast<unsigned char>(first)) || !std::isalpha(static_cast<unsigned char>(second)))
        return {}; // Authoring tools write zeros or blanks here; that is no language, and no fault.
    return AsciiLowered(std::string {first, second});
}

int BcdDigits(const IfoBytes& ifo, std::size_t offset, unsigned mask)
{
    const unsigned value = ifo.Byte(offset) & mask;
    if ((value >> 4) > 9 || (value & 0x0F) > 9)
        Fail(offset, "the playback time is not in decimal digits");
    return static_cast<int>((value >> 4) * 10 + (value & 0x0F));
}

// Hours, minutes, seconds and frames in BCD; the frames' two high bits give the frame rate.
int64_t ReadPlaybackTime(const IfoBytes& ifo, std::size_t at)
{
    const int hours = BcdDigits(ifo, at, 0xFF);
    const int minutes = BcdDigits(ifo, at + 1, 0xFF);
    const int seconds = BcdDigits(ifo, at + 2, 0xFF);
    const int frames = BcdDigits(ifo, at + 3, 0x3F);
    const int framesPerSecond = (ifo.Byte(at + 3) >> 6) == 3 ? 30 : 25;
    return ((int64_t {hours} * 60 + minutes) * 60 + seconds) * 1000 + frames * 1000 / framesPerSecond;
}

// The start of the longest program chain of the title PGC table.
std::size_t FindTitlePgc(const IfoBytes& ifo, int64_t& lengthMs)
{
    const std::size_t table = std::size_t {ifo.Number(TitlePgcTableSector, 4)} * SectorBytes;
    if (table == 0)
        Fail(TitlePgcTableSector, "the title set has no title PGC table");
    ifo.Need(table, 8, "the title PGC table");
    const std::size_t count = ifo.Number(table, 2);
    if (count == 0)
        Fail(table, "the title PGC table holds no program chain");
    ifo.Need(table + 8, count * 8, "the table's " + std::to_string(count) + " search pointers");
    std::size_t longest = 0;
    lengthMs = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t pointer = table + 8 + 8 * i;
        const std::size_t pgc = table + ifo.Number(pointer + 4, 4);
        ifo.Need(pgc, PgcFixedPart, "program chain " + std::to_string(i + 1) + " (pointer at " + Hex(pointer) + ")");
        if (const int64_t length = ReadPlaybackTime(ifo, pgc + PlaybackTime); length > lengthMs) {
            lengthMs = length;
            longest = pgc;
        }
    }
    return longest;
}

std::string LookedUp(const std::filesystem::path& file, std::string what)
{
    return file.filename().string() + ": " + what;
}

// The entry of folder whose name is name in any letter case.
std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        if (AsciiLowered(it->path().filename().string()) == AsciiLowered(name))
            return it->path();
    }
    return std::nullopt;
}

} // namespace

TitleInfo ParseIfo(std::string_view bytes)
{
    const IfoBytes ifo(bytes);
    if (ifo.Size() < SectorBytes)
        throw TitleInfoError("the file has " + std::to_string(ifo.Size()) + " bytes, fewer than the "
            + std::to_string(SectorBytes) + " of its header");
    if (bytes.substr(0, 12) != "DVDVIDEO-VTS")
        Fail(0, "no DVDVIDEO-VTS mark: not the IFO file of a title set");
    TitleInfo info;
    info.Video = ReadVideo(ifo);
    const std::size_t streams = ifo.Number(SubPictureStreamCount, 2);
    if (streams > MaxSubPictureStreams)
        Fail(SubPictureStreamCount, std::to_string(streams) + " subpicture streams, more than 32");
    const std::size_t pgc = FindTitlePgc(ifo, info.Video->LengthMs);
    for (std::size_t i = 0; i < streams; ++i) {
        // The sub-stream numbers for 4:3, then for 16:9 wide, letterbox and pan-scan; bit 7 marks the stream as
        // present in this chain. The letterbox and pan-scan numbers are often left at 0 when unused, so only the
        // number for the title's own aspect is taken.
        const std::size_t control = pgc + SubPictureControl + 4 * i;
        if ((ifo.Byte(control) & 0x80) == 0)
            continue;
        const auto id = static_cast<uint8_t>(0x20 + (ifo.Byte(control + (info.Video->Wide ? 1 : 0)) & 0x1F));
        if (!FindStream(info, id))
            info.Streams.push_back({id, ReadLanguage(ifo, SubPictureAttributes + 6 * i)});
    }
    info.Palette.emplace();
    for (std::size_t entry = 0; entry < info.Palette->size(); ++entry) {
        const std::size_t at = pgc + ColourTable + 4 * entry;
        (*info.Palette)[entry] = YCrCbToRgb(ifo.Byte(at + 1), ifo.Byte(at + 2), ifo.Byte(at + 3));
    }
    return info;
}

TitleInfoLookup FindIfo(const std::filesystem::path& vob)
{
    const std::string name = AsciiLowered(vob.filename().string());
    // VTS_nn_m.VOB: the set's IFO is VTS_nn_0.IFO.
    if (name.size() != 12 || !name.starts_with("vts_") || name[6] != '_' || !name.ends_with(".vob")
        || !std::isdigit(static_cast<unsigned char>(name[4])) || !std::isdigit(static_cast<unsigned char>(name[5])))
        return {};
    const std::string base = "VTS_" + name.substr(4, 3) + "0";
    TitleInfoLookup lookup;
    for (const char* extension : {".IFO", ".BUP"}) {
        const std::optional<std::filesystem::path> file = FindInFolder(vob.parent_path(), base + extension);
        if (!file)
            continue;
        try {
            TitleInfo info = ParseIfo(ReadWholeFile(*file, MaxIfoBytes));
            info.File = *file;
            lookup.Info = std::move(info);
            return lookup;
        } catch (const std::exception& error) { // FileError or TitleInfoError.
            lookup.Notice += (lookup.Notice.empty() ? "" : "; ") + LookedUp(*file, error.what());
        }
    }
    if (lookup.Notice.empty())
        lookup.Notice = "no " + base + ".IFO or .BUP beside " + vob.filename().string();
    return lookup;
}

} // namespace pelkin
