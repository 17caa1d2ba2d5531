#include "Point.h"
#include "Wrap32.h"

#include <gtest/gtest.h>

TEST(Point, Placeholder) { EXPECT_EQ(plot::MakePoint(-3, 7), (plot::TPoint{-3, 7})); }
