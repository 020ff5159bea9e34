/*
 * Names starting with '/', with ':' second, or already under data/ pass unchanged; others gain
 * data/.
 */
#include "ofDataPath.h"

std::string ofToDataPath(const std::string& fileName) {
  const bool absolute =
      (!fileName.empty() && fileName[0] == '/') || (fileName.size() > 1 && fileName[1] == ':');
  if (absolute || fileName.starts_with("data/")) return fileName;
  return "data/" + fileName;
}
