// Plain text (CF_TEXT) on the Windows clipboard. Answers false when the
// clipboard cannot be opened or the text cannot be put on it.
#pragma once

bool SetClipboardText(const char* text);  // never null
