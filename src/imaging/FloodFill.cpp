/*
 * Fills a region run by run: a seed popped from the stack is widened to its whole run, the run is
 * painted, and PushRuns seeds the runs of oldColour touching it above and below.
 */
#include "imaging/FloodFill.h"

namespace pelkin {

namespace {

// Pushes one seed for every run of oldColour in row y between left and right, both included.
void PushRuns(const Picture& picture, int left, int right, int y, Rgb oldColour, std::vector<FillSeed>& stack)
{
    if (y < 0 || y >= picture.Height())
        return;
    const Rgb* row = picture.Row(y);
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
        const bool match = row[x] == oldColour;
        // One seed per run is enough: once popped, it widens both ways, even past left and right.
        if (match && !inRun)
            stack.push_back({x, y});
        inRun = match;
    }
}

} // namespace

void FloodFill(Picture& picture, int x, int y, Rgb oldColour, Rgb newColour, std::vector<FillSeed>& stack)
{
    // With equal colours, painted pixels would still match and the loop would never end.
    if (oldColour == newColour || !picture.Contains(x, y) || picture.At(x, y) != oldColour)
        return;
    stack.clear();
    stack.push_back({x, y});
    while (!stack.empty()) {
        const FillSeed seed = stack.back();
        stack.pop_back();
        Rgb* row = picture.Row(seed.Y);
        // A run can be seeded from several neighbours; by the later seeds it is already painted.
        if (row[seed.X] != oldColour)
            continue;
        int left = seed.X;
        while (left > 0 && row[left - 1] == oldColour)
            --left;
        int right = seed.X;
        while (right + 1 < picture.Width() && row[right + 1] == oldColour)
            ++right;
        for (int i = left; i <= right; ++i)
            row[i] = newColour;
        PushRuns(picture, left, right, seed.Y - 1, oldColour, stack);
        PushRuns(picture, left, right, seed.Y + 1, oldColour, stack);
    }
}

void FloodFill(Picture& picture, int x, int y, Rgb oldColour, Rgb newColour)
{
    std::vector<FillSeed> stack;
    FloodFill(picture, x, y, oldColour, newColour, stack);
}

} // namespace pelkin
