#pragma once
// "UiShowcase": the battle screens' look over a plain backdrop: the resource bar and the
// victory screen as it stands once its three stars are won and its coins counted.
// `fortline shot --scene UiShowcase` renders it.
namespace content {

inline constexpr const char* kUiShowcaseScene = "UiShowcase";

/// Registers the scene with the engine's scene list.
void RegisterUiShowcaseScene();

}  // namespace content
