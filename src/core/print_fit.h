// The scale at which the window is printed on one page.
#pragma once

// The window at 0.47, or smaller where it would not fit the printable area.
float printScale(int windowW, int windowH, int pageW, int pageH);
