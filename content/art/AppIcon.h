#pragma once
// The game's icon (a fortress tower with its flag on a sky tile), painted by the same code as the
// rest of the art: the window shows it, and the build renders the desktop icons from it.
#include "engine/render/Bitmap.h"

namespace content::art {

/// The icon at `size` x `size` pixels (any size from 16; drawn from shapes, so every size is sharp).
engine::Bitmap PaintAppIcon(int size);

}  // namespace content::art
