// The scene floor: the least work that draws the game's frame. Plain GLUT and GL, none of the
// kit but its font table: the game's window, clear, frame-rate cap and eight count lines a frame
// (bench/floorWindow.cpp, as bench/floor.cpp), and the game's picture: the brown pen, the
// grey-tinted rat, the count box and its text, eight black-tinted kitties, each picture a texture
// of its own with linear filtering. Blending is on only for the pictures, which are see-through;
// only the colour buffer is cleared. Everything stands still where the game starts it under the
// benchmarks' fixed seed (bench/fixedSeed.cpp), wholly inside the window, so every frame costs the
// same.
//
// With --with-sound it also opens OpenAL Soft's default device and holds the mew in a buffer
// attached to a source, as the game does before its first mew: the sound system's own cost.
#include <AL/al.h>
#include <AL/alc.h>
#include <FreeImage.h>
#include <GL/gl.h>
#include <mpg123.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "floorWindow.h"
#include "ofBitmapFontGlyphs.h"

namespace {
constexpr int kittyCount = 8;
constexpr float grey = 200 / 255.0f;
constexpr char countText[] = "You have 8 left to herd!";
constexpr int textLeft = 30;  // the game's text cell, top-left corner in window pixels
constexpr int textTop = 19;
constexpr float penLeft = 527, penTop = 37;
constexpr float ratLeft = 407, ratTop = 607;
constexpr std::array<std::array<float, 2>, kittyCount> kittyPlaces{{{529, 537},
                                                                    {826, 461},
                                                                    {214, 463},
                                                                    {556, 597},
                                                                    {867, 206},
                                                                    {883, 379},
                                                                    {906, 177},
                                                                    {225, 295}}};

GLuint ratTexture = 0;
std::array<GLuint, kittyCount> kittyTextures{};
std::vector<GLint> textCorners;  // quads of the text's set pixels, x and y per corner

// A picture file as a texture, rows top first; 0 when it cannot be read.
GLuint loadTexture(const char* path) {
  FIBITMAP* file = FreeImage_Load(FreeImage_GetFileType(path, 0), path, 0);
  if (!file) return 0;
  FIBITMAP* picture = FreeImage_ConvertTo32Bits(file);
  FreeImage_Unload(file);
  if (!picture) return 0;
  FreeImage_FlipVertical(picture);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(FreeImage_GetWidth(picture)),
               static_cast<GLsizei>(FreeImage_GetHeight(picture)), 0, GL_BGRA, GL_UNSIGNED_BYTE,
               FreeImage_GetBits(picture));
  FreeImage_Unload(picture);
  return texture;
}

// One quad per horizontal run of set pixels in the text's glyphs.
void prepareText() {
  int cellLeft = textLeft;
  for (const char character : std::string(countText)) {
    const ofBitmapGlyph& glyph = ofBitmapFontGlyph(character);
    for (int row = 0; row < ofBitmapFontCellHeight; ++row) {
      for (int column = 0; column < ofBitmapFontCellWidth; ++column) {
        const auto inked = [&](int at) {
          return (glyph[row] >> (ofBitmapFontCellWidth - 1 - at)) & 1;
        };
        if (!inked(column)) continue;
        const int start = column;
        while (column < ofBitmapFontCellWidth && inked(column)) ++column;
        const int top = textTop + row;
        textCorners.insert(textCorners.end(),
                           {cellLeft + start, top, cellLeft + column, top, cellLeft + column,
                            top + 1, cellLeft + start, top + 1});
      }
    }
    cellLeft += ofBitmapFontCellWidth;
  }
}

ALCdevice* soundDevice = nullptr;
ALCcontext* soundContext = nullptr;

// At exit, as the game does; OpenAL Soft complains about a device left open.
void closeSound() {
  alcMakeContextCurrent(nullptr);
  if (soundContext) alcDestroyContext(soundContext);
  if (soundDevice) alcCloseDevice(soundDevice);
}

void holdOneSound() {
  soundDevice = alcOpenDevice(nullptr);
  soundContext = soundDevice ? alcCreateContext(soundDevice, nullptr) : nullptr;
  std::atexit(closeSound);
  if (!soundContext || !alcMakeContextCurrent(soundContext)) return;
  mpg123_init();
  mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  std::vector<short> samples;
  if (decoder && mpg123_open(decoder, "data/mew.mp3") == MPG123_OK &&
      mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK) {
    std::array<short, 4096> block{};
    std::size_t got = 0;
    while (mpg123_read(decoder, block.data(), sizeof block, &got) == MPG123_OK || got > 0) {
      samples.insert(samples.end(), block.begin(), block.begin() + got / sizeof(short));
      if (got == 0) break;
    }
  }
  mpg123_delete(decoder);
  ALuint buffer = 0;
  ALuint source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(short)), static_cast<ALsizei>(rate));
  alGenSources(1, &source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

void drawPicture(GLuint texture, float x, float y, float width, float height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(x, y);
  glTexCoord2f(1, 0);
  glVertex2f(x + width, y);
  glTexCoord2f(1, 1);
  glVertex2f(x + width, y + height);
  glTexCoord2f(0, 1);
  glVertex2f(x, y + height);
  glEnd();
}

void drawScene() {
  glClearColor(grey, grey, grey, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(150, 80, 50);
  glRectf(penLeft, penTop, penLeft + 300, penTop + 250);

  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glColor3ub(150, 150, 150);
  drawPicture(ratTexture, ratLeft, ratTop, 50, 30);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);

  glColor3ub(40, 40, 0);
  glRecti(5, 5, 225, 55);
  glColor3ub(255, 255, 255);
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(textCorners.size() / 2));

  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glColor3ub(0, 0, 0);
  for (int kitty = 0; kitty < kittyCount; ++kitty) {
    drawPicture(kittyTextures[kitty], kittyPlaces[kitty][0], kittyPlaces[kitty][1], 100, 100);
  }
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
}

}  // namespace

int main(int argc, char** argv) {
  const bool withSound = argc > 1 && std::string(argv[1]) == "--with-sound";
  floorOpenWindow("kittypen-scene-floor");

  if (withSound) holdOneSound();
  ratTexture = loadTexture("data/ratty.png");
  for (GLuint& texture : kittyTextures) texture = loadTexture("data/kitty.png");
  prepareText();
  glVertexPointer(2, GL_INT, 0, textCorners.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_PROJECTION);
  glOrtho(0, floorWindowWidth, floorWindowHeight, 0, -1, 1);  // window pixels, origin top-left
  glMatrixMode(GL_MODELVIEW);
  floorRunFrames(drawScene);
}
