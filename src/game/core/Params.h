// One shooting station of the contest: where its balls lie and how they are
// turned (their local axes are the frame of the launch velocity), where the
// camera stands, and how a swipe maps onto the launch velocity.
#pragma once

namespace swish {

struct Params {
  Params(float perfectX, float perfectY, float perfectZ, float conX, float conY,
         float cameraPositionX, float cameraPositionY, float cameraPositionZ, float cameraRotationX,
         float cameraRotationY, float cameraRotationZ, float ballPositionX, float ballPositionY,
         float ballPositionZ, float ballRotationX, float ballRotationY, float ballRotationZ)
      : perfectX(perfectX),
        perfectY(perfectY),
        perfectZ(perfectZ),
        conX(conX),
        conY(conY),
        cameraPositionX(cameraPositionX),
        cameraPositionY(cameraPositionY),
        cameraPositionZ(cameraPositionZ),
        cameraRotationX(cameraRotationX),
        cameraRotationY(cameraRotationY),
        cameraRotationZ(cameraRotationZ),
        ballPositionX(ballPositionX),
        ballPositionY(ballPositionY),
        ballPositionZ(ballPositionZ),
        ballRotationX(ballRotationX),
        ballRotationY(ballRotationY),
        ballRotationZ(ballRotationZ) {}

  // Base launch velocity, in the ball's local frame.
  float perfectX, perfectY, perfectZ;
  // Horizontal swipe pixels / conX = sideways offset; conY scales the
  // normalised swipe strength into the upward offset.
  float conX, conY;
  float cameraPositionX, cameraPositionY, cameraPositionZ;
  // Euler degrees, applied Z, then X, then Y.
  float cameraRotationX, cameraRotationY, cameraRotationZ;
  float ballPositionX, ballPositionY, ballPositionZ;
  float ballRotationX, ballRotationY, ballRotationZ;
};

}  // namespace swish
