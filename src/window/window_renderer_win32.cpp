/*
 * Creates the Direct3D renderer and a swap chain for the window, preferring two-buffer
 * flip-discard and falling back to a one-buffer copy model, then presents frames through it. Each
 * frame is drawn into a picture texture of its own, guided by the damage record kept across
 * frames, and the whole picture is copied to the back buffer before Present. A size change, or
 * targets missing after a failed rebuild, releases the targets, resizes the chain and makes them
 * anew.
 */
#include "window/window_renderer_win32.h"

#include <dxgi1_2.h>

namespace lwk::window {

using ui::d3d_error;
using ui::release;

std::expected<std::unique_ptr<WindowRenderer>, Error> WindowRenderer::create(HWND window, Renderer choice) {
  std::unique_ptr<WindowRenderer> r(new WindowRenderer());
  auto device = ui::D3dRenderer::create(choice == Renderer::Warp ? ui::Driver::Warp : ui::Driver::HardwareElseWarp);
  if (!device) return std::unexpected(device.error());
  r->renderer_ = std::move(*device);

  IDXGIDevice* dxgi_device = nullptr;
  IDXGIAdapter* adapter = nullptr;
  IDXGIFactory2* factory = nullptr;
  // The factory is reached through the device's own adapter, so the swap chain is made by the
  // factory behind the device.
  HRESULT hr = r->renderer_->device()->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi_device));
  if (SUCCEEDED(hr)) hr = dxgi_device->GetAdapter(&adapter);
  if (SUCCEEDED(hr)) hr = adapter->GetParent(__uuidof(IDXGIFactory2), reinterpret_cast<void**>(&factory));
  // Only the factory is needed further on; the adapter and DXGI device are released whichever
  // query failed.
  release(adapter);
  release(dxgi_device);
  if (FAILED(hr)) return std::unexpected(d3d_error("IDXGIFactory2", hr));

  DXGI_SWAP_CHAIN_DESC1 desc{};
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  // Flip models need at least two buffers.
  desc.BufferCount = 2;
  desc.Scaling = DXGI_SCALING_STRETCH;
  desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
  hr = factory->CreateSwapChainForHwnd(r->renderer_->device(), window, &desc, nullptr, nullptr, &r->swap_chain_);
  if (FAILED(hr)) {
    // Systems before Windows 10 know no flip-discard; the older copy model still draws.
    desc.BufferCount = 1;
    desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    hr = factory->CreateSwapChainForHwnd(r->renderer_->device(), window, &desc, nullptr, nullptr, &r->swap_chain_);
  }
  // Alt+Enter does not switch the window to full screen.
  if (SUCCEEDED(hr)) factory->MakeWindowAssociation(window, DXGI_MWA_NO_ALT_ENTER);
  release(factory);
  if (FAILED(hr)) return std::unexpected(d3d_error("CreateSwapChainForHwnd", hr));
  return r;
}

WindowRenderer::~WindowRenderer() {
  release_targets();
  release(swap_chain_);
}

void WindowRenderer::release_targets() {
  release(picture_view_);
  release(picture_);
  release(back_buffer_);
  damage_.forget();
}

std::expected<void, Error> WindowRenderer::make_targets(int width_px, int height_px) {
  // Buffer 0 only receives the copied picture; drawing goes to `picture_`, made with the same
  // size.
  HRESULT hr = swap_chain_->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&back_buffer_));
  if (FAILED(hr)) return std::unexpected(d3d_error("IDXGISwapChain::GetBuffer", hr));
  const D3D11_TEXTURE2D_DESC td = ui::rgba_texture(width_px, height_px, D3D11_BIND_RENDER_TARGET);
  hr = renderer_->device()->CreateTexture2D(&td, nullptr, &picture_);
  if (FAILED(hr)) return std::unexpected(d3d_error("CreateTexture2D", hr));
  hr = renderer_->device()->CreateRenderTargetView(picture_, nullptr, &picture_view_);
  if (FAILED(hr)) return std::unexpected(d3d_error("CreateRenderTargetView", hr));
  return {};
}

std::expected<void, Error> WindowRenderer::present(int width_px, int height_px, Color clear,
                                                   const ui::FrameOutput& frame, ui::Context& ctx) {
  ID3D11DeviceContext* context = renderer_->device_context();
  if (width_px != width_ || height_px != height_ || !picture_view_) {
    release_targets();
    // Bound views of the old buffers would keep references alive, and ResizeBuffers fails while
    // any remain.
    context->OMSetRenderTargets(0, nullptr, nullptr);
    // A count of zero and an unknown format keep the chain's buffer count and format.
    const HRESULT hr = swap_chain_->ResizeBuffers(0, static_cast<UINT>(width_px), static_cast<UINT>(height_px),
                                                  DXGI_FORMAT_UNKNOWN, 0);
    if (FAILED(hr)) return std::unexpected(d3d_error("IDXGISwapChain::ResizeBuffers", hr));
    if (auto made = make_targets(width_px, height_px); !made) {
      // A partial set is dropped; `picture_view_` stays null, so the next present tries the
      // rebuild again.
      release_targets();
      return made;
    }
    width_ = width_px;
    height_ = height_px;
  }
  renderer_->render_changes(picture_view_, width_px, height_px, clear, frame, ctx, damage_);
  // The back buffer's content is undefined after each present: it gets the whole picture.
  context->CopyResource(back_buffer_, picture_);
  const HRESULT hr = swap_chain_->Present(1, 0);
  if (FAILED(hr)) {
    // The record is forgotten so that a later frame redraws the whole picture.
    damage_.forget();
    return std::unexpected(d3d_error("IDXGISwapChain::Present", hr));
  }
  return {};
}

}  // namespace lwk::window
