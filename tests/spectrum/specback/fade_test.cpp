/*
 * Checks how the fade length follows from the sample count, mainly at its rounding edges.
 */
#include <gtest/gtest.h>

#include "spectrum/specback/specback.h"

TEST(SpecbackFade, SamplesTimesTwoThousandthsRoundedTiesToEven) {
  struct Case {
    int32_t samples, fade;
  };
  // 250 gives 0.5 and rounds to 0, 750 gives 1.5 and rounds to 2.
  const Case cases[] = {{0, 0},     {249, 0},   {250, 0},    {251, 1},    {300, 1},
                        {750, 2},   {1000, 2},  {1250, 2},   {1251, 3},   {1750, 4},
                        {8820, 18}, {44100, 88}, {4194304, 8389}};
  for (const Case& c : cases) EXPECT_EQ(Specback::fadeLength(c.samples), c.fade) << c.samples;
}
