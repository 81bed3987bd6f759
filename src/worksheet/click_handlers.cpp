#include "worksheet/click_handlers.h"

// Wired up once generation, the clipboard and the notice stand.
void OnSeparateButtonClick() {}
void OnMixedButtonClick() {}
