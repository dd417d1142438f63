/*
 * Checks how text bytes are told apart as UTF-8 or Windows-1252 and carried from one to the other.
 * Detection is tested on short samples, then every byte value except zero makes the round trip
 * through encoding and decoding in both encodings, where decoding relies on that same detection.
 */
#include "core/CodePage.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(CodePage, TellsUtf8FromWindows1252ByTheMarkOrByValidHighBytes)
{
    const struct {
        const char* Name;
        std::string_view Bytes;
        TextEncoding Expected;
    } cases[] = {
        {"plain ASCII reads the same either way", "Go.\r\n", TextEncoding::Windows1252},
        {"empty", "", TextEncoding::Windows1252},
        {"the mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8},
        {"the mark before ASCII", "\xEF\xBB\xBFGo.", TextEncoding::Utf8},
        {"e acute and the euro sign in UTF-8", "caf\xC3\xA9 \xE2\x82\xAC", TextEncoding::Utf8},
        {"a four-byte sequence", "\xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"e acute in Windows-1252", "caf\xE9", TextEncoding::Windows1252},
        {"a lead byte cut by the end", "caf\xC3", TextEncoding::Windows1252},
        {"a lead byte without its continuation", "\xC3(", TextEncoding::Windows1252},
        {"an overlong slash", "\xC0\xAF", TextEncoding::Windows1252},
        {"a surrogate", "\xED\xA0\x80", TextEncoding::Windows1252},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Windows1252},
        {"valid UTF-8 first, Windows-1252 later", "\xC3\xA9 \xE9", TextEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DetectEncoding(c.Bytes), c.Expected);
    }
}

TEST(CodePage, EveryByteSurvivesWritingAndReadingInEitherEncoding)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = EncodeText(all, TextEncoding::Utf8);
    // The bytes 1 to 127 take one byte each in UTF-8, so 0x80 begins at index 127. This also shows
    // that no mark was put in front, which would shift it by three.
    EXPECT_EQ(utf8.substr(0x80 - 1 + 0, 3), "\xE2\x82\xAC"); // 0x80 is the euro sign.
    EXPECT_EQ(DecodeFileText(utf8), all);
    EXPECT_EQ(EncodeText(all, TextEncoding::Windows1252), all);
    // The run of high bytes starts with 0x80, which cannot begin a UTF-8 sequence, so the text is
    // read as Windows-1252.
    EXPECT_EQ(DecodeFileText(all), all);
    // The literal is split after the mark because a hexadecimal escape takes in all the hex digits
    // that follow, and "ca" would be two of them. The Chinese character has no place in
    // Windows-1252 and becomes "?".
    EXPECT_EQ(DecodeFileText("\xEF\xBB\xBF"
                             "caf\xC3\xA9 \xE4\xB8\xAD"),
        "caf\xE9 ?");
}

} // namespace
} // namespace pelkin
