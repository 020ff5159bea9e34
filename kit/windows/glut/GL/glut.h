#pragma once
// The part of GLUT's interface that the kit uses, implemented on Win32 and WGL by
// ofWin32Glut.cpp: one window, its callbacks and its main loop. Numbers are GLUT's own.
#include <windows.h>
// After windows.h, which the Windows GL headers need.
#include <GL/gl.h>
#include <GL/glu.h>

#define GLUT_RGBA 0
#define GLUT_DOUBLE 2
#define GLUT_ALPHA 8
#define GLUT_DEPTH 16

#define GLUT_LEFT_BUTTON 0
#define GLUT_MIDDLE_BUTTON 1
#define GLUT_RIGHT_BUTTON 2
#define GLUT_DOWN 0
#define GLUT_UP 1

#define GLUT_KEY_F1 1
#define GLUT_KEY_F2 2
#define GLUT_KEY_F3 3
#define GLUT_KEY_F4 4
#define GLUT_KEY_F5 5
#define GLUT_KEY_F6 6
#define GLUT_KEY_F7 7
#define GLUT_KEY_F8 8
#define GLUT_KEY_F9 9
#define GLUT_KEY_F10 10
#define GLUT_KEY_F11 11
#define GLUT_KEY_F12 12
#define GLUT_KEY_LEFT 100
#define GLUT_KEY_UP 101
#define GLUT_KEY_RIGHT 102
#define GLUT_KEY_DOWN 103
#define GLUT_KEY_PAGE_UP 104
#define GLUT_KEY_PAGE_DOWN 105
#define GLUT_KEY_HOME 106
#define GLUT_KEY_END 107
#define GLUT_KEY_INSERT 108

#define GLUT_WINDOW_WIDTH 102
#define GLUT_WINDOW_HEIGHT 103

void glutInit(int* argumentCount, char** arguments);
void glutInitDisplayMode(unsigned int mode);
void glutInitWindowPosition(int x, int y);
void glutInitWindowSize(int width, int height);
// Creates the window with its OpenGL context current and shows it; the process ends with a line
// on standard error when Windows cannot make one.
int glutCreateWindow(const char* title);
int glutGet(int what);

void glutSwapBuffers();
void glutPostRedisplay();
// Runs the window's messages and callbacks; never returns.
void glutMainLoop();

void glutIdleFunc(void (*idle)());
void glutDisplayFunc(void (*display)());
void glutReshapeFunc(void (*reshape)(int width, int height));
void glutMouseFunc(void (*mouse)(int button, int state, int x, int y));
void glutMotionFunc(void (*motion)(int x, int y));
void glutPassiveMotionFunc(void (*motion)(int x, int y));
void glutKeyboardFunc(void (*keyboard)(unsigned char key, int x, int y));
void glutKeyboardUpFunc(void (*keyboard)(unsigned char key, int x, int y));
void glutSpecialFunc(void (*special)(int code, int x, int y));
void glutSpecialUpFunc(void (*special)(int code, int x, int y));
