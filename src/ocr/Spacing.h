// Where the spaces of a line stand: either at a fixed number of empty columns between two boxes, or decided from
// the gaps of the subpicture and of those before it in the run, measured against the height of their letters.
#pragma once

#include "ocr/LineTable.h"
#include "ocr/OcrSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pelkin {

// Gaps, each width in quarters of a pixel once with its count, narrowest first.
using GapCounts = std::map<int32_t, int64_t>;

// The sides of the letters recognised in a run, learned from the gaps that the automatic spacing reads clearly.
// Letters are drawn at their advances, so the columns between two boxes are the right side of the one plus the left
// side of the other, and between words what a space adds. The sides tell a word gap beside a tail or a terminal,
// which the ink measures as close as some letter gaps, from those letter gaps.
class LetterSides {
public:
    // A side: a character's code, and whether it is drawn italic.
    static int Side(unsigned char character, bool italic) { return 2 * character + (italic ? 1 : 0); }

    void Clear();
    // A title meets a few thousand different pairs and widths; a hostile one is counted no further than this.
    static constexpr std::size_t MaxCounts = 1 << 16;

    // Counts a clear gap of boxGap columns between a letter with the right side left and one with the left side
    // right, unless the run holds MaxCounts others already.
    void Learn(int left, int right, int32_t boxGap, bool space);
    // True when the run has shown a letter gap and a word gap, and boxGap exceeds what the two sides leave between
    // letters by more than half of what a space adds; a side the run has not shown is half the usual letter gap.
    bool WiderThanLetters(int left, int right, int32_t boxGap);
    // True when the run has shown a letter gap and a word gap, a clear gap beside one of the two sides at least,
    // and boxGap exceeds what the sides leave between letters by less than half of what a space adds.
    bool NarrowAsLetters(int left, int right, int32_t boxGap);
    // True when the run has shown a clear gap beside either side.
    bool Seen(int left, int right) const { return rightSeen_[left] > 0 || leftSeen_[right] > 0; }

private:
    static constexpr int Sides = 512;
    // The clear gaps of one pair of sides and width, and how many times the run met them.
    struct Gap {
        int Right; // The right side of the letter before it,
        int Left; // and the left side of the one after it.
        double Width;
        bool Taught; // Read as a word gap,
        bool Space; // and counted as one by the last fit.
        double Times;
    };
    void Fit();
    // Refines the sides and what a space adds, from space, by sweeps of least squares; gives what a space adds as
    // the word gaps' mean excess.
    double Sweep(double usual, double space, int sweeps);
    // The middle one of the word gaps' excess over their sides.
    double MiddleExcess() const;
    // Counts as the other kind each gap whose sides, as the other gaps set them, leave it past the middle of what
    // a space adds (space) by OtherKindMargin of it; true when any gap changed.
    bool TakeOtherKinds(double space);
    static constexpr double OtherKindMargin = 0.1;

    std::map<std::tuple<int, int, int32_t, bool>, std::size_t> index_; // Of each gap in gaps_.
    std::vector<Gap> gaps_;
    GapCounts letterWidths_; // The clear letter gaps and word gaps by their widths in columns.
    GapCounts wordWidths_;
    std::array<double, Sides> rightSeen_ {}; // The gaps met beside each side.
    std::array<double, Sides> leftSeen_ {};
    bool fitted_ = false;
    bool warm_ = false; // The sides of the last fit are a start for the next.
    std::array<double, Sides> right_ {};
    std::array<double, Sides> left_ {};
    double space_ = 0; // What a space adds, or 0 before the run has a letter gap and a word gap.
};

// A gap read as a letter gap between two letters, as the end of the run reads it again: the sides of the two
// letters, the gap between their ink, and where it stands, as the number of characters after it in its line.
struct LetterGap {
    int Left;
    int Right;
    int32_t InkGap;
    std::size_t CharactersAfter;
};

// A line as the run wrote it into the document, with its letter gaps between letters.
struct LineRead {
    std::size_t Subtitle; // Its number in the document's list,
    std::size_t Line; // and in the subtitle, from 0.
    std::string Text;
    std::vector<LetterGap> Gaps;
};

// The gaps between the boxes of the subpictures read so far in a run, counted by the letter height of their
// subpicture and their width in quarters of a pixel. One subpicture has few word gaps, and at a small size drawn
// tight its letter and word gaps lie a pixel apart; the run's many gaps show the parting its own few may hide.
class RunGaps {
public:
    // A title meets a few thousand different heights and widths; a hostile one is counted no further than this.
    static constexpr std::size_t MaxCounts = 1 << 16;

    // The letters' sides, learned once the boxes are recognised: from the columns between their boxes, and from
    // the gaps between their ink in quarters of a pixel.
    LetterSides Sides;
    LetterSides InkSides;
    // The lines read with letter gaps between letters, to read again once the run has learned its sides; a title
    // has a few thousand lines, and a hostile one keeps no more than MaxCounts.
    std::vector<LineRead> LinesRead;

    void Clear()
    {
        counts_.clear();
        Sides.Clear();
        InkSides.Clear();
        LinesRead.clear();
    }
    // Counts the gap, unless the run holds MaxCounts others already.
    void Add(int letterHeight, int32_t gap);
    // The gaps of letters within an eighth of letterHeight.
    GapCounts Near(int letterHeight) const;

private:
    std::map<std::pair<int, int32_t>, int64_t> counts_;
};

// True when at least MinSpaceWidth empty columns stand between box j and box j + 1 of the line, a number that
// is negative when the boxes overlap. Never after the last box.
bool SpaceFollows(const LineTable& table, int line, int box, const OcrSettings& settings);

// Sets SpaceAfter of every box: by SpaceFollows, or with AutoSpaceWidth from the subpicture's own gaps, read
// from the ink of its boxes, and those of the run so far, to which its gaps are added.
void DecideSpaces(const OcrSettings& settings, RunGaps& run, LineTable& table);

} // namespace pelkin
