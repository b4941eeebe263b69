// The arcade machine's hoop, tuned with the real Bullet world (tests/arcade):
// the strong flick from the middle of the holding band drops through the rim,
// the weak one lands on the ramp well short of it. The hoop assembly
// "lankuang" slides sideways from level 2 on, its rim, board, nets and volumes
// with it.
#pragma once

#include "scenes/common/HoopBuilder.h"

namespace swish::arcade {

// The rim's centre with the hoop at its middle position.
inline constexpr float RIM_Y = 1.80f;
inline constexpr float RIM_Z = 2.81f;
// Inner radius 0.225: a ball of radius 0.12 has 0.105 of play either way.
inline constexpr float RIM_RING_RADIUS = 0.245f;
inline constexpr float RIM_TUBE_RADIUS = 0.02f;

inline const HoopGeometry HOOP{
    .name = "lankuang",
    .rimCentre = {0, RIM_Y, RIM_Z},
    .rimRingRadius = RIM_RING_RADIUS,
    .rimTubeRadius = RIM_TUBE_RADIUS,
    .rimSpheres = 24,
    .rimSurface = {0.4f, 0.45f},
    .rimRestTiltX = 0,
    .rimLayer = HOOP_RIM_LAYER,
    .netName = "lanwang",
    .logicNetName = "logicNet",
    // Any point of a ring is within its layer's stretch limit of every point
    // of the ring above, so the net builds the same whichever point of a ring
    // sorts first.
    .net = {.rings = 6,
            .pointsPerRing = 12,
            .topRadius = 0.235f,
            .bottomRadius = 0.13f,
            .length = 0.33f,
            .seamOnZ = false,
            .hem = true},
    // At the rim's plane.
    .ring = {"huan", {0, 0, 0}, {0.4f, 0.02f, 0.4f}},
    // Inside the net.
    .netVolume = {"Into", {0, -0.17f, 0}, {0.3f, 0.24f, 0.3f}},
    // Small and thin, so only a ball whose centre passes well inside the ring
    // touches it.
    .goal = {"goal", {0, -0.14f, 0}, {0.1f, 0.02f, 0.1f}},
    // Below the net's bottom ring: the ball dropping out starts the swing.
    .netBottom = {"netBottom", {0, -0.37f, 0}, {0.24f, 0.02f, 0.24f}},
    .volumeLayer = HOOP_VOLUME_LAYER,
    .moves = true,
};

}  // namespace swish::arcade
