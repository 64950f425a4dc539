#pragma once
// The Direct3D device and the swap chain of the main window. It exists only while the
// window is shown: the event loop creates it at the first frame that must be drawn and
// destroys it (device, swap chain and the glyph texture with them) when the window hides.
// Frames are drawn into a picture of its own that outlives each present, so that a frame
// draws anew only where it differs from the one before and the rest is copied.

#include <windows.h>

#include <expected>
#include <memory>

#include "platform/error.h"
#include "window/window_options.h"
#include "ui/renderer_win32.h"

struct IDXGISwapChain1;

namespace lwk::window {

class WindowRenderer {
 public:
  static std::expected<std::unique_ptr<WindowRenderer>, Error> create(HWND window, Renderer choice);
  ~WindowRenderer();
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  // Draws the frame, resized to the client area first, and shows it. An error means the
  // device is lost: the caller drops this renderer.
  std::expected<void, Error> present(int width_px, int height_px, Color clear, const ui::FrameOutput& frame,
                                     ui::Context& ctx);

 private:
  WindowRenderer() = default;
  std::expected<void, Error> make_targets(int width_px, int height_px);
  void release_targets();

  std::unique_ptr<ui::D3dRenderer> renderer_;
  IDXGISwapChain1* swap_chain_ = nullptr;
  ID3D11Texture2D* back_buffer_ = nullptr;
  ID3D11Texture2D* picture_ = nullptr;
  ID3D11RenderTargetView* picture_view_ = nullptr;
  ui::FrameDamage damage_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace lwk::window
