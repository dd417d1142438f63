#include "extraction/SubPictureAssembly.h"

#include "extraction/PackBuilder.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::Pack;
using test::PackBuilder;
using test::UnitBytes;

bool Append(SubPictureUnit& unit, const Pack& pack, TimeCode startOffset = ZeroTimeCode)
{
    const auto packet = FindSubPicturePacket(pack);
    EXPECT_TRUE(packet.has_value());
    StreamClock clock;
    clock.Choice = TimeLine::Stream;
    clock.StartOffset = startOffset;
    return packet && AppendSubPicturePacket(unit, pack, *packet, clock);
}

// A packet with no payload before padding assembles nothing: no unit of zero bytes is counted or dispatched.
TEST(AppendSubPicturePacket, AnEmptyPacketBeforePaddingCompletesNoUnit)
{
    SubPictureUnit unit;
    EXPECT_FALSE(Append(unit, PackBuilder().SubPicture(0x20, {}, 90'000).Padding()));
    EXPECT_EQ(unit.Fill, 0);
    const std::vector<uint8_t> bytes = UnitBytes(100, 100);
    EXPECT_TRUE(Append(unit, PackBuilder().SubPicture(0x20, bytes, 90'000).Padding()));
    EXPECT_EQ(unit.Fill, 100);
}

TEST(AppendSubPicturePacket, CompletesAUnitOfThreePacketsByItsSize)
{
    // 2,019 + 2,024 + 889 bytes, the first packet with a PTS, the last one short and without padding.
    const std::vector<uint8_t> bytes = UnitBytes(4932, 4932);
    const std::span<const uint8_t> all(bytes);
    const Pack first = PackBuilder().SubPicture(0x20, all.first(2019), 90 * 1500);
    const Pack middle = PackBuilder().SubPicture(0x20, all.subspan(2019, 2024), std::nullopt);
    const Pack last = PackBuilder().SubPicture(0x20, all.subspan(4043), std::nullopt);

    SubPictureUnit unit;
    EXPECT_FALSE(Append(unit, first, TimeCode {0, 1, 0, 0}));
    EXPECT_EQ(unit.Size, 4932);
    EXPECT_EQ(unit.Time, (TimeCode {0, 1, 1, 500}));
    EXPECT_FALSE(Append(unit, middle));
    EXPECT_TRUE(Append(unit, last));
    EXPECT_EQ(unit.Fill, 4932);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), unit.Data.begin()));
    EXPECT_EQ(unit.Time, (TimeCode {0, 1, 1, 500})); // Continuation packets carry no time.
}

TEST(AppendSubPicturePacket, FindsTheSubStreamIdWhateverTheHeaderLength)
{
    for (const std::size_t stuffing : {0u, 1u, 7u, 250u}) {
        SCOPED_TRACE(stuffing);
        const std::vector<uint8_t> bytes = UnitBytes(40, 40);
        const Pack pack = PackBuilder().SubPicture(0x21, bytes, 0, stuffing).Padding();
        const auto packet = FindSubPicturePacket(pack);
        ASSERT_TRUE(packet.has_value());
        EXPECT_EQ(packet->SubStreamId, 0x21);
        SubPictureUnit unit;
        EXPECT_TRUE(AppendSubPicturePacket(unit, pack, *packet, StreamClock {}));
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), unit.Data.begin()));
    }
}

TEST(AppendSubPicturePacket, EndsAUnitAtAPaddingPacketThatStartsBy2042)
{
    struct Case {
        std::size_t PaddingStart; // 20 + L.
        bool Complete;
    };
    const Case cases[] = {{100, true}, {2042, true}, {2043, false}, {2044, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PaddingStart);
        // The packet begins at 14 with H = 0: payload from 24, L = PaddingStart - 20.
        const std::vector<uint8_t> bytes = UnitBytes(c.PaddingStart - 24, 60'000);
        PackBuilder pack;
        pack.SubPicture(0x20, bytes, std::nullopt);
        ASSERT_EQ(pack.End, c.PaddingStart);
        pack.Put32(c.PaddingStart, 0x000001BE);
        SubPictureUnit unit;
        EXPECT_EQ(Append(unit, pack), c.Complete);
    }
}

TEST(FindSubPicturePacket, RefusesLengthsThatDoNotFitThePack)
{
    struct Case {
        uint16_t Length; // L.
        uint8_t HeaderLength; // H.
        bool Found;
        std::size_t PayloadLength;
    };
    const Case cases[] = {
        {2028, 0, true, 2024}, // Ends at the last byte of the pack.
        {2029, 0, false, 0},
        {0xFFFF, 0, false, 0},
        {9, 5, true, 0}, // Header data and id, no payload.
        {8, 5, false, 0}, // The id would lie outside the packet.
        {0, 255, false, 0},
        {259, 255, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Length);
        PackBuilder pack;
        pack.SubPicture(0x20, {}, std::nullopt).Put16(18, c.Length);
        pack.Bytes[22] = c.HeaderLength;
        const auto packet = FindSubPicturePacket(pack.Bytes);
        ASSERT_EQ(packet.has_value(), c.Found);
        if (packet) {
            EXPECT_EQ(packet->PayloadOffset, 24u + c.HeaderLength);
            EXPECT_EQ(packet->PayloadLength, c.PayloadLength);
        }
    }
    EXPECT_FALSE(FindSubPicturePacket(PackBuilder().Video().Bytes).has_value());
    EXPECT_FALSE(FindSubPicturePacket(PackBuilder().Navigation(0, 0, 0, 0).Bytes).has_value());
}

TEST(AppendSubPicturePacket, DropsAUnitThatWouldOverflowAndStartsAgainAtTheNextPacket)
{
    const std::vector<uint8_t> full = UnitBytes(2024, 0xFFFF);
    SubPictureUnit unit;
    ASSERT_FALSE(Append(unit, PackBuilder().SubPicture(0x20, full, std::nullopt)));
    const Pack more = PackBuilder().SubPicture(0x20, UnitBytes(2024, 0xABCD), std::nullopt);
    for (int packet = 1; packet < 32; ++packet)
        ASSERT_FALSE(Append(unit, more));
    EXPECT_EQ(unit.Fill, 32 * 2024);
    EXPECT_FALSE(Append(unit, more)); // 66,792 bytes would not fit.
    EXPECT_EQ(unit.Fill, 0);
    EXPECT_EQ(unit.Data[32 * 2024], 0); // Nothing of the dropped packet was written.

    const std::vector<uint8_t> next = UnitBytes(300, 300, 9);
    EXPECT_TRUE(Append(unit, PackBuilder().SubPicture(0x20, next, 0)));
    EXPECT_EQ(unit.Size, 300);
    EXPECT_TRUE(std::equal(next.begin(), next.end(), unit.Data.begin()));
}

TEST(AppendSubPicturePacket, TakesTheSizeOfAUnitThatBeginsInTheMiddleFromItsFirstBytes)
{
    // A file that begins with a continuation packet: no PTS, the time is read from payload bytes.
    SubPictureUnit unit;
    EXPECT_TRUE(Append(unit, PackBuilder().SubPicture(0x20, UnitBytes(1000, 0x0010), std::nullopt)));
    EXPECT_EQ(unit.Size, 0x0010);
    unit.Fill = 0;
    // A payload of one byte still gives a size, from the pack bytes after it.
    EXPECT_FALSE(Append(unit, PackBuilder().SubPicture(0x20, std::vector<uint8_t> {0x7F}, 0)));
    EXPECT_EQ(unit.Fill, 1);
    EXPECT_EQ(unit.Size, 0x7F00);
}

} // namespace
} // namespace pelkin
