/*
 * These are gtest predicates for laid-out frames. sameFrame compares two rectangles coordinate by
 * coordinate within layoutTolerance. framesNested walks a LaidOutNode tree depth-first, checks
 * sizes and containment, and stops at the first failure. Both return an AssertionResult whose
 * message names the offending frame, so they belong inside EXPECT_TRUE or ASSERT_TRUE.
 */
#pragma once

#include "Platform/ViewKit/LaidOutNode.h"

#include <QRectF>
#include <gtest/gtest.h>
#include <string>

namespace Testing {

// Frames compared to a thousandth of a point: layout sums fractions.
inline constexpr double layoutTolerance = 1e-3;

inline ::testing::AssertionResult sameFrame(const QRectF& actual, const QRectF& expected)
{
    // Each of x, y, width and height must differ by less than the tolerance: a width of 36.0004
    // against 36 passes, while 36.002 fails.
    const bool same = std::abs(actual.x() - expected.x()) < layoutTolerance &&
                      std::abs(actual.y() - expected.y()) < layoutTolerance &&
                      std::abs(actual.width() - expected.width()) < layoutTolerance &&
                      std::abs(actual.height() - expected.height()) < layoutTolerance;
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "frame (" << actual.x() << ", " << actual.y() << ", " << actual.width() << " x "
           << actual.height() << ") is not (" << expected.x() << ", " << expected.y() << ", "
           << expected.width() << " x " << expected.height() << ")";
}

// Every frame has no negative size and lies inside its parent's frame.
inline ::testing::AssertionResult framesNested(const Platform::LaidOutNode& node,
                                               const std::string& path = "root")
{
    const QRectF& frame = node.frame;
    // A size of -0.0005 counts as zero rather than negative, for the same rounding reason.
    if (frame.width() < -layoutTolerance || frame.height() < -layoutTolerance) {
        return ::testing::AssertionFailure() << path << " has a negative size";
    }
    for (std::size_t index = 0; index < node.children.size(); ++index) {
        const Platform::LaidOutNode& child = node.children[index];
        // Paths are child indexes counted from the root; root/0/2 is the third child of the first
        // child.
        const std::string childPath = path + "/" + std::to_string(index);
        const QRectF& inner = child.frame;
        if (inner.left() < frame.left() - layoutTolerance || inner.top() < frame.top() - layoutTolerance ||
            inner.right() > frame.right() + layoutTolerance ||
            inner.bottom() > frame.bottom() + layoutTolerance) {
            return ::testing::AssertionFailure() << childPath << " lies outside its parent";
        }
        if (auto nested = framesNested(child, childPath); !nested) {
            return nested;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace Testing
