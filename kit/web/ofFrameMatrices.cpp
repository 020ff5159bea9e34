#include "ofFrameMatrices.h"

#include <cmath>
#include <numbers>

ofFrameMatrices ofFrameMatricesFor(int width, int height) {
  const double halfWidth = width / 2.0;
  const double halfHeight = height / 2.0;
  const double fieldOfView = 60.0;
  const double eyeDistance = halfHeight / std::tan(fieldOfView / 2.0 * std::numbers::pi / 180.0);
  const double near = eyeDistance / 10.0;
  const double far = eyeDistance * 10.0;

  // gluPerspective, as a frustum.
  const double top = near * std::tan(fieldOfView * std::numbers::pi / 360.0);
  const double right = top * (static_cast<double>(width) / height);
  ofFrameMatrices matrices{};
  matrices.projection[0] = static_cast<float>(near * 2 / (right + right));
  matrices.projection[5] = static_cast<float>(near * 2 / (top + top));
  matrices.projection[10] = static_cast<float>(-(far + near) / (far - near));
  matrices.projection[11] = -1.0f;
  matrices.projection[14] = static_cast<float>(-(far * near * 2) / (far - near));

  // Looking down the z axis from the eye at the canvas's middle, then y flipped and moved so that
  // the origin is the top-left corner; each step is exact but the eye's distance.
  matrices.modelView[0] = 1.0f;
  matrices.modelView[5] = -1.0f;
  matrices.modelView[10] = 1.0f;
  matrices.modelView[12] = static_cast<float>(-halfWidth);
  matrices.modelView[13] = static_cast<float>(-halfHeight + height);
  matrices.modelView[14] = static_cast<float>(-eyeDistance);
  matrices.modelView[15] = 1.0f;
  return matrices;
}
