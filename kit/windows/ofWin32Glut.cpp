// GLUT's window on Win32 and WGL, as much of it as the kit uses: one top-level window with an
// OpenGL context, its messages turned into GLUT's callbacks, and a main loop that runs the idle
// and display callbacks between messages. Not here: menus, timers, fonts, several windows.
#include <GL/glut.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>

#include "ofWin32Keys.h"

namespace {
struct Callbacks {
  void (*idle)() = nullptr;
  void (*display)() = nullptr;
  void (*reshape)(int, int) = nullptr;
  void (*mouse)(int, int, int, int) = nullptr;
  void (*motion)(int, int) = nullptr;
  void (*passiveMotion)(int, int) = nullptr;
  void (*keyboard)(unsigned char, int, int) = nullptr;
  void (*keyboardUp)(unsigned char, int, int) = nullptr;
  void (*special)(int, int, int) = nullptr;
  void (*specialUp)(int, int, int) = nullptr;
};

struct Window {
  unsigned int displayMode = GLUT_RGBA;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int width = 300;
  int height = 300;
  HWND handle = nullptr;
  HDC deviceContext = nullptr;
  HGLRC glContext = nullptr;
  bool redisplayPending = true;
};

Callbacks callbacks;
Window window;
ofWin32HeldKeys heldKeys;

// The pointer in client coordinates, for key callbacks, which GLUT passes it to.
POINT pointerInWindow() {
  POINT pointer{};
  GetCursorPos(&pointer);
  ScreenToClient(window.handle, &pointer);
  return pointer;
}

void mouseButton(int button, int state, LPARAM position) {
  if (state == GLUT_DOWN) {
    SetCapture(window.handle);
  } else if (GetCapture() == window.handle) {
    ReleaseCapture();
  }
  if (callbacks.mouse)
    callbacks.mouse(button, state, GET_X_LPARAM(position), GET_Y_LPARAM(position));
}

void keyDown(WPARAM virtualKey) {
  const int code = ofGlutSpecialKeyOf(virtualKey);
  if (code == 0 || !callbacks.special) return;
  const POINT pointer = pointerInWindow();
  callbacks.special(code, pointer.x, pointer.y);
}

void keyUp(WPARAM virtualKey, LPARAM details) {
  const POINT pointer = pointerInWindow();
  if (const int code = ofGlutSpecialKeyOf(virtualKey)) {
    if (callbacks.specialUp) callbacks.specialUp(code, pointer.x, pointer.y);
    return;
  }
  const unsigned char character = heldKeys.release(details);
  if (character != 0 && callbacks.keyboardUp) callbacks.keyboardUp(character, pointer.x, pointer.y);
}

LRESULT CALLBACK windowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, lParam); return 0;
    case WM_LBUTTONUP: mouseButton(GLUT_LEFT_BUTTON, GLUT_UP, lParam); return 0;
    case WM_MBUTTONDOWN: mouseButton(GLUT_MIDDLE_BUTTON, GLUT_DOWN, lParam); return 0;
    case WM_MBUTTONUP: mouseButton(GLUT_MIDDLE_BUTTON, GLUT_UP, lParam); return 0;
    case WM_RBUTTONDOWN: mouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, lParam); return 0;
    case WM_RBUTTONUP: mouseButton(GLUT_RIGHT_BUTTON, GLUT_UP, lParam); return 0;
    case WM_MOUSEMOVE: {
      const bool buttonHeld = (wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0;
      auto* motion = buttonHeld ? callbacks.motion : callbacks.passiveMotion;
      if (motion) motion(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    }
    case WM_CHAR:
      heldKeys.wentDownAs(lParam, static_cast<unsigned char>(wParam));
      if (callbacks.keyboard) {
        const POINT pointer = pointerInWindow();
        callbacks.keyboard(static_cast<unsigned char>(wParam), pointer.x, pointer.y);
      }
      return 0;
    case WM_KEYDOWN: keyDown(wParam); break;
    case WM_KEYUP: keyUp(wParam, lParam); return 0;
    // F10 and keys pressed with Alt come as system keys: the game sees them too, and Windows
    // still acts on Alt's combinations (Alt+F4 closes the window).
    case WM_SYSKEYDOWN: keyDown(wParam); break;
    case WM_SYSKEYUP: keyUp(wParam, lParam); break;
    // F10 or Alt alone would put the window in menu mode, where the next keys (space among them)
    // go to its system menu instead of the game. Alt+Space still opens that menu.
    case WM_SYSCOMMAND:
      if ((wParam & 0xfff0) == SC_KEYMENU && lParam == 0) return 0;
      break;
    case WM_SIZE:
      window.redisplayPending = true;
      if (callbacks.reshape) callbacks.reshape(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      window.redisplayPending = true;
      return 0;
    }
    // The whole client area is drawn every frame; erasing it first would only flicker.
    case WM_ERASEBKGND: return 1;
    // GLUT ends the program when its window goes: the main loop does, at the next turn, so that
    // a window destroyed while the program is already ending does not end it twice.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProcA(handle, message, wParam, lParam);
}

[[noreturn]] void failWindow(const char* step) {
  std::fprintf(stderr, "kittypen: cannot open the game's OpenGL window (%s failed, error %lu)\n",
               step, GetLastError());
  std::exit(1);
}

void choosePixelFormat() {
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  if (window.displayMode & GLUT_DOUBLE) wanted.dwFlags |= PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 24;
  wanted.cAlphaBits = (window.displayMode & GLUT_ALPHA) ? 8 : 0;
  wanted.cDepthBits = (window.displayMode & GLUT_DEPTH) ? 24 : 0;
  wanted.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(window.deviceContext, &wanted);
  if (format == 0) failWindow("ChoosePixelFormat");
  if (!SetPixelFormat(window.deviceContext, format, &wanted)) failWindow("SetPixelFormat");
}
}  // namespace

// Window sizes are in pixels, not scaled by the desktop's text size: the program's manifest makes
// it aware of each monitor's scale.
void glutInit(int* /*argumentCount*/, char** /*arguments*/) {}

void glutInitDisplayMode(unsigned int mode) { window.displayMode = mode; }

void glutInitWindowPosition(int x, int y) {
  window.x = x;
  window.y = y;
}

void glutInitWindowSize(int width, int height) {
  window.width = width;
  window.height = height;
}

int glutCreateWindow(const char* title) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // A device context of its own, kept for the window's life, as WGL wants.
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  // The program's own icon (its first), at the sizes of the title bar and of Alt+Tab; none in a
  // program without one.
  const auto programIcon = [instance](int width, int height) {
    return static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
  };
  windowClass.hIcon = programIcon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  windowClass.hIconSm = programIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  windowClass.lpszClassName = "kittypen";
  if (!RegisterClassExA(&windowClass)) failWindow("RegisterClass");

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  RECT frame{0, 0, window.width, window.height};
  AdjustWindowRect(&frame, style, FALSE);
  window.handle = CreateWindowExA(0, windowClass.lpszClassName, title, style, window.x, window.y,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, instance, nullptr);
  if (!window.handle) failWindow("CreateWindow");
  window.deviceContext = GetDC(window.handle);
  choosePixelFormat();
  window.glContext = wglCreateContext(window.deviceContext);
  if (!window.glContext) failWindow("wglCreateContext");
  if (!wglMakeCurrent(window.deviceContext, window.glContext)) failWindow("wglMakeCurrent");
  ShowWindow(window.handle, SW_SHOW);
  UpdateWindow(window.handle);
  return 1;
}

int glutGet(int what) {
  RECT client{};
  if (window.handle) GetClientRect(window.handle, &client);
  switch (what) {
    case GLUT_WINDOW_WIDTH: return client.right - client.left;
    case GLUT_WINDOW_HEIGHT: return client.bottom - client.top;
    default: return 0;
  }
}

void glutSwapBuffers() { SwapBuffers(window.deviceContext); }
void glutPostRedisplay() { window.redisplayPending = true; }

void glutMainLoop() {
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) std::exit(static_cast<int>(message.wParam));
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (window.redisplayPending && callbacks.display) {
      window.redisplayPending = false;
      callbacks.display();
    }
    if (callbacks.idle) {
      callbacks.idle();
    } else {
      WaitMessage();
    }
  }
}

void glutIdleFunc(void (*idle)()) { callbacks.idle = idle; }
void glutDisplayFunc(void (*display)()) { callbacks.display = display; }
void glutReshapeFunc(void (*reshape)(int, int)) { callbacks.reshape = reshape; }
void glutMouseFunc(void (*mouse)(int, int, int, int)) { callbacks.mouse = mouse; }
void glutMotionFunc(void (*motion)(int, int)) { callbacks.motion = motion; }
void glutPassiveMotionFunc(void (*motion)(int, int)) { callbacks.passiveMotion = motion; }
void glutKeyboardFunc(void (*keyboard)(unsigned char, int, int)) { callbacks.keyboard = keyboard; }
void glutKeyboardUpFunc(void (*keyboard)(unsigned char, int, int)) {
  callbacks.keyboardUp = keyboard;
}
void glutSpecialFunc(void (*special)(int, int, int)) { callbacks.special = special; }
void glutSpecialUpFunc(void (*special)(int, int, int)) { callbacks.specialUp = special; }
