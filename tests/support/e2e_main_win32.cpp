// The main of the tests that run inside a Wine virtual desktop. There a
// program's standard output may go nowhere, so --ks_log=PATH sends GoogleTest's
// log (stdout and stderr) to a file; scripts/wine-desktop prints it.
#include <fcntl.h>
#include <io.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const char* flag = "--ks_log=";
    if (strncmp(argv[i], flag, strlen(flag)) != 0) continue;
    if (!freopen(argv[i] + strlen(flag), "w", stdout)) return 2;
    setvbuf(stdout, nullptr, _IONBF, 0);  // a crash still leaves the whole log
    _dup2(_fileno(stdout), _fileno(stderr));
  }
  int result = RUN_ALL_TESTS();
  printf("[ks] the tests returned %d\n", result);
  return result;
}
