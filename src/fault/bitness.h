// Whether the program runs on a 64-bit Windows: the 32-bit process asks
// kernel32's IsWow64Process, and answers false whenever it cannot ask.
#pragma once

bool DetectOsBitness();
