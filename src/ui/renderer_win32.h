#pragma once

#include <d3d11.h>

#include <expected>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "ui/color.h"
#include "ui/context.h"
#include "ui/frame_damage.h"
#include "ui/image.h"

namespace lwk::ui {

enum class Driver { HardwareElseWarp, Warp };

// "<operation> failed (<system message>)" for a Direct3D or DXGI call that returned `hr`.
inline Error d3d_error(const char* operation, HRESULT hr) { return call_failed(operation, static_cast<uint32_t>(hr)); }

// Releases what a COM pointer holds, once, and forgets it.
template <typename T>
void release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// An RGBA texture of 8 bits a channel, one level, bound as asked.
D3D11_TEXTURE2D_DESC rgba_texture(int width, int height, UINT bind_flags);

// Draws the meshes of a frame with Direct3D 11 through the toolkit's renderer back end,
// blending premultiplied colours. The device is a hardware one when there is one (else
// WARP, the software rasteriser of remote sessions and virtual machines).
class D3dRenderer {
 public:
  static std::expected<std::unique_ptr<D3dRenderer>, Error> create(Driver driver);
  ~D3dRenderer();
  D3dRenderer(const D3dRenderer&) = delete;
  D3dRenderer& operator=(const D3dRenderer&) = delete;

  bool is_warp() const { return warp_; }
  ID3D11Device* device() const { return device_; }
  ID3D11DeviceContext* device_context() const { return context_; }

  // Clears the target to `clear` and draws the frame; sizes in physical pixels. With
  // `only`, a rectangle of whole pixels, everything outside it keeps what the target holds.
  void render(ID3D11RenderTargetView* target, int width_px, int height_px, Color clear,
              const FrameOutput& frame, Context& ctx, std::optional<Rect> only = std::nullopt);
  // Draws the frame over what the target holds from the frame `damage` saw last, only
  // where the two differ; after `damage.forget()`, all of it.
  void render_changes(ID3D11RenderTargetView* target, int width_px, int height_px, Color clear,
                      const FrameOutput& frame, Context& ctx, FrameDamage& damage);

 private:
  struct Impl;
  D3dRenderer(ID3D11Device* device, ID3D11DeviceContext* context, bool warp);

  ID3D11Device* device_;
  ID3D11DeviceContext* context_;
  bool warp_;
  std::unique_ptr<Impl> impl_;
};

// A texture to render into and read back: the pixel tests' and the gallery's screen.
class OffscreenTarget {
 public:
  static std::expected<std::unique_ptr<OffscreenTarget>, Error> create(D3dRenderer& renderer, int width_px,
                                                                       int height_px);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  ID3D11RenderTargetView* view() const { return view_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::expected<RgbaImage, Error> read_pixels();

 private:
  OffscreenTarget() = default;
  D3dRenderer* renderer_ = nullptr;
  ID3D11Texture2D* texture_ = nullptr;
  ID3D11Texture2D* staging_ = nullptr;
  ID3D11RenderTargetView* view_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace lwk::ui
