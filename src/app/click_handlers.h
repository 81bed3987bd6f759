// The main window's two click handlers, which wire a sheet into the window:
// generate it, show it in the box, copy the box's text to the clipboard and,
// when that worked, show the notice.
#pragma once

void OnSeparateButtonClick();
void OnMixedButtonClick();
