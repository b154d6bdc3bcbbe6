#include "platform/sdl_renderer_choice.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>  // the window's X display
#endif

#include <algorithm>
#include <cctype>
#include <cstring>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dirent.h>
#include <unistd.h>
#define DT_LOOK_FOR_GPU_DEVICES 1
#endif

#if defined(_WIN32)
#define DT_GLAPI __stdcall
#else
#define DT_GLAPI
#endif

namespace dt::sdl {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether the window's X server offers a way to render on its GPU (DRI3, DRI2, or
// NVIDIA's own GLX). libX11 is SDL's already; its functions are looked up, so that the
// program needs no X11 library of its own (and runs where SDL has no X11 at all).
bool x_server_renders_direct(Display* display) {
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) {
    SDL_ClearError();
    return true;  // no answer: OpenGL's own name is looked at once it is up
  }
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool direct = !query;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query && query(display, extension, &opcode, &event, &error)) direct = true;
    if (direct) break;
  }
  SDL_UnloadObject(x11);
  return direct;
}
#endif

// The name OpenGL gives itself behind an SDL renderer; "" for a renderer of another kind.
std::string gl_renderer_name(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return "";
  if (!SDL_GL_GetCurrentContext()) return "";  // the renderer made its context current
  using GetString = const unsigned char*(DT_GLAPI*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's software renderer, whatever SDL_RENDER_DRIVER says (an index bypasses it), its
// surface presented straight to the window: SDL's default on X11 uploads it to a texture
// at every present and draws that with OpenGL, on the processors a second full-screen
// copy a frame. A video driver with no surface of its own to show (SDL2's Wayland) gets
// SDL's default again.
SDL_Renderer* create_software_renderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the user's variable still wins
  int index = -1;
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) index = i;
  }
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE)) return renderer;
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
}

std::string describe(SDL_Renderer* renderer, const std::string& gl, const std::string& why) {
  SDL_RendererInfo info;
  std::string line = "window: drawing with ";
  if (SDL_GetRendererInfo(renderer, &info) != 0) line += "an unknown renderer";
  else if (info.flags & SDL_RENDERER_SOFTWARE) line += "SDL's software renderer";
  else {
    line += std::string("SDL's ") + (info.name ? info.name : "?") + " renderer";
    if (!gl.empty()) line += " (" + gl + ")";
    if (info.flags & SDL_RENDERER_PRESENTVSYNC) line += ", vsync";
  }
  if (!why.empty()) line += ": " + why;
  return line;
}

}  // namespace

RendererChoice choose_renderer(const DisplayFacts& f) {
  if (f.software_option) return {RendererKind::software, "the window's software option"};
  if (!f.user_driver.empty()) return {RendererKind::users, "SDL_RENDER_DRIVER=" + f.user_driver};
  if (f.devices_looked_at && f.gpu_device.empty())
    return {RendererKind::software,
            "no GPU device this user may open (/dev/dri/renderD*, /dev/nvidia0, /dev/dxg), so OpenGL would "
            "draw on the processors"};
  if (f.x11 && is_remote_x_display(f.x_display))
    return {RendererKind::software,
            "the X display " + f.x_display + " is reached over the network, so OpenGL would draw on the processors"};
  if (f.x11 && !f.x_direct)
    return {RendererKind::software, "the X server " + f.x_display +
                                        " offers no direct rendering (no DRI3, DRI2 or NV-GLX), so OpenGL would "
                                        "draw on the processors"};
  return {RendererKind::accelerated, f.gpu_device.empty() ? "" : "GPU device " + f.gpu_device};
}

bool is_software_rasteriser(std::string_view gl_renderer) {
  const std::string name = lower(gl_renderer);
  // "zink (llvmpipe ...)" and "virgl (llvmpipe ...)" draw on a rasteriser too, elsewhere.
  for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "swiftshader", "gdi generic",
                               "basic render driver", "apple software renderer", "mesa x11", "mesa offscreen"})
    if (name.find(software) != std::string::npos) return true;
  return name.rfind("swr ", 0) == 0 || name == "swr";  // OpenSWR: "SWR (LLVM 6.0, 256 bits)"
}

bool is_remote_x_display(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;  // a socket's path (XQuartz)
  const size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view host = name.substr(0, colon);
  if (!host.empty() && host.back() == ':') host.remove_suffix(1);  // "host::0", DECnet
  // Xlib's "protocol/host:display": only the local socket's protocols are on this machine.
  if (const size_t slash = host.find('/'); slash != std::string_view::npos) {
    const std::string protocol = lower(host.substr(0, slash));
    return protocol != "unix" && protocol != "local";
  }
  return !host.empty() && host != "unix";
}

std::string find_gpu_device(const std::string& dev) {
#if defined(DT_LOOK_FOR_GPU_DEVICES)
  auto usable = [](const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; };
  if (DIR* dri = opendir((dev + "/dri").c_str())) {
    std::string found;
    while (const dirent* entry = readdir(dri)) {
      const std::string path = dev + "/dri/" + entry->d_name;
      if (std::strncmp(entry->d_name, "renderD", 7) == 0 && usable(path)) {
        found = path;
        break;
      }
    }
    closedir(dri);
    if (!found.empty()) return found;
  }
  for (const char* node : {"nvidia0", "dxg"})
    if (usable(dev + "/" + node)) return dev + "/" + node;
#else
  (void)dev;
#endif
  return "";
}

DisplayFacts look_at_display(SDL_Window* window, bool software_option) {
  DisplayFacts f;
  f.software_option = software_option;
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) f.user_driver = driver;
  if (f.software_option || !f.user_driver.empty()) return f;  // decided already
#if defined(DT_LOOK_FOR_GPU_DEVICES)
  f.devices_looked_at = true;
  f.gpu_device = find_gpu_device();
  if (f.gpu_device.empty()) return f;
#endif
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11 && wm.info.x11.display) {
    f.x11 = true;
    if (const char* name = DisplayString(wm.info.x11.display)) f.x_display = name;
    if (!is_remote_x_display(f.x_display)) f.x_direct = x_server_renders_direct(wm.info.x11.display);
  }
#else
  (void)window;
#endif
  return f;
}

SDL_Renderer* create_window_renderer(SDL_Window* window, bool software_option, bool vsync, std::string& line) {
  return create_window_renderer(window, look_at_display(window, software_option), vsync, line);
}

SDL_Renderer* create_window_renderer(SDL_Window* window, const DisplayFacts& facts, bool vsync, std::string& line) {
  const RendererChoice choice = choose_renderer(facts);
  std::string why = choice.why, gl;
  SDL_Renderer* renderer = nullptr;
  if (choice.kind != RendererKind::software) {
    if (lower(facts.user_driver) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) {
      why = std::string("the accelerated renderer did not start (SDL: ") + SDL_GetError() + ")";
    } else {
      gl = gl_renderer_name(renderer);
      if (choice.kind == RendererKind::accelerated && is_software_rasteriser(gl)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        why = "OpenGL draws on the processors (" + gl + ")";
        gl.clear();
      }
    }
  }
  if (!renderer) renderer = create_software_renderer(window);
  if (renderer) line = describe(renderer, gl, why);
  return renderer;
}

}  // namespace dt::sdl
