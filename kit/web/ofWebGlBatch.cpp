/*
 * Gathers the frame's rectangles, fills and pictures alike, into one vertex array and draws them
 * at the frame's end in as few calls as the runs allow. ofWebGlSetup must run first, as it makes
 * the one shader program, the vertex and index buffers and the white texture the others use. Each
 * rectangle takes the current colour and blending, and it joins the last run only if that run has
 * the same texture and blending. ofWebGlDrawBatch uploads the vertices, draws run by run, switches
 * GL_BLEND only when a run needs it, and empties the batch.
 */
#include "ofWebGlBatch.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>

#include "ofFrameMatrices.h"

namespace {
// A position in world units, a texture corner from 0 to 1, and a colour in bytes that GL
// normalizes to 0..1 for the shader.
struct Vertex {
  float x, y, u, v;
  std::array<std::uint8_t, 4> colour;
};

// A run of rectangles drawn with one call.
struct Run {
  GLuint texture;
  bool blending;
  // firstRect counts rectangles, not vertices; the draw turns it into an index offset.
  int firstRect, rectCount;
};

// A frame of the game has about 120 rectangles, most of them the count text's strokes; a frame
// with more draws what it has gathered whenever the array is full.
constexpr int mostRects = 2048;
// 2048 rectangles of 4 vertices give indices 0..8191, which fit the 16-bit index type.
constexpr int verticesPerRect = 4;
constexpr int indicesPerRect = 6;

std::array<Vertex, mostRects * verticesPerRect> vertices;
// A run holds at least one rectangle, so there can never be more runs than rectangles.
std::array<Run, mostRects> runs;
int rectCount = 0;
int runCount = 0;

std::array<std::uint8_t, 4> colour{255, 255, 255, 255};
bool blending = false;
// Mirrors GL_BLEND across frames, so that a run sets it only when it changes.
bool blendingInDriver = false;
GLuint whiteTexture = 0;
GLint modelViewUniform = -1;
GLint projectionUniform = -1;
// The matrices are remade and uploaded only when the world's size changes; the program stays in
// use, so its uniforms keep their values between frames.
int worldWidth = 0;
int worldHeight = 0;

constexpr const char* vertexShader = R"(
attribute vec2 position;
attribute vec2 corner;
attribute vec4 colour;
uniform mat4 modelView;
uniform mat4 projection;
varying vec2 textureCorner;
varying vec4 tint;
void main() {
  textureCorner = corner;
  tint = colour;
  gl_Position = projection * (modelView * vec4(position, 0.0, 1.0));
})";

constexpr const char* fragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 textureCorner;
varying vec4 tint;
void main() { gl_FragColor = texture2D(picture, textureCorner) * tint; })";

GLuint compiled(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

void addRect(GLuint texture, float left, float top, float right, float bottom) {
  // A full array is drawn at once and then emptied, so the rectangles already gathered reach the
  // canvas before the ones that follow, and the drawing order is kept.
  if (rectCount == mostRects) ofWebGlDrawBatch();
  // For example, fill, fill, picture, fill with the same blending makes three runs: the fills'
  // white texture, the picture's, then white again.
  if (runCount == 0 || runs[runCount - 1].texture != texture ||
      runs[runCount - 1].blending != blending) {
    runs[runCount++] = {texture, blending, rectCount, 0};
  }
  ++runs[runCount - 1].rectCount;
  // Top-left, top-right, bottom-right, bottom-left, to match the index pattern 0,1,2 and 0,2,3.
  Vertex* corner = &vertices[static_cast<std::size_t>(rectCount) * verticesPerRect];
  corner[0] = {left, top, 0, 0, colour};
  corner[1] = {right, top, 1, 0, colour};
  corner[2] = {right, bottom, 1, 1, colour};
  corner[3] = {left, bottom, 0, 1, colour};
  ++rectCount;
}
}  // namespace

void ofWebGlSetup() {
  const GLuint program = glCreateProgram();
  glAttachShader(program, compiled(GL_VERTEX_SHADER, vertexShader));
  glAttachShader(program, compiled(GL_FRAGMENT_SHADER, fragmentShader));
  // Binding before linking fixes the locations at 0, 1 and 2, the numbers the attribute pointers
  // below use.
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "corner");
  glBindAttribLocation(program, 2, "colour");
  glLinkProgram(program);
  glUseProgram(program);
  modelViewUniform = glGetUniformLocation(program, "modelView");
  projectionUniform = glGetUniformLocation(program, "projection");

  GLuint buffers[2];
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  // Only room is reserved here; each draw fills the used part with glBufferSubData.
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  // Two triangles a rectangle, the same for every frame.
  static std::array<std::uint16_t, mostRects * indicesPerRect> indices;
  for (int rect = 0; rect < mostRects; ++rect) {
    const auto first = static_cast<std::uint16_t>(rect * verticesPerRect);
    const std::array<std::uint16_t, indicesPerRect> corners{
        first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
        first, static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3)};
    for (int i = 0; i < indicesPerRect; ++i) indices[rect * indicesPerRect + i] = corners[i];
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices.data(), GL_STATIC_DRAW);

  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  // NOLINTBEGIN(performance-no-int-to-ptr): GL takes an offset into the buffer as a pointer.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, colour)));
  // NOLINTEND(performance-no-int-to-ptr)

  // Fills sample this: white times the colour is the colour, so one program draws everything.
  const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  // The default minification filter uses mipmaps, which this one-level texture lacks, and that
  // would leave it incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  // The blend function is set once; runs only switch GL_BLEND on and off.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
  blendingInDriver = false;
}

void ofWebGlSetWorldSize(int width, int height) {
  if (width == worldWidth && height == worldHeight) return;
  worldWidth = width;
  worldHeight = height;
  const ofFrameMatrices matrices = ofFrameMatricesFor(width, height);
  glUniformMatrix4fv(modelViewUniform, 1, GL_FALSE, matrices.modelView.data());
  glUniformMatrix4fv(projectionUniform, 1, GL_FALSE, matrices.projection.data());
}

int ofWebGlWorldWidth() { return worldWidth; }
int ofWebGlWorldHeight() { return worldHeight; }

void ofWebGlSetColour(unsigned char red, unsigned char green, unsigned char blue,
                      unsigned char alpha) {
  colour = {red, green, blue, alpha};
}

void ofWebGlSetBlending(bool enabled) { blending = enabled; }

void ofWebGlAddFill(float left, float top, float right, float bottom) {
  addRect(whiteTexture, left, top, right, bottom);
}

void ofWebGlAddPicture(unsigned int texture, float left, float top, float right, float bottom) {
  addRect(texture, left, top, right, bottom);
}

void ofWebGlDrawBatch() {
  if (rectCount == 0) return;
  // Only the used part is sent, for example 120 rectangles send 480 vertices.
  glBufferSubData(GL_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(rectCount * verticesPerRect * sizeof(Vertex)),
                  vertices.data());
  for (int each = 0; each < runCount; ++each) {
    const Run& run = runs[each];
    if (run.blending != blendingInDriver) {
      if (run.blending) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
      blendingInDriver = run.blending;
    }
    glBindTexture(GL_TEXTURE_2D, run.texture);
    // NOLINTBEGIN(performance-no-int-to-ptr): GL takes an offset into the buffer as a pointer.
    glDrawElements(GL_TRIANGLES, run.rectCount * indicesPerRect, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(
                       run.firstRect * indicesPerRect * sizeof(std::uint16_t))));
    // NOLINTEND(performance-no-int-to-ptr)
  }
  rectCount = 0;
  runCount = 0;
}
