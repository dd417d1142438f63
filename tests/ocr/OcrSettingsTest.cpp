/*
 * Checks that SetOcrDefaults replaces all eleven values listed: each starts out different from its
 * default, so one left untouched fails the comparison.
 */
#include "ocr/OcrSettings.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(OcrSettings, SetOcrDefaultsGivesTheElevenDefaultsInOrder)
{
    OcrSettings settings {0, 1, 0, 1, 1, -10, false, 0, 0, 0, 0};
    SetOcrDefaults(settings);
    const OcrSettings expected {8, 6, 45, 2, 2, 7, true, 980, 2, 2, 6};
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(settings.MinSpaceWidth, 7);
    EXPECT_EQ(settings.Sensibility, 980);
    EXPECT_TRUE(settings.DetachedChar);
}

} // namespace
} // namespace pelkin
