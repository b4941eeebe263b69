// The contest court's hoop, tuned with the real Bullet world (tests/court) so
// that every station's preset throw and straight banded swipe drop through the
// rim and the computer's misses do not.
#pragma once

#include "game/hoop/LanhuanHit.h"
#include "scenes/common/HoopBuilder.h"

namespace swish::court {

// Centre of the rim's ring (the middle of its tube), world coordinates.
inline constexpr float RIM_X = 0.98f;
inline constexpr float RIM_Y = 2.625f;
inline constexpr float RIM_Z = -12.225f;
// Inner edge of the ring: a ball of radius 0.12 has 0.13 of play either way.
inline constexpr float RIM_INNER_RADIUS = 0.25f;
inline constexpr float RIM_TUBE_RADIUS = 0.02f;
inline constexpr float RIM_RING_RADIUS = RIM_INNER_RADIUS + RIM_TUBE_RADIUS;
// Small spheres along the ring, close enough that the ball rolls over them
// like over a tube and can rattle in or out.
inline constexpr int RIM_SEGMENTS = 32;

inline constexpr float BALL_RADIUS = 0.12f;
inline constexpr float BALL_MASS = 0.6f;
inline constexpr float BALL_DRAG = 0.045f;
inline constexpr float BALL_BOUNCINESS = 0.6f;
inline constexpr float BALL_FRICTION = 0.5f;

// The board's front face, behind the rim's centre.
inline constexpr float BOARD_GAP = 0.45f;
inline constexpr float BOARD_WIDTH = 1.8f;
inline constexpr float BOARD_HEIGHT = 1.05f;
inline constexpr float BOARD_THICKNESS = 0.05f;
inline constexpr float BOARD_BOTTOM_BELOW_RIM = 0.15f;

// The net hangs from the ring; its bottom stays above the contest's net floor
// height of 2.1.
inline constexpr int NET_RINGS = 8;
inline constexpr int NET_POINTS_PER_RING = 12;
inline constexpr float NET_TOP_RADIUS = 0.26f;
inline constexpr float NET_BOTTOM_RADIUS = 0.15f;
inline constexpr float NET_LENGTH = 0.42f;

// The goal volume: a box under the ring whose top face lies one ball radius
// below the rim's plane, so a ball inside the ring touches it just as its
// centre passes the plane; it is narrow enough that a ball falling past the
// outside of the rim never reaches it, and thick enough that a ball going
// through overlaps it deeply (a sphere grazing a box's edge can lose its
// contact point for a sub-step and seem to enter twice).
inline constexpr float GOAL_TOP_DEPTH = BALL_RADIUS;
inline constexpr float GOAL_HALF_WIDTH = 0.14f;
inline constexpr float GOAL_THICKNESS = 0.1f;
// The ring trigger just above the plane, and the net's bottom trigger below
// the net.
inline constexpr float RING_TRIGGER_HEIGHT = 0.03f;
// Clear of the rim's spheres, so Bullet never tests the two against each
// other; a ball passing the ring still covers it.
inline constexpr float RING_TRIGGER_HALF_WIDTH = 0.2f;
inline constexpr float OUT_TRIGGER_DEPTH = NET_LENGTH + 0.1f;

// The hoop assembly "Hoop" at the rim's centre. The first point of every ring
// of the net lies under the first point of the ring above, so each ring's
// stretch test starts from a point straight below its father.
inline const HoopGeometry HOOP{
    .name = "Hoop",
    .rimCentre = {RIM_X, RIM_Y, RIM_Z},
    .rimRingRadius = RIM_RING_RADIUS,
    .rimTubeRadius = RIM_TUBE_RADIUS,
    .rimSpheres = RIM_SEGMENTS,
    .rimSurface = {0.5f, 0.5f},
    .rimRestTiltX = LanhuanHit::REST_X,
    .rimLayer = HOOP_RIM_LAYER,
    .netName = "lanwang",
    .logicNetName = "lanwangLogic",
    .net = {.rings = NET_RINGS,
            .pointsPerRing = NET_POINTS_PER_RING,
            .topRadius = NET_TOP_RADIUS,
            .bottomRadius = NET_BOTTOM_RADIUS,
            .length = NET_LENGTH,
            .seamOnZ = true,
            .hem = false},
    .ring = {"huan",
             {0, RING_TRIGGER_HEIGHT, 0},
             {2 * RING_TRIGGER_HALF_WIDTH, 0.02f, 2 * RING_TRIGGER_HALF_WIDTH}},
    .netVolume = {"Into",
                  {0, -0.2f, 0},
                  {2 * NET_BOTTOM_RADIUS + 0.1f, 0.3f, 2 * NET_BOTTOM_RADIUS + 0.1f}},
    .goal = {"BasketballTrigger",
             {0, -GOAL_TOP_DEPTH - GOAL_THICKNESS * 0.5f, 0},
             {2 * GOAL_HALF_WIDTH, GOAL_THICKNESS, 2 * GOAL_HALF_WIDTH}},
    .netBottom = {"OutTrigger",
                  {0, -OUT_TRIGGER_DEPTH, 0},
                  {2 * NET_BOTTOM_RADIUS + 0.1f, 0.02f, 2 * NET_BOTTOM_RADIUS + 0.1f}},
    .volumeLayer = HOOP_VOLUME_LAYER,
    .moves = false,
};

}  // namespace swish::court
