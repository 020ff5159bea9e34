// The decoder program's side of the exchange: every request gets one answer, whatever the
// decoding does, and a request that breaks the framing ends the program.
#include "ofPictureDecoderLoop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "ofPictureDecoderProtocol.h"

namespace {
// Requests from a string, answers into one; each path says what its decoding does.
class ScriptedStream : public ofPictureDecoderStream {
 public:
  std::string input;
  std::string output;
  std::string decoded;  // the paths asked for, in order, each followed by a space

  bool read(void* buffer, std::size_t count) override {
    if (count > input.size() - at) return false;
    std::memcpy(buffer, input.data() + at, count);
    at += count;
    return true;
  }
  bool write(const void* buffer, std::size_t count) override {
    output.append(static_cast<const char*>(buffer), count);
    return true;
  }
  bool decode(const std::string& path, ofPixels& pixels, int maxSide) override {
    decoded += path + " ";
    if (path == "runs out of memory") throw std::bad_alloc();
    pixels.data.assign(2, static_cast<unsigned char>(maxSide));
    pixels.width = 2;
    pixels.height = 1;
    pixels.type = OF_IMAGE_GRAYSCALE;
    return path != "refused";
  }

 private:
  std::size_t at = 0;
};

std::string request(const std::string& path, int maxSide, std::size_t claimedLength = 0) {
  ofPictureRequest header;
  header.pathLength = static_cast<std::uint32_t>(claimedLength ? claimedLength : path.size());
  header.maxSide = maxSide;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + path;
}

std::string answer(int width, int height, int type, const std::string& pixels = "") {
  const ofPictureAnswer header{width, height, type};
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + pixels;
}

TEST(ofServePictureRequests, AnswersEveryRequestInTurnUntilTheStreamEnds) {
  ScriptedStream stream;
  stream.input = request("kitty.png", 7) + request("refused", 7) +
                 request("runs out of memory", 7) + request("ratty.png", 9);
  EXPECT_EQ(ofServePictureRequests(stream), 0);
  EXPECT_EQ(stream.decoded, "kitty.png refused runs out of memory ratty.png ");
  EXPECT_EQ(stream.output, answer(2, 1, 1, "\7\7") + answer(0, 0, 0) + answer(0, 0, 0) +
                               answer(2, 1, 1, "\11\11"));
}

TEST(ofServePictureRequests, ARequestThatBreaksTheFramingEndsTheProgram) {
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"a path over the limit", request("x", 7, ofPicturePathLimit + 1)},
      {"a path cut short", request("kitty.png", 7, 20)},
  };
  for (const auto& c : cases) {
    ScriptedStream stream;
    stream.input = request("kitty.png", 7) + c.input;
    EXPECT_EQ(ofServePictureRequests(stream), 1) << c.name;
    EXPECT_EQ(stream.decoded, "kitty.png ") << c.name;
  }
}
}  // namespace
