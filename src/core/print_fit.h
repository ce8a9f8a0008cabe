// How the window fits: the scale at which it is printed on one page, and
// the height it opens at on the screen.
#pragma once

// The window at 0.47, or smaller where it would not fit the printable area.
float printScale(int windowW, int windowH, int pageW, int pageH);

// The window's height on opening: `designed` where the screen's work area
// holds it below the window manager's title bar (`titleBar` pixels), else
// the work area's height less the title bar, never below `least`.  A work
// area of no height (none reported) keeps `designed`.
int openingHeight(int workAreaH, int designed, int least, int titleBar);
