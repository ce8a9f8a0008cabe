// The window's painter of pictures: replays a laid-out Picture (the
// cross-section, the measurement plot) with FLTK's drawing calls into the
// current drawing surface.
#pragma once

#include "picture.h"

// Draws the picture, in pixels, clipped to the box (x, y, w, h).  The
// current colour is the same afterwards as before, and a line style the
// picture leaves changed is put back to the thin solid line.
void paintPicture(const Picture& p, int x, int y, int w, int h);
