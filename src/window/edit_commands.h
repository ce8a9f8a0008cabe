// Editing as in any desktop tool: a field left is committed, and Ctrl+Z
// undoes, Ctrl+Shift+Z and Ctrl+Y redo every committed change of the design.
#pragma once

// Installs once, for every window of the program, the commit of a field
// before Tab, Shift+Tab or a click elsewhere moves on, the undo and redo
// keys and Ctrl+N, Alt+T (the road's menu) and Ctrl+G (the section list),
// every command's shortcut taken before a text field's own key, and the
// unsaved mark that follows typing.
void setUpEditCommands();
