#pragma once
// The GL entry points. Desktop builds link libOpenGL, whose dispatch serves whichever context is
// current (an ES 3 context included); Android has the ES 3 library itself. Only calls that exist in
// both OpenGL ES 3.0 and OpenGL 3.3 core are used.
#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
