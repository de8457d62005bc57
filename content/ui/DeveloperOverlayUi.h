#pragma once
// The developer overlay (only in a `fortline --developer` run): a column of cheat buttons at
// the right edge and the frame-rate line at the bottom left, shown and hidden with F3.
namespace content {

/// Set by the app from --developer before the main scene is built; off in every normal start.
void SetDeveloperMode(bool on);
bool DeveloperMode();

/// Builds the overlay into the scene being built (hidden until F3, then shown or hidden as F3
/// left it, across scene loads).
void BuildDeveloperOverlay();

}  // namespace content
