// The window's choice of renderer: what the machine says (GPU devices, the X server, the
// name OpenGL gives itself, the user's SDL_RENDER_DRIVER) decides between the accelerated
// renderer and the software one.
#if defined(DT_WITH_SDL)
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl_renderer_choice.h"

namespace dt {
namespace {

using sdl::RendererKind;

// Each row builds on gpu() or a copy of it, changing only the facts its rule needs, so a failing
// row points at one rule. The rows also fix precedence: the software option beats
// SDL_RENDER_DRIVER, which in turn beats what the devices say.
TEST(RendererChoice, WhatTheMachineSaysDecides) {
  auto gpu = [] {
    sdl::DisplayFacts f;
    f.devices_looked_at = true;
    f.gpu_device = "/dev/dri/renderD128";
    return f;
  };
  struct Case {
    const char* name;
    sdl::DisplayFacts facts;
    RendererKind kind;
    const char* why;  // a part of the log line's reason
  };
  sdl::DisplayFacts no_gpu = gpu();
  no_gpu.gpu_device.clear();
  // Carries both the option and a user's driver, so the expected result shows which of the two
  // wins.
  sdl::DisplayFacts option = no_gpu;
  option.software_option = true;
  option.user_driver = "opengl";
  sdl::DisplayFacts users_on_no_gpu = no_gpu;
  users_on_no_gpu.user_driver = "opengl";
  sdl::DisplayFacts users_software = gpu();
  users_software.user_driver = "software";
  sdl::DisplayFacts x_direct = gpu();
  // The x_direct fact keeps its default here and the row expects acceleration; the xvfb copy below
  // turns it off and expects software.
  x_direct.x11 = true, x_direct.x_display = ":0";
  sdl::DisplayFacts xvfb = x_direct;
  xvfb.x_display = ":99", xvfb.x_direct = false;
  sdl::DisplayFacts ssh = x_direct;
  // Everything but the display's name still speaks for the GPU, so the name alone must lead to
  // software.
  ssh.x_display = "localhost:10.0";
  sdl::DisplayFacts wayland = gpu();  // not X11: no X server to ask
  // gpu_device is empty here as in no_gpu, yet the expected kind is accelerated: an empty device
  // counts against the GPU only when devices_looked_at is set.
  sdl::DisplayFacts elsewhere;        // no device nodes to look for (not Linux)
  const Case cases[] = {
      {"no GPU device", no_gpu, RendererKind::software, "no GPU device"},
      {"the software option, over SDL_RENDER_DRIVER", option, RendererKind::software, "software option"},
      {"SDL_RENDER_DRIVER, even without a GPU", users_on_no_gpu, RendererKind::users, "SDL_RENDER_DRIVER=opengl"},
      {"SDL_RENDER_DRIVER=software", users_software, RendererKind::users, "SDL_RENDER_DRIVER=software"},
      {"a GPU and a local X server with direct rendering", x_direct, RendererKind::accelerated,
       "/dev/dri/renderD128"},
      {"a GPU under an X server without direct rendering", xvfb, RendererKind::software, "no direct rendering"},
      {"a GPU, the display over ssh", ssh, RendererKind::software, "over the network"},
      {"a GPU, Wayland", wayland, RendererKind::accelerated, "/dev/dri/renderD128"},
      {"no devices to look for", elsewhere, RendererKind::accelerated, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sdl::RendererChoice choice = sdl::choose_renderer(c.facts);
    EXPECT_EQ(choice.kind, c.kind);
    // An empty c.why is found at position 0 of any string, so the last row checks the kind alone.
    EXPECT_NE(choice.why.find(c.why), std::string::npos) << choice.why;
  }
}

TEST(RendererChoice, SoftwareRasterisersByName) {
  // Wrapping drivers stand in both lists: virgl over llvmpipe is software, virgl over an NVIDIA
  // card is not. The match therefore has to look at the whole name, not at how it begins.
  const char* software[] = {
      "llvmpipe (LLVM 15.0.6, 256 bits)",
      "softpipe",
      "Software Rasterizer",
      "SWR (LLVM 6.0, 256 bits)",
      "zink (llvmpipe (LLVM 15.0.6, 256 bits))",
      "virgl (llvmpipe (LLVM 12.0.0, 256 bits))",
      "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
      "GDI Generic",
      "D3D12 (Microsoft Basic Render Driver)",
      "Apple Software Renderer",
      "Mesa X11",
  };
  for (const char* name : software) EXPECT_TRUE(sdl::is_software_rasteriser(name)) << name;
  const char* gpus[] = {
      "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
      "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)",  // LLVM is not llvmpipe
      "NVIDIA GeForce RTX 3060/PCIe/SSE2",
      "virgl (NVIDIA GeForce GTX 1080)",
      "D3D12 (NVIDIA GeForce RTX 3060)",
      "SVGA3D; build: RELEASE; LLVM;",
      "Apple M1",
      "Mali-G78",
      "Adreno (TM) 640",
      "",  // not an OpenGL renderer at all
  };
  for (const char* name : gpus) EXPECT_FALSE(sdl::is_software_rasteriser(name)) << name;
}

TEST(RendererChoice, RemoteXDisplays) {
  // Local means no host before the colon, the word unix, or a socket's path.
  for (const char* local : {"", ":0", ":0.0", ":99", "unix:0", "unix/:1", "/tmp/launch-Ab12/org.xquartz:0"})
    EXPECT_FALSE(sdl::is_remote_x_display(local)) << local;
  // localhost counts as remote, since that is how a display forwarded over ssh appears; "::1:0"
  // has its display number after the last colon.
  for (const char* remote : {"localhost:10.0", "host.example:0", "192.168.1.20:0.0", "tcp/localhost:0", "::1:0"})
    EXPECT_TRUE(sdl::is_remote_x_display(remote)) << remote;
}

#if defined(__linux__) && !defined(__ANDROID__)
TEST(RendererChoice, GpuDeviceNodes) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const fs::path dev = fs::path(::testing::TempDir()) / ("gpu-nodes-" + std::to_string(getpid()));
  // Makes plain files, not device nodes, so the search under test has to go by name and access and
  // not by file type.
  auto touch = [&](const char* name) {
    fs::create_directories((dev / name).parent_path());
    std::ofstream(dev / name).put('\n');
  };
  struct Case {
    const char* name;
    // The list refers to its strings without owning them; they live as long as the cases array.
    std::initializer_list<const char*> nodes;
    const char* found;  // "" for none
  };
  const Case cases[] = {
      {"no /dev/dri at all", {}, ""},
      {"a display device without a render node (simpledrm, bochs)", {"dri/card0"}, ""},
      {"a render node", {"dri/card0", "dri/renderD128"}, "dri/renderD128"},
      {"NVIDIA's control node alone (a container without the GPU)", {"nvidiactl", "nvidia-uvm"}, ""},
      {"NVIDIA's own driver", {"nvidiactl", "nvidia0"}, "nvidia0"},
      {"WSL's GPU", {"dxg"}, "dxg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from an empty directory, or a render node from one case would be found in
    // the next.
    fs::remove_all(dev);
    fs::create_directories(dev);
    for (const char* node : c.nodes) touch(node);
    // For "dxg" this is the full path under dev; an empty found stays an empty string and is not
    // joined to dev.
    const std::string want = *c.found ? (dev / c.found).string() : "";
    EXPECT_EQ(sdl::find_gpu_device(dev.string()), want);
  }
  // A node this user may not open counts for nothing (Mesa could not open it either).
  if (geteuid() != 0) {
    // Root opens files whatever their mode, so this part would fail for it and runs for other
    // users only.
    fs::remove_all(dev);
    touch("dri/renderD128");
    chmod((dev / "dri/renderD128").c_str(), 0);
    EXPECT_EQ(sdl::find_gpu_device(dev.string()), "");
  }
  fs::remove_all(dev);
}
#endif

// Where the first looks say GPU but OpenGL turns out a rasteriser on the processors (a
// VM's display without 3D; here: Xvfb, told there is a GPU), the window's renderer is
// replaced by the software one, which draws. Needs an X display with OpenGL (xvfb-run).
TEST(RendererChoice, OpenGlOnTheProcessorsIsReplacedBySoftware) {
  const char* video = SDL_getenv("SDL_VIDEODRIVER");
  if (!SDL_getenv("DISPLAY") || (video && (std::string(video) == "dummy" || std::string(video) == "offscreen")))
    GTEST_SKIP() << "no display";
  // A user's driver takes precedence over the facts, so the replacement under test would not be
  // reached.
  if (SDL_getenv("SDL_RENDER_DRIVER")) GTEST_SKIP() << "SDL_RENDER_DRIVER is set";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("renderer choice", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  // The X11 facts stay at their defaults, as in the Wayland row above, so the first choice is the
  // accelerated renderer and only OpenGL's own name can overturn it.
  sdl::DisplayFacts gpu;  // what a machine with a GPU would say
  gpu.devices_looked_at = true;
  gpu.gpu_device = "/dev/dri/renderD128";
  std::string line;
  SDL_Renderer* renderer = sdl::create_window_renderer(window, gpu, false, line);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
  // The log line is what tells a replaced renderer from one that was kept.
  const bool replaced = line.find("OpenGL draws on the processors (") != std::string::npos;
  // GTEST_SKIP returns from the test at once, so everything is released before it.
  if (!replaced) {
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "OpenGL here is no software rasteriser: " << line;
  }
  EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE) << line;
  // rfind with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(line.rfind("window: drawing with SDL's software renderer: ", 0), 0u) << line;
  SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
  EXPECT_EQ(SDL_RenderClear(renderer), 0);
  const SDL_Rect one{10, 10, 1, 1};
  Uint32 pixel = 0;
  // One ARGB8888 pixel is four bytes, so the pitch is 4 and a single Uint32 holds the result. The
  // read comes before SDL_RenderPresent, after which the back buffer's content is no longer
  // defined.
  EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
  // Alpha FF, red FF, green 00, blue 00: the opaque red set above.
  EXPECT_EQ(pixel, 0xFFFF0000u);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace dt
#endif
