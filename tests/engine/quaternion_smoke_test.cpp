/*
 * Pins the direction of rotation: a yaw of +90 degrees takes forward to +x.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

TEST(QuaternionSmoke, YawTurnsForwardToRight) {
    engine::Vector3 v = engine::Quaternion::Euler(0, 90, 0) * engine::Vector3::forward();
    EXPECT_NEAR(v.x, 1, 1e-6);
    EXPECT_NEAR(v.z, 0, 1e-6);
}
