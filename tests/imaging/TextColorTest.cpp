#include "imaging/TextColor.h"
#include "imaging/TextColorDialog.h"
#include "imaging/UnitBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace pelkin {
namespace {

using Rows = std::vector<std::string>;

// A picture of 50-pixel rows filled in order with runs of colours; a run of any other colour is the first met.
Picture Filled(const std::vector<std::pair<Rgb, int>>& runs)
{
    int total = 0;
    for (const auto& run : runs)
        total += run.second;
    Picture picture(50, (total + 49) / 50);
    int i = 0;
    for (const auto& [colour, count] : runs)
        for (int n = 0; n < count; ++n, ++i)
            picture.Set(i % 50, i / 50, colour);
    return picture;
}

constexpr Rgb Grey1 = 0x555555;
constexpr Rgb Grey2 = 0xAAAAAA;
constexpr Rgb Mark = 0xFF0000; // Not one of the greys: neither counted nor met.

TEST(DetectTextColor, ProposesTheSecondGreyUnlessItWasMetFirst)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<Rgb, int>> Runs; // Black fills the last row's rest, which counts too.
        uint8_t Proposal;
    };
    const Case cases[] = {
        {"order 0 3 1 2, 3 met first", {{Black, 10}, {White, 300}, {Grey1, 200}, {Black, 990}}, 1},
        {"order 0 3 1 2, 1 met first", {{Mark, 400}, {Grey1, 200}, {White, 300}, {Black, 1000}}, 3},
        {"all black", {{Black, 500}}, 1},
        {"1 and 3 tie: 1 stays before 3", {{Grey2, 5}, {White, 10}, {Grey1, 10}, {Black, 75}}, 1},
        {"0 and 1 tie: 0 stays first", {{Grey1, 50}, {Black, 50}}, 2},
        {"1 most, black second", {{Black, 200}, {Grey1, 1000}, {Grey2, 100}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DetectTextColor(Filled(c.Runs)), c.Proposal);
    }
}

TEST(CropToText, CutsToTheBoxAroundTheTextPixels)
{
    struct Case {
        const char* Name;
        Rows Picture;
        Rows Cropped;
    };
    const Case cases[] = {
        {"one pixel", {"00000000", "00000000", "00000020"}, {"2"}},
        {"box of several", {"000000", "012000", "000102", "000000"}, {"2000", "0102"}},
        {"no text", {"0110", "0330"}, {"0110", "0330"}},
        {"everything", {"22", "22"}, {"22", "22"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picture picture(static_cast<int>(c.Picture[0].size()), static_cast<int>(c.Picture.size()));
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.Set(x, y, GreyOfCode(static_cast<unsigned>(c.Picture[y][x] - '0')));
        CropToText(picture, Grey2);
        EXPECT_EQ(Codes(picture), c.Cropped);
    }
    Picture picture(720, 100);
    picture.Set(5, 7, Grey2);
    CropToText(picture, Grey2);
    EXPECT_EQ(Codes(picture), (Rows {"2"}));
}

TEST(TextColorPreview, ShowsTheChosenGreyWhiteAndTheRestBlack)
{
    Picture picture(3, 2);
    picture.Set(0, 0, Grey1);
    picture.Set(1, 0, White);
    picture.Set(2, 1, Grey1);
    Picture preview(9, 9, Mark);
    TextColorPreview(picture, Grey1, preview);
    EXPECT_EQ(Codes(preview), (Rows {"300", "003"}));
}

TEST(TextColorDialogSize, GrowsOnlyForLargePreviews)
{
    struct Case {
        int Width;
        int Height;
        DialogSize Size;
    };
    const Case cases[] = {
        {720, 100, {744, 220}},
        {500, 200, {600, 292}},
        {577, 128, {600, 220}},
        {578, 129, {602, 221}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        EXPECT_EQ(TextColorDialogSize(Picture(c.Width, c.Height)), c.Size);
    }
}

class ScriptedTextColorDialog : public TextColorDialog {
public:
    explicit ScriptedTextColorDialog(std::optional<uint8_t> answer)
        : answer_(answer)
    {
    }
    std::optional<uint8_t> ChooseTextColor(const Picture& picture) override
    {
        AskedSizes.emplace_back(picture.Width(), picture.Height());
        return answer_;
    }
    std::vector<std::pair<int, int>> AskedSizes;

private:
    std::optional<uint8_t> answer_;
};

TEST(ChooseTextColor, StoresTheCodeAndItsGreyOrLeavesTheChoiceOnSkip)
{
    const Picture picture(7, 3);
    TextColorChoice choice;
    ScriptedTextColorDialog skip(std::nullopt);
    EXPECT_FALSE(ChooseTextColor(skip, picture, choice));
    EXPECT_FALSE(choice.Chosen());
    EXPECT_EQ(choice.TextColor, White);
    ScriptedTextColorDialog ok(2);
    EXPECT_TRUE(ChooseTextColor(ok, picture, choice));
    EXPECT_EQ(choice.TextColorIndex, 2);
    EXPECT_EQ(choice.TextColor, Grey2);
    EXPECT_EQ(ok.AskedSizes, (std::vector<std::pair<int, int>> {{7, 3}}));
    EXPECT_EQ(ColorItemText(3), "Color 3");
}

} // namespace
} // namespace pelkin
