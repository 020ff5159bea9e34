/*
 * Opens a 1024 x 764 window and runs testApp in it.
 */
#include "ofMain.h"
#include "testApp.h"

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 1024, 764, OF_WINDOW);
  ofRunApp(new testApp());
  return 0;
}
