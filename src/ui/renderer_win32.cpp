/*
 * Renders frames through a private ImGui context and its Direct3D 11 back end. `create` makes the
 * device (hardware, else WARP) and two blend states, and sets up the context so that the glyph
 * atlas always belongs to the fonts. Each `render` switches to that context, uploads the glyph
 * atlas again when the fonts' generation changed, and creates views for user textures it has not
 * seen. It then builds one draw list from the frame's clipped meshes, scaled to pixels, and
 * restores the caller's context. `OffscreenTarget` renders into a texture and reads it back
 * through a staging copy.
 */
#include "ui/renderer_win32.h"

#include <imgui.h>
#include <imgui_impl_dx11.h>
#include <imgui_internal.h>

#include <algorithm>
#include <map>

namespace lwk::ui {

// One level and one sample, default usage with no CPU access; `OffscreenTarget::create` turns a
// copy of this description into its staging texture.
D3D11_TEXTURE2D_DESC rgba_texture(int width, int height, UINT bind_flags) {
  D3D11_TEXTURE2D_DESC td{};
  td.Width = static_cast<UINT>(width);
  td.Height = static_cast<UINT>(height);
  td.MipLevels = 1;
  td.ArraySize = 1;
  td.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  td.SampleDesc.Count = 1;
  td.Usage = D3D11_USAGE_DEFAULT;
  td.BindFlags = bind_flags;
  return td;
}

// One ImGui context, one draw list reused every frame with its shared data, the two blend states,
// and a shader view for each user texture id seen so far.
struct D3dRenderer::Impl {
  ImGuiContext* imgui = nullptr;
  ImDrawListSharedData shared;
  ImDrawList list{&shared};
  ID3D11BlendState* premultiplied = nullptr;
  ID3D11BlendState* opaque = nullptr;
  ID3D11DeviceContext* context = nullptr;
  // All ones, so the first render uploads the glyph atlas unless the fonts report that very
  // generation.
  std::uint64_t font_generation = ~0ull;
  struct UserTexture {
    ID3D11ShaderResourceView* view = nullptr;
  };
  // An entry is made once per id and never refreshed; a failed creation is stored with a null
  // view, so it is not retried and meshes that use it are skipped.
  std::map<TextureId, UserTexture> textures;

  // Runs as the first command of the list, after the back end set its own state: its
  // blending expects straight alpha, ours is premultiplied.
  static void use_premultiplied(const ImDrawList*, const ImDrawCmd* cmd) {
    // `render` puts the Impl itself in UserCallbackData.
    auto* self = static_cast<Impl*>(cmd->UserCallbackData);
    const float factor[4] = {0, 0, 0, 0};
    self->context->OMSetBlendState(self->premultiplied, factor, 0xffffffff);
  }
  // Writes the colour as it is: clears a part of the target as a clear would.
  static void use_opaque(const ImDrawList*, const ImDrawCmd* cmd) {
    auto* self = static_cast<Impl*>(cmd->UserCallbackData);
    const float factor[4] = {0, 0, 0, 0};
    self->context->OMSetBlendState(self->opaque, factor, 0xffffffff);
  }
};

// Takes over one reference to the device and to the context; the destructor releases both.
D3dRenderer::D3dRenderer(ID3D11Device* device, ID3D11DeviceContext* context, bool warp)
    : device_(device), context_(context), warp_(warp), impl_(std::make_unique<Impl>()) {}

std::expected<std::unique_ptr<D3dRenderer>, Error> D3dRenderer::create(Driver driver) {
  // Level 11_0 is tried first, then 10_0; the count of 2 passed below must match this array.
  const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_0};
  ID3D11Device* device = nullptr;
  ID3D11DeviceContext* context = nullptr;
  HRESULT hr = E_FAIL;
  bool warp = driver == Driver::Warp;
  // Only the drawing thread ever touches the device, so the runtime need take no locks.
  // Wine 8 ignores the flag and runs its command thread all the same (it spins for tens
  // of milliseconds after every frame): the prefixes we make turn that thread off instead.
  const UINT flags = D3D11_CREATE_DEVICE_SINGLETHREADED;
  if (!warp) {
    hr = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, flags, levels, 2, D3D11_SDK_VERSION, &device,
                           nullptr, &context);
    // A failed hardware device falls back to WARP, and `is_warp` then reports it.
    warp = FAILED(hr);
  }
  if (warp) {
    hr = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, flags, levels, 2, D3D11_SDK_VERSION, &device,
                           nullptr, &context);
  }
  if (FAILED(hr)) return std::unexpected(d3d_error("D3D11CreateDevice", hr));

  // From here the renderer owns device and context, so every early return below releases them
  // through the destructor.
  std::unique_ptr<D3dRenderer> r(new D3dRenderer(device, context, warp));
  Impl& impl = *r->impl_;
  impl.context = context;

  // Premultiplied "over": out = src + dst * (1 - src alpha), for colour and alpha alike;
  // half-transparent white (128,128,128,128) over black gives 128.
  D3D11_BLEND_DESC desc{};
  auto& rt = desc.RenderTarget[0];
  rt.BlendEnable = TRUE;
  rt.SrcBlend = D3D11_BLEND_ONE;
  rt.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
  rt.BlendOp = D3D11_BLEND_OP_ADD;
  rt.SrcBlendAlpha = D3D11_BLEND_ONE;
  rt.DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;
  rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
  rt.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
  hr = device->CreateBlendState(&desc, &impl.premultiplied);
  if (FAILED(hr)) return std::unexpected(d3d_error("CreateBlendState", hr));
  // Same description with blending off: the source is written unchanged.
  rt.BlendEnable = FALSE;
  hr = device->CreateBlendState(&desc, &impl.opaque);
  if (FAILED(hr)) return std::unexpected(d3d_error("CreateBlendState", hr));

  // The caller's current context is put back below, whether or not the back end starts.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  impl.imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl.imgui);
  ImGui::GetIO().IniFilename = nullptr;
  // The glyph atlas is the fonts' own, handed over at each render: drop the toolkit's.
  IM_DELETE(ImGui::GetIO().Fonts);
  // With no atlas and FontAtlasOwnedByContext false, destroying the context never frees the atlas
  // that `render` assigns later.
  ImGui::GetIO().Fonts = nullptr;
  impl.imgui->FontAtlasOwnedByContext = false;
  const bool ok = ImGui_ImplDX11_Init(device, context);
  ImGui::SetCurrentContext(previous);
  if (!ok) return std::unexpected(Error{"the Direct3D 11 renderer back end did not start"});
  // A clip far beyond any target for the shared data the list is built with.
  impl.shared.ClipRectFullscreen = ImVec4(-1e30f, -1e30f, 1e30f, 1e30f);
  return r;
}

// The context is made current for the back end's shutdown, and Fonts is cleared first so
// destroying it leaves the fonts' atlas alone. If it was the caller's current context, none is
// left current rather than a dangling one.
D3dRenderer::~D3dRenderer() {
  if (impl_ && impl_->imgui) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(impl_->imgui);
    ImGui_ImplDX11_Shutdown();
    ImGui::GetIO().Fonts = nullptr;
    ImGui::DestroyContext(impl_->imgui);
    ImGui::SetCurrentContext(previous == impl_->imgui ? nullptr : previous);
  }
  if (impl_) {
    // Every user texture view and both blend states go before the context and the device.
    for (auto& [id, t] : impl_->textures) release(t.view);
    release(impl_->premultiplied);
    release(impl_->opaque);
  }
  release(context_);
  release(device_);
}

void D3dRenderer::render(ID3D11RenderTargetView* target, int width_px, int height_px, Color clear,
                         const FrameOutput& frame, Context& ctx, std::optional<Rect> only) {
  Impl& impl = *impl_;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(impl.imgui);
  ImGuiIO& io = ImGui::GetIO();

  // The glyph texture is uploaded again whenever the fonts were baked anew.
  Fonts& fonts = ctx.fonts();
  const bool upload_fonts = impl.font_generation != fonts.generation();
  if (upload_fonts) {
    // Drops the back end's glyph texture, so NewFrame creates it again from the atlas assigned
    // next.
    ImGui_ImplDX11_InvalidateDeviceObjects();
    io.Fonts = fonts.atlas();
    impl.font_generation = fonts.generation();
    // Made here, premultiplied; the back end would otherwise make plain ones itself.
    fonts.texture_pixels();
  }
  ImGui_ImplDX11_NewFrame();
  // The atlas's pixel copy is only needed while NewFrame uploads it.
  if (upload_fonts) fonts.release_pixels();

  // Only ids without an entry are uploaded; rows are packed, so a 32-pixel-wide image has a pitch
  // of 128 bytes.
  for (const auto& [id, data] : ctx.textures()) {
    if (impl.textures.contains(id)) continue;
    const D3D11_TEXTURE2D_DESC td = rgba_texture(data.width, data.height, D3D11_BIND_SHADER_RESOURCE);
    D3D11_SUBRESOURCE_DATA init{data.rgba.data(), static_cast<UINT>(data.width * 4), 0};
    ID3D11Texture2D* texture = nullptr;
    Impl::UserTexture entry;
    if (SUCCEEDED(device_->CreateTexture2D(&td, &init, &texture))) {
      device_->CreateShaderResourceView(texture, nullptr, &entry.view);
      texture->Release();
    }
    impl.textures[id] = entry;
  }

  const float ppp = ctx.pixels_per_point();
  const Rect full{0, 0, static_cast<float>(width_px), static_cast<float>(height_px)};
  // `only` is cut to the target. For example, {10,10,50,30} on a 100 x 100 target leaves a partial
  // frame, and {0,0,100,100} leaves a full one.
  const Rect viewport = only ? only->intersect(full) : full;
  const bool partial = viewport != full;
  ImDrawList& list = impl.list;
  // The command buffer is emptied so that the first command is one of ours.
  list._ResetForNewFrame();
  list.CmdBuffer.clear();
  ImDrawCmd callback{};
  callback.UserCallbackData = &impl;
  // ClearRenderTargetView would wipe the whole target, so the part is filled with a quad of the
  // clear colour, drawn with blending off from the atlas's white pixel.
  if (partial && viewport.is_positive()) {
    // The part drawn anew starts as a clear would leave it.
    callback.UserCallback = &Impl::use_opaque;
    list.CmdBuffer.push_back(callback);
    ImDrawCmd fill{};
    fill.ClipRect = ImVec4(viewport.left, viewport.top, viewport.right, viewport.bottom);
    fill.TextureId = io.Fonts->TexID;
    fill.ElemCount = 6;
    list.CmdBuffer.push_back(fill);
    const ImVec2 uv(io.Fonts->TexUvWhitePixel);
    const ImU32 col = IM_COL32(clear.r, clear.g, clear.b, clear.a);
    for (const ImVec2 p : {ImVec2(viewport.left, viewport.top), ImVec2(viewport.right, viewport.top),
                           ImVec2(viewport.right, viewport.bottom), ImVec2(viewport.left, viewport.bottom)})
      list.VtxBuffer.push_back(ImDrawVert{p, uv, col});
    // Two triangles over the four corners pushed above.
    for (ImDrawIdx i : {0, 1, 2, 0, 2, 3}) list.IdxBuffer.push_back(i);
  }
  // Switches back from the opaque state before any mesh is drawn.
  callback.UserCallback = &Impl::use_premultiplied;
  list.CmdBuffer.push_back(callback);

  for (const ClippedMesh& cm : frame.meshes) {
    // The clip is given in points; it is scaled to pixels and cut to the part drawn.
    const Rect clip = Rect{cm.clip.left * ppp, cm.clip.top * ppp, cm.clip.right * ppp, cm.clip.bottom * ppp}
                          .intersect(viewport);
    // A mesh of more than 0xffff vertices is dropped, since one command's vertices must stay
    // addressable by its indices.
    if (!clip.is_positive() || cm.mesh.vertices.size() > 0xffff) continue;
    if (partial) {
      // Most of the window lies outside the part drawn anew: its vertices are not even sent.
      const Rect box = cm.mesh.bounds();
      // Grown by one pixel so that an edge pixel partly covered is not lost.
      if (!Rect{box.left * ppp, box.top * ppp, box.right * ppp, box.bottom * ppp}.expand(1).intersect(clip).is_positive())
        continue;
    }
    ImTextureID texture = io.Fonts->TexID;
    if (cm.mesh.texture != FONT_TEXTURE) {
      auto it = impl.textures.find(cm.mesh.texture);
      if (it == impl.textures.end() || !it->second.view) continue;
      texture = it->second.view;
    }
    const ImVec4 clip_rect(clip.left, clip.top, clip.right, clip.bottom);
    ImDrawCmd* cmd = &list.CmdBuffer.back();
    // A mesh joins the last command only if that command is not a callback, has the same texture
    // and clip, and stays within 0xffff vertices from its VtxOffset. At VtxOffset 100 with 60100
    // vertices in the buffer, a mesh of 6000 vertices gives 66000 and starts a new command.
    const bool joins = !cmd->UserCallback && cmd->TextureId == texture && cmd->ClipRect.x == clip_rect.x &&
                       cmd->ClipRect.y == clip_rect.y && cmd->ClipRect.z == clip_rect.z &&
                       cmd->ClipRect.w == clip_rect.w &&
                       list.VtxBuffer.Size - static_cast<int>(cmd->VtxOffset) + cm.mesh.vertices.size() <= 0xffff;
    if (!joins) {
      ImDrawCmd fresh{};
      fresh.ClipRect = clip_rect;
      fresh.TextureId = texture;
      fresh.VtxOffset = static_cast<unsigned>(list.VtxBuffer.Size);
      fresh.IdxOffset = static_cast<unsigned>(list.IdxBuffer.Size);
      list.CmdBuffer.push_back(fresh);
      cmd = &list.CmdBuffer.back();
    }
    // Indices count from the command's VtxOffset, so each mesh index is shifted by the vertices
    // that command already holds.
    const unsigned base = static_cast<unsigned>(list.VtxBuffer.Size) - cmd->VtxOffset;
    for (const Vertex& v : cm.mesh.vertices)
      list.VtxBuffer.push_back(ImDrawVert{ImVec2(v.pos.x * ppp, v.pos.y * ppp), ImVec2(v.uv.x, v.uv.y),
                                          IM_COL32(v.color.r, v.color.g, v.color.b, v.color.a)});
    for (std::uint32_t i : cm.mesh.indices) list.IdxBuffer.push_back(static_cast<ImDrawIdx>(base + i));
    cmd->ElemCount += static_cast<unsigned>(cm.mesh.indices.size());
  }

  ImDrawList* lists[] = {&list};
  // Built by hand for one list: origin 0, the target's size, and scale 1, because vertices are
  // already in pixels.
  ImDrawData data;
  data.Valid = true;
  data.CmdLists = lists;
  data.CmdListsCount = 1;
  data.TotalVtxCount = list.VtxBuffer.Size;
  data.TotalIdxCount = list.IdxBuffer.Size;
  data.DisplayPos = ImVec2(0, 0);
  data.DisplaySize = ImVec2(static_cast<float>(width_px), static_cast<float>(height_px));
  data.FramebufferScale = ImVec2(1, 1);

  const float clear_rgba[4] = {clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f};
  context_->OMSetRenderTargets(1, &target, nullptr);
  // A partial frame keeps the target and relies on the fill quad instead.
  if (!partial) context_->ClearRenderTargetView(target, clear_rgba);
  if (data.TotalVtxCount > 0 && viewport.is_positive()) ImGui_ImplDX11_RenderDrawData(&data);
  ImGui::SetCurrentContext(previous);
}

void D3dRenderer::render_changes(ID3D11RenderTargetView* target, int width_px, int height_px, Color clear,
                                 const FrameOutput& frame, Context& ctx, FrameDamage& damage) {
  // `damage.update` compares size, scale, clear colour, font generation and meshes with the last
  // frame it saw, and gives the rectangle that changed; an empty rectangle draws nothing.
  const Rect changed =
      damage.update({width_px, height_px, ctx.pixels_per_point(), clear, ctx.fonts().generation()}, frame);
  if (changed.is_positive()) render(target, width_px, height_px, clear, frame, ctx, changed);
}

std::expected<std::unique_ptr<OffscreenTarget>, Error> OffscreenTarget::create(D3dRenderer& renderer, int width_px,
                                                                               int height_px) {
  // An early return destroys `t`, and its destructor releases whatever was already made.
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->renderer_ = &renderer;
  t->width_ = width_px;
  t->height_ = height_px;
  D3D11_TEXTURE2D_DESC td = rgba_texture(width_px, height_px, D3D11_BIND_RENDER_TARGET);
  HRESULT hr = renderer.device()->CreateTexture2D(&td, nullptr, &t->texture_);
  if (FAILED(hr)) return std::unexpected(d3d_error("CreateTexture2D", hr));
  hr = renderer.device()->CreateRenderTargetView(t->texture_, nullptr, &t->view_);
  if (FAILED(hr)) return std::unexpected(d3d_error("CreateRenderTargetView", hr));
  // Same size and format as the render texture, readable by the CPU and bound to nothing, so
  // CopyResource can fill it.
  td.Usage = D3D11_USAGE_STAGING;
  td.BindFlags = 0;
  td.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  hr = renderer.device()->CreateTexture2D(&td, nullptr, &t->staging_);
  if (FAILED(hr)) return std::unexpected(d3d_error("CreateTexture2D (staging)", hr));
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  release(view_);
  release(staging_);
  release(texture_);
}

// The GPU copy goes to the staging texture first, because only a staging resource can be mapped
// for reading.
std::expected<RgbaImage, Error> OffscreenTarget::read_pixels() {
  ID3D11DeviceContext* context = renderer_->device_context();
  context->CopyResource(staging_, texture_);
  D3D11_MAPPED_SUBRESOURCE mapped{};
  const HRESULT hr = context->Map(staging_, 0, D3D11_MAP_READ, 0, &mapped);
  if (FAILED(hr)) return std::unexpected(d3d_error("Map", hr));
  RgbaImage image{width_, height_, {}};
  image.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    // RowPitch may exceed width * 4, so each row is copied on its own; a 100-pixel-wide target
    // gives 400 bytes a row, possibly with padding after them.
    const auto* row = static_cast<const std::uint8_t*>(mapped.pData) + static_cast<std::size_t>(y) * mapped.RowPitch;
    std::copy(row, row + width_ * 4, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_ * 4);
  }
  context->Unmap(staging_, 0);
  return image;
}

}  // namespace lwk::ui
