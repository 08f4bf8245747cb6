/*
 * Connects the binding table to the 2D renderer, whose state is mostly static: the current mesh,
 * the draw settings and the quad flag belong to classes, while textures are objects passed by
 * handle. Thin functions turn constructors, static fields and out results into plain calls, and
 * RegisterRendererEntries puts each into its slot. Textures and meshes both have a send entry and
 * a separate done notice that names the item by number.
 */
#include "bindings/host/RendererEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "lang/String.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureFormat.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/MorvaneC2DRenderer.h"
#include "render/TMeshWrapperManager.h"
#include "render/Texture2DWrapper.h"

namespace bindings {
namespace {

using render::MorvaneC2DRenderer;
using render::Texture2DWrapper;
using render::TMeshWrapperManager;

lang::Ref<Texture2DWrapper> NewTexture(int32_t width, int32_t height, lang::Ref<lang::String> name)
{
    // A null name becomes an empty string, so the constructor receives a string value either way.
    return lang::MakeRef<Texture2DWrapper>(width, height, name ? name->Units() : std::u16string());
}
// The second constructor has a function name of its own, because the macro takes the address of a
// name and an overloaded one would be ambiguous there.
lang::Ref<Texture2DWrapper> WrapTexture(lang::Ref<platform::Texture> texture) { return lang::MakeRef<Texture2DWrapper>(texture); }
void SetFormat(Texture2DWrapper& self, int32_t bpp, bool color565) { self.SetFormat(bpp, color565); }
// The entry itself returns nothing; the number travels back through the Out argument.
// GetRealMeshSize and GetFPS below work the same way.
void GetPointer(Texture2DWrapper& self, Out<uint32_t> pointer) { pointer.value = self.GetPointer(); }
void CreateTexture(Texture2DWrapper& self, uint32_t format, uint32_t dataType) { self.CreateTexture(format, dataType); }
void SendTexture(Texture2DWrapper& self) { self.SendToOpenGL(); }
// Takes the plain id and no texture object. Counting the registrations below from 9732 puts this
// one at 9738, which the header lets the native render thread call, so nothing bound to the main
// thread may be added here.
void TextureDone(uint32_t id) { Texture2DWrapper::ATextureSentToOpenGLHasBeenDone(id); }

// Topology, size and colors are bare stores into static fields: nothing is checked or rebuilt at
// this point, and a later call overwrites the value for every user of the manager.
void SetMeshTopology(int32_t topology) { TMeshWrapperManager::meshTopology = topology; }
void SetSize(int32_t size) { TMeshWrapperManager::size = size; }
void SetColors(bool colors) { TMeshWrapperManager::colors = colors; }
void PrepareMesh() { TMeshWrapperManager::PrepareMesh(); }
void GetRealMeshSize(Out<int32_t> real) { real.value = TMeshWrapperManager::GetRealMeshSize(); }
// Reads the static field as it stands at the moment of the call. The pointer crosses as a 64-bit
// integer, the same type SendMesh and MeshDone take, so it comes back unshortened.
int64_t GetMeshPointer() { return TMeshWrapperManager::pointer; }
void SendMesh(int64_t pointer) { TMeshWrapperManager::SendToOpenGL(pointer); }
// Slot 9746 by the same count, so this too may run on the native render thread.
void MeshDone(int64_t pointer) { TMeshWrapperManager::AMeshSentToOpenGLHasBeenDone(pointer); }

// The renderer takes the filter mode as a 32-bit integer, hence the cast from the enumeration.
void BindTexture(lang::Ref<Texture2DWrapper> t, platform::FilterMode fm) { MorvaneC2DRenderer::BindTexture(t, static_cast<int32_t>(fm)); }
void SetShader(bool textureCoords, bool colorsArray) { MorvaneC2DRenderer::SetShader(textureCoords, colorsArray); }
void DestroyTexture(Texture2DWrapper& t) { MorvaneC2DRenderer::DestroyTexture(t); }
void SetShaderColor(platform::Color32 col) { MorvaneC2DRenderer::SetShaderColor(col); }
// The number is stored unchanged as the shader pass; no renderer method runs and no range is
// tested here.
void SetBlendFunc(int32_t blendFunc) { MorvaneC2DRenderer::shaderPass = blendFunc; }
void DrawMeshWrapperNow() { MorvaneC2DRenderer::DrawMeshWrapperNow(); }
void SetMeshWrapperBounds(float minX, float minY, float maxX, float maxY) { MorvaneC2DRenderer::SetMeshWrapperBounds(minX, minY, maxX, maxY); }
void GetFPS(Out<float> fps) { fps.value = MorvaneC2DRenderer::GetFPS(); }
void BeforeFrame() { MorvaneC2DRenderer::BeforeFrame(); }
void SwitchOpenGLDeviceScale(float scale) { MorvaneC2DRenderer::SwitchOpenGLDeviceScale(scale); }
void CopyFromBackBuffer() { MorvaneC2DRenderer::CopyFromBackBufferInsteadForThisFrame(); }
void AfterFrame() { MorvaneC2DRenderer::AfterFrame(); }
// Slot 9759, the third entry open to the native render thread.
void SetRenderEventFuncDone() { MorvaneC2DRenderer::SetRenderEventFuncDone(); }
void SetProjMatrix(platform::Matrix4x4 proj) { MorvaneC2DRenderer::SetProjMatrix(proj); }
// A direct store into the static field, unlike the projection matrix above, which goes through a
// renderer method.
void SetModelMatrix(platform::Matrix4x4 model) { MorvaneC2DRenderer::mm = model; }
void SetClipping(float x, float y, float w, float h) { MorvaneC2DRenderer::SetClipping(x, y, w, h); }
void MakeScreenShot(int32_t x, int32_t y, int32_t w, int32_t h) { MorvaneC2DRenderer::MakeScreenShot(x, y, w, h); }
// Position, scale, then the texture edges left, top, right, bottom. With eight floats in a row the
// compiler cannot notice a swap, so the order must follow the table name and the renderer's
// method.
void SetSimpleQuad(float px, float py, float sx, float sy, float left, float top, float right, float bottom)
{
    MorvaneC2DRenderer::SetSimpleQuadCanBeInstanced(px, py, sx, sy, left, top, right, bottom);
}
bool GetQuadSystem() { return render::Morvane2DOptimisedRenderingOption::cppMustUseQuadSystem; }
void SetQuadSystem(bool value) { render::Morvane2DOptimisedRenderingOption::cppMustUseQuadSystem = value; }

// This macro adds the ampersand itself, so operations are passed as bare function names.
#define MORVANE_PROVIDE(op, name) ProvideOperation<&op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
// For the functions that make an object: ResultHandle::New marks the result as newly created.
#define MORVANE_PROVIDE_NEW(op, name) ProvideOperation<&op, MorvaneFn_##name, ResultHandle::New>(MORVANE_ENTRY_##name)

} // namespace

void RegisterRendererEntries()
{
    // The pairing of function and slot is what matters in this list. The names come from the
    // generated header and must be kept letter for letter, dataTyppe included, since they are
    // pasted into identifiers.
    MORVANE_PROVIDE_NEW(NewTexture, Texture2DWrapperConstructorSystemSystem_Int32_SystemSystem_Int32_SystemSystem_String);
    MORVANE_PROVIDE_NEW(WrapTexture, Texture2DWrapperConstructorEngineEngine_Texture);
    MORVANE_PROVIDE(SetFormat, Texture2DWrapperMethodSetFormat_bpp_color565SystemSystem_Int32_SystemSystem_Boolean);
    MORVANE_PROVIDE(GetPointer, Texture2DWrapperMethodGetPointer_pointer2SystemSystem_UInt32);
    MORVANE_PROVIDE(CreateTexture, Texture2DWrapperMethodCreateTexture_format_dataTyppeSystemSystem_UInt32_SystemSystem_UInt32);
    MORVANE_PROVIDE(SendTexture, Texture2DWrapperMethodSendToOpenGL);
    MORVANE_PROVIDE(TextureDone, Texture2DWrapperMethodATextureSentToOpenGLHasBeenDone_pointerSystemSystem_UInt32);
    MORVANE_PROVIDE(SetMeshTopology, TMeshWrapperManagerMethodSetMeshTopology_meshTopologySystemSystem_Int32);
    MORVANE_PROVIDE(SetSize, TMeshWrapperManagerMethodSetSize_sizeSystemSystem_Int32);
    MORVANE_PROVIDE(SetColors, TMeshWrapperManagerMethodSetColors_colorsSystemSystem_Boolean);
    MORVANE_PROVIDE(PrepareMesh, TMeshWrapperManagerMethodPrepareMesh);
    MORVANE_PROVIDE(GetRealMeshSize, TMeshWrapperManagerMethodGetRealMeshSize_realSystemSystem_Int32);
    MORVANE_PROVIDE(GetMeshPointer, TMeshWrapperManagerMethodGetPointer);
    MORVANE_PROVIDE(SendMesh, TMeshWrapperManagerMethodSendToOpenGL_pointerSystemSystem_Int64);
    MORVANE_PROVIDE(MeshDone, TMeshWrapperManagerMethodAMeshSentToOpenGLHasBeenDone_pointerSystemSystem_Int64);
    MORVANE_PROVIDE(BindTexture, MorvaneC2DRendererMethodBindTexture_t_fmTexture2DWrapper_EngineEngine_FilterMode);
    MORVANE_PROVIDE(SetShader, MorvaneC2DRendererMethodSetShader_textureCoords_colorsArraySystemSystem_Boolean_SystemSystem_Boolean);
    MORVANE_PROVIDE(DestroyTexture, MorvaneC2DRendererMethodDestroyTexture_tTexture2DWrapper);
    MORVANE_PROVIDE(SetShaderColor, MorvaneC2DRendererMethodSetShaderColor_colEngineEngine_Color32);
    MORVANE_PROVIDE(SetBlendFunc, MorvaneC2DRendererMethodSetBlendFunc_blendFuncSystemSystem_Int32);
    MORVANE_PROVIDE(DrawMeshWrapperNow, MorvaneC2DRendererMethodDrawMeshWrapperNow);
    MORVANE_PROVIDE(SetMeshWrapperBounds,
        MorvaneC2DRendererMethodSetMeshWrapperBounds_minX_minY_maxX_maxYSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single);
    MORVANE_PROVIDE(GetFPS, MorvaneC2DRendererMethodGetFPS_fpsSystemSystem_Single);
    MORVANE_PROVIDE(BeforeFrame, MorvaneC2DRendererMethodBeforeFrame);
    MORVANE_PROVIDE(SwitchOpenGLDeviceScale, MorvaneC2DRendererMethodSwitchOpenGLDeviceScale_scaleSystemSystem_Single);
    MORVANE_PROVIDE(CopyFromBackBuffer, MorvaneC2DRendererMethodCopyFromBackBufferInsteadForThisFrame);
    MORVANE_PROVIDE(AfterFrame, MorvaneC2DRendererMethodAfterFrame);
    MORVANE_PROVIDE(SetRenderEventFuncDone, MorvaneC2DRendererMethodSetRenderEventFuncDone);
    MORVANE_PROVIDE(SetProjMatrix, MorvaneC2DRendererMethodSetProjMatrix_projEngineEngine_Matrix4x4);
    MORVANE_PROVIDE(SetModelMatrix, MorvaneC2DRendererMethodSetModelMatrix_modelEngineEngine_Matrix4x4);
    MORVANE_PROVIDE(SetClipping, MorvaneC2DRendererMethodSetClipping_x_y_w_hSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single);
    MORVANE_PROVIDE(MakeScreenShot, MorvaneC2DRendererMethodMakeScreenShot_x_y_w_hSystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32);
    MORVANE_PROVIDE(SetSimpleQuad,
        MorvaneC2DRendererMethodSetSimpleQuadCanBeInstanced_instancingPositionX_instancingPositionY_instancingScaleX_instancingScaleY_instancingTexLeft_instancingTexTop_instancingTexRight_instancingTexBottomSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single);
    // The flag is one static value shared by native and managed callers, so these two entries take
    // no object.
    MORVANE_PROVIDE(GetQuadSystem, Morvane2DOptimisedRenderingOptionPropertyGet_CppMustUseQuadSystem);
    MORVANE_PROVIDE(SetQuadSystem, Morvane2DOptimisedRenderingOptionPropertySet_CppMustUseQuadSystem);
}

} // namespace bindings
