#include "platform/window/window_renderer_win32.h"

#include <dxgi1_2.h>

#include <fmt/format.h>

namespace lwk::window {
namespace {

Error dxgi_error(const char* operation, HRESULT hr) {
  return Error{fmt::format("{} failed ({})", operation, os_error_text(static_cast<uint32_t>(hr)))};
}

template <typename T>
void release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

}  // namespace

std::expected<std::unique_ptr<WindowRenderer>, Error> WindowRenderer::create(HWND window, Renderer choice) {
  std::unique_ptr<WindowRenderer> r(new WindowRenderer());
  auto device = ui::D3dRenderer::create(choice == Renderer::Warp ? ui::Driver::Warp : ui::Driver::HardwareElseWarp);
  if (!device) return std::unexpected(device.error());
  r->renderer_ = std::move(*device);

  IDXGIDevice* dxgi_device = nullptr;
  IDXGIAdapter* adapter = nullptr;
  IDXGIFactory2* factory = nullptr;
  HRESULT hr = r->renderer_->device()->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi_device));
  if (SUCCEEDED(hr)) hr = dxgi_device->GetAdapter(&adapter);
  if (SUCCEEDED(hr)) hr = adapter->GetParent(__uuidof(IDXGIFactory2), reinterpret_cast<void**>(&factory));
  release(adapter);
  release(dxgi_device);
  if (FAILED(hr)) return std::unexpected(dxgi_error("IDXGIFactory2", hr));

  DXGI_SWAP_CHAIN_DESC1 desc{};
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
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
  if (SUCCEEDED(hr)) factory->MakeWindowAssociation(window, DXGI_MWA_NO_ALT_ENTER);
  release(factory);
  if (FAILED(hr)) return std::unexpected(dxgi_error("CreateSwapChainForHwnd", hr));
  return r;
}

WindowRenderer::~WindowRenderer() {
  release(target_);
  release(swap_chain_);
}

std::expected<void, Error> WindowRenderer::make_target() {
  ID3D11Texture2D* back = nullptr;
  HRESULT hr = swap_chain_->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&back));
  if (FAILED(hr)) return std::unexpected(dxgi_error("IDXGISwapChain::GetBuffer", hr));
  hr = renderer_->device()->CreateRenderTargetView(back, nullptr, &target_);
  back->Release();
  if (FAILED(hr)) return std::unexpected(dxgi_error("CreateRenderTargetView", hr));
  return {};
}

std::expected<void, Error> WindowRenderer::present(int width_px, int height_px, Color clear,
                                                   const ui::FrameOutput& frame, ui::Context& ctx) {
  if (width_px != width_ || height_px != height_ || !target_) {
    release(target_);
    renderer_->device_context()->OMSetRenderTargets(0, nullptr, nullptr);
    const HRESULT hr = swap_chain_->ResizeBuffers(0, static_cast<UINT>(width_px), static_cast<UINT>(height_px),
                                                  DXGI_FORMAT_UNKNOWN, 0);
    if (FAILED(hr)) return std::unexpected(dxgi_error("IDXGISwapChain::ResizeBuffers", hr));
    if (auto made = make_target(); !made) return made;
    width_ = width_px;
    height_ = height_px;
  }
  renderer_->render(target_, width_px, height_px, clear, frame, ctx);
  const HRESULT hr = swap_chain_->Present(1, 0);
  if (FAILED(hr)) return std::unexpected(dxgi_error("IDXGISwapChain::Present", hr));
  return {};
}

}  // namespace lwk::window
