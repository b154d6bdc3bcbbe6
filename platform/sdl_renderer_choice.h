// Which renderer the window draws with.
//
// On a machine with a GPU the window draws through SDL's accelerated renderer (OpenGL,
// vsync). Where OpenGL would only be a rasteriser on the processors (Mesa's llvmpipe in a
// VM or a container, under Xvfb or Xvnc, on a remote X display), SDL's software renderer
// draws the same frames for about half the CPU; chosen before any GL is loaded, it starts
// without Mesa and LLVM at all. The choice looks, in turn, at:
//   - the window's own `software` option;
//   - SDL_RENDER_DRIVER, when the user set it: SDL creates that driver, as asked;
//   - on Linux, whether this user may open a GPU device at all (/dev/dri/renderD*,
//     /dev/nvidia0, WSL's /dev/dxg): without one, OpenGL can only be Mesa's software
//     rasteriser;
//   - on X11, the X server's answer: a display reached over the network, or a server
//     that offers no direct rendering (no DRI3, DRI2 or NV-GLX: Xvfb, most VNC servers),
//     leaves OpenGL on the processors too, GPU or not;
//   - and once the accelerated renderer is up, the name OpenGL gives itself
//     (GL_RENDERER): a software rasteriser there (a VM's display device without 3D, a GPU
//     Mesa has no driver for) is replaced by the software renderer.
// The software renderer presents its surface straight to the window (X11: shared
// memory), not through an OpenGL texture, which is SDL's default on X11 and would load
// Mesa after all; SDL_FRAMEBUFFER_ACCELERATION set by the user still wins.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace dt::sdl {

enum class RendererKind {
  accelerated,  // SDL's first accelerated renderer (OpenGL), vsync
  software,     // SDL's software renderer, its surface presented straight
  users,        // the one SDL_RENDER_DRIVER names
};

// What is known before any GL is loaded.
struct DisplayFacts {
  bool software_option = false;   // WindowOptions::software
  std::string user_driver;        // SDL_RENDER_DRIVER as set; "" when unset
  bool devices_looked_at = false; // this platform has GPU device nodes to look for
  std::string gpu_device;         // a GPU device this user may open; "" if none
  bool x11 = false;               // the window is on an X server
  std::string x_display;          // its name (DISPLAY)
  bool x_direct = true;           // the X server offers direct rendering (DRI3, DRI2, NV-GLX)
};

struct RendererChoice {
  RendererKind kind = RendererKind::accelerated;
  std::string why;  // for the log: "no GPU device (...)"
};

RendererChoice choose_renderer(const DisplayFacts& facts);

// Whether an OpenGL renderer's name (GL_RENDERER) is a rasteriser on the processors:
// Mesa's llvmpipe, softpipe, swrast and SWR, SwiftShader, Windows' GDI Generic and Basic
// Render Driver, Apple's software renderer.
bool is_software_rasteriser(std::string_view gl_renderer);

// Whether an X display name reaches its server over the network ("host:0",
// "localhost:10.0" through ssh), where no direct rendering can work.
bool is_remote_x_display(std::string_view name);

// A GPU device node under `dev` (normally "/dev") this user may open for reading
// and writing: dri/renderD*, nvidia0, dxg. "" when there is none.
std::string find_gpu_device(const std::string& dev = "/dev");

// The facts of this machine and this window.
DisplayFacts look_at_display(SDL_Window* window, bool software_option);

// Creates the window's renderer as chosen; `line` says in one line what it draws with and
// why. Null (SDL's error set) when no renderer starts at all.
SDL_Renderer* create_window_renderer(SDL_Window* window, bool software_option, bool vsync, std::string& line);
// The same on facts given (look_at_display's, or a test's).
SDL_Renderer* create_window_renderer(SDL_Window* window, const DisplayFacts& facts, bool vsync, std::string& line);

}  // namespace dt::sdl
