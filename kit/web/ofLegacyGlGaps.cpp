// The legacy GL calls the browser's GL emulation lacks (glRectf, glGetDoublev) or gets wrong
// (gluLookAt gives a wrong matrix there), built from the calls it does emulate.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {
struct Vector {
  double x, y, z;
};

Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector normalized(const Vector& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0.0) return v;
  return {v.x / length, v.y / length, v.z / length};
}
}  // namespace

// The emulation keeps its matrices in single precision; other queries yield one value here.
void glGetDoublev(GLenum name, GLdouble* values) {
  const bool matrix =
      name == GL_MODELVIEW_MATRIX || name == GL_PROJECTION_MATRIX || name == GL_TEXTURE_MATRIX;
  GLfloat read[16] = {};
  glGetFloatv(name, read);
  for (int i = 0; i < (matrix ? 16 : 1); ++i) values[i] = read[i];
}

void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) {
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(x1, y1);
  glVertex2f(x2, y1);
  glVertex2f(x2, y2);
  glVertex2f(x1, y2);
  glEnd();
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  const Vector forward = normalized({centerX - eyeX, centerY - eyeY, centerZ - eyeZ});
  const Vector side = normalized(cross(forward, {upX, upY, upZ}));
  const Vector up = cross(side, forward);
  // Rows side, up and -forward, stored column by column.
  const GLdouble matrix[16] = {side.x, up.x, -forward.x, 0, side.y, up.y, -forward.y, 0,
                               side.z, up.z, -forward.z, 0, 0,      0,    0,          1};
  glMultMatrixd(matrix);
  glTranslated(-eyeX, -eyeY, -eyeZ);
}
