// The maker's web address, shown in the window title, the opening text and
// the fault report's support line.
#pragma once

#define KS_MAKER_ADDRESS "www.chenfan.example.com"
