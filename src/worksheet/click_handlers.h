// The two buttons' click handlers: generate a sheet, show it in the box, copy
// the box's text to the clipboard and, when that worked, show the notice.
#pragma once

void OnSeparateButtonClick();
void OnMixedButtonClick();
