#pragma once
// The SDL libraries are opened when the desktop host (or an off-screen renderer) first calls them,
// not when the program is loaded: a headless run never maps them, nor the sound, display and bus
// libraries they bring with them, which would cost every start of the program (most of what the
// system loader does for it). The host's code calls SDL as usual: each function it uses is named here
// and, past this header, stands for the function of the library opened.
// Include this header instead of <SDL.h> and <SDL_ttf.h>. A function the host starts to call must be
// added to a list below and given its define: the program is not linked with SDL, so one left out
// fails its link.
#include <SDL.h>
#include <SDL_ttf.h>

#define PB_SDL_CALLS(X)                                                                                         \
  X(SDL_CloseAudioDevice) X(SDL_ConvertSurfaceFormat) X(SDL_CreateRGBSurfaceWithFormatFrom)                     \
  X(SDL_CreateRenderer) X(SDL_CreateSoftwareRenderer) X(SDL_CreateTexture) X(SDL_CreateWindow)                  \
  X(SDL_DestroyRenderer) X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_FreeSurface)                          \
  X(SDL_GameControllerClose) X(SDL_GameControllerGetJoystick) X(SDL_GameControllerOpen)                         \
  X(SDL_GetCurrentAudioDriver) X(SDL_GetCurrentVideoDriver) X(SDL_GetDesktopDisplayMode) X(SDL_GetError)        \
  X(SDL_GetRenderTarget) X(SDL_GetRendererInfo) X(SDL_GetRendererOutputSize) X(SDL_GetWindowFlags)              \
  X(SDL_GetWindowSize) X(SDL_GetWindowSurface) X(SDL_InitSubSystem) X(SDL_JoystickInstanceID)                   \
  X(SDL_LockAudioDevice) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_PollEvent) X(SDL_Quit)            \
  X(SDL_QuitSubSystem) X(SDL_RWFromConstMem) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderCopyF)            \
  X(SDL_RenderFillRect) X(SDL_RenderFillRects) X(SDL_RenderFlush) X(SDL_RenderGetWindow) X(SDL_RenderPresent)   \
  X(SDL_RenderReadPixels) X(SDL_RenderSetClipRect) X(SDL_RenderTargetSupported) X(SDL_ResetHint)                \
  X(SDL_SIMDAlloc) X(SDL_SIMDFree) X(SDL_SetClipboardText) X(SDL_SetHint) X(SDL_SetHintWithPriority)            \
  X(SDL_SetRenderDrawBlendMode) X(SDL_SetRenderDrawColor) X(SDL_SetRenderTarget) X(SDL_SetTextureAlphaMod)      \
  X(SDL_SetTextureBlendMode) X(SDL_SetTextureColorMod) X(SDL_SetTextureScaleMode) X(SDL_SetWindowFullscreen)    \
  X(SDL_SetWindowMinimumSize) X(SDL_UnlockAudioDevice) X(SDL_UpdateTexture) X(SDL_WaitEventTimeout)             \
  X(SDL_WasInit)
#define PB_TTF_CALLS(X)                                                                                         \
  X(TTF_CloseFont) X(TTF_FontHeight) X(TTF_Init) X(TTF_OpenFontIndexRW) X(TTF_Quit) X(TTF_RenderUTF8_Blended)   \
  X(TTF_SetFontOutline) X(TTF_SetFontSize) X(TTF_SetFontStyle) X(TTF_SizeUTF8)

namespace eng::sdl_library {

struct Calls {
#define PB_SDL_SLOT(f) decltype(&::f) f##_ = nullptr;  // the trailing _ keeps the name from the defines below
  PB_SDL_CALLS(PB_SDL_SLOT)
  PB_TTF_CALLS(PB_SDL_SLOT)
#undef PB_SDL_SLOT
};

// The libraries' functions, the libraries opened at the first call. Throws std::runtime_error saying
// what is missing when a library or one of its functions cannot be found.
const Calls& Get();

}  // namespace eng::sdl_library

// Past this point every named function is the opened library's.
#define SDL_CloseAudioDevice (::eng::sdl_library::Get().SDL_CloseAudioDevice_)
#define SDL_ConvertSurfaceFormat (::eng::sdl_library::Get().SDL_ConvertSurfaceFormat_)
#define SDL_CreateRGBSurfaceWithFormatFrom (::eng::sdl_library::Get().SDL_CreateRGBSurfaceWithFormatFrom_)
#define SDL_CreateRenderer (::eng::sdl_library::Get().SDL_CreateRenderer_)
#define SDL_CreateSoftwareRenderer (::eng::sdl_library::Get().SDL_CreateSoftwareRenderer_)
#define SDL_CreateTexture (::eng::sdl_library::Get().SDL_CreateTexture_)
#define SDL_CreateWindow (::eng::sdl_library::Get().SDL_CreateWindow_)
#define SDL_DestroyRenderer (::eng::sdl_library::Get().SDL_DestroyRenderer_)
#define SDL_DestroyTexture (::eng::sdl_library::Get().SDL_DestroyTexture_)
#define SDL_DestroyWindow (::eng::sdl_library::Get().SDL_DestroyWindow_)
#define SDL_FreeSurface (::eng::sdl_library::Get().SDL_FreeSurface_)
#define SDL_GameControllerClose (::eng::sdl_library::Get().SDL_GameControllerClose_)
#define SDL_GameControllerGetJoystick (::eng::sdl_library::Get().SDL_GameControllerGetJoystick_)
#define SDL_GameControllerOpen (::eng::sdl_library::Get().SDL_GameControllerOpen_)
#define SDL_GetCurrentAudioDriver (::eng::sdl_library::Get().SDL_GetCurrentAudioDriver_)
#define SDL_GetCurrentVideoDriver (::eng::sdl_library::Get().SDL_GetCurrentVideoDriver_)
#define SDL_GetDesktopDisplayMode (::eng::sdl_library::Get().SDL_GetDesktopDisplayMode_)
#define SDL_GetError (::eng::sdl_library::Get().SDL_GetError_)
#define SDL_GetRenderTarget (::eng::sdl_library::Get().SDL_GetRenderTarget_)
#define SDL_GetRendererInfo (::eng::sdl_library::Get().SDL_GetRendererInfo_)
#define SDL_GetRendererOutputSize (::eng::sdl_library::Get().SDL_GetRendererOutputSize_)
#define SDL_GetWindowFlags (::eng::sdl_library::Get().SDL_GetWindowFlags_)
#define SDL_GetWindowSize (::eng::sdl_library::Get().SDL_GetWindowSize_)
#define SDL_GetWindowSurface (::eng::sdl_library::Get().SDL_GetWindowSurface_)
#define SDL_InitSubSystem (::eng::sdl_library::Get().SDL_InitSubSystem_)
#define SDL_JoystickInstanceID (::eng::sdl_library::Get().SDL_JoystickInstanceID_)
#define SDL_LockAudioDevice (::eng::sdl_library::Get().SDL_LockAudioDevice_)
#define SDL_OpenAudioDevice (::eng::sdl_library::Get().SDL_OpenAudioDevice_)
#define SDL_PauseAudioDevice (::eng::sdl_library::Get().SDL_PauseAudioDevice_)
#define SDL_PollEvent (::eng::sdl_library::Get().SDL_PollEvent_)
#define SDL_Quit (::eng::sdl_library::Get().SDL_Quit_)
#define SDL_QuitSubSystem (::eng::sdl_library::Get().SDL_QuitSubSystem_)
#define SDL_RWFromConstMem (::eng::sdl_library::Get().SDL_RWFromConstMem_)
#define SDL_RenderClear (::eng::sdl_library::Get().SDL_RenderClear_)
#define SDL_RenderCopy (::eng::sdl_library::Get().SDL_RenderCopy_)
#define SDL_RenderCopyF (::eng::sdl_library::Get().SDL_RenderCopyF_)
#define SDL_RenderFillRect (::eng::sdl_library::Get().SDL_RenderFillRect_)
#define SDL_RenderFillRects (::eng::sdl_library::Get().SDL_RenderFillRects_)
#define SDL_RenderFlush (::eng::sdl_library::Get().SDL_RenderFlush_)
#define SDL_RenderGetWindow (::eng::sdl_library::Get().SDL_RenderGetWindow_)
#define SDL_RenderPresent (::eng::sdl_library::Get().SDL_RenderPresent_)
#define SDL_RenderReadPixels (::eng::sdl_library::Get().SDL_RenderReadPixels_)
#define SDL_RenderSetClipRect (::eng::sdl_library::Get().SDL_RenderSetClipRect_)
#define SDL_RenderTargetSupported (::eng::sdl_library::Get().SDL_RenderTargetSupported_)
#define SDL_ResetHint (::eng::sdl_library::Get().SDL_ResetHint_)
#define SDL_SIMDAlloc (::eng::sdl_library::Get().SDL_SIMDAlloc_)
#define SDL_SIMDFree (::eng::sdl_library::Get().SDL_SIMDFree_)
#define SDL_SetClipboardText (::eng::sdl_library::Get().SDL_SetClipboardText_)
#define SDL_SetHint (::eng::sdl_library::Get().SDL_SetHint_)
#define SDL_SetHintWithPriority (::eng::sdl_library::Get().SDL_SetHintWithPriority_)
#define SDL_SetRenderDrawBlendMode (::eng::sdl_library::Get().SDL_SetRenderDrawBlendMode_)
#define SDL_SetRenderDrawColor (::eng::sdl_library::Get().SDL_SetRenderDrawColor_)
#define SDL_SetRenderTarget (::eng::sdl_library::Get().SDL_SetRenderTarget_)
#define SDL_SetTextureAlphaMod (::eng::sdl_library::Get().SDL_SetTextureAlphaMod_)
#define SDL_SetTextureBlendMode (::eng::sdl_library::Get().SDL_SetTextureBlendMode_)
#define SDL_SetTextureColorMod (::eng::sdl_library::Get().SDL_SetTextureColorMod_)
#define SDL_SetTextureScaleMode (::eng::sdl_library::Get().SDL_SetTextureScaleMode_)
#define SDL_SetWindowFullscreen (::eng::sdl_library::Get().SDL_SetWindowFullscreen_)
#define SDL_SetWindowMinimumSize (::eng::sdl_library::Get().SDL_SetWindowMinimumSize_)
#define SDL_UnlockAudioDevice (::eng::sdl_library::Get().SDL_UnlockAudioDevice_)
#define SDL_UpdateTexture (::eng::sdl_library::Get().SDL_UpdateTexture_)
#define SDL_WaitEventTimeout (::eng::sdl_library::Get().SDL_WaitEventTimeout_)
#define SDL_WasInit (::eng::sdl_library::Get().SDL_WasInit_)
#define TTF_CloseFont (::eng::sdl_library::Get().TTF_CloseFont_)
#define TTF_FontHeight (::eng::sdl_library::Get().TTF_FontHeight_)
#define TTF_Init (::eng::sdl_library::Get().TTF_Init_)
#define TTF_OpenFontIndexRW (::eng::sdl_library::Get().TTF_OpenFontIndexRW_)
#define TTF_Quit (::eng::sdl_library::Get().TTF_Quit_)
#define TTF_RenderUTF8_Blended (::eng::sdl_library::Get().TTF_RenderUTF8_Blended_)
#define TTF_SetFontOutline (::eng::sdl_library::Get().TTF_SetFontOutline_)
#define TTF_SetFontSize (::eng::sdl_library::Get().TTF_SetFontSize_)
#define TTF_SetFontStyle (::eng::sdl_library::Get().TTF_SetFontStyle_)
#define TTF_SizeUTF8 (::eng::sdl_library::Get().TTF_SizeUTF8_)
