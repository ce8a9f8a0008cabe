// Painter of the cross-section picture: replays a laid-out SectionPicture with
// FLTK's drawing calls into the current drawing surface.
#pragma once

#include "section_drawing.h"

// Draws the picture clipped to the box (x, y, w, h); the current colour is the
// same afterwards as before.
void paintSection(const SectionPicture& p, int x, int y, int w, int h);
