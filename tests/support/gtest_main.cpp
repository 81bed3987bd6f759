// The main of every test program. After GoogleTest's run it says what the run
// returned, on a line of its own that scripts/gtest-run reads: a failure in a
// suite's teardown shows there (and in the exit status), never in the XML.
// --ks_log=PATH sends the whole log (stdout and stderr) to a file, since inside
// a Wine virtual desktop a program's standard output may go nowhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#if defined(_WIN32)
#include <io.h>
#define KS_DUP2 _dup2
#define KS_FILENO _fileno
#else
#include <unistd.h>
#define KS_DUP2 dup2
#define KS_FILENO fileno
#endif

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* flag = "--ks_log=";
  for (int i = 1; i < argc; ++i) {
    if (strncmp(argv[i], flag, strlen(flag)) != 0) continue;
    if (!freopen(argv[i] + strlen(flag), "w", stdout)) return 2;
    setvbuf(stdout, nullptr, _IONBF, 0);  // a crash still leaves the whole log
    KS_DUP2(KS_FILENO(stdout), KS_FILENO(stderr));
  }
  const int result = RUN_ALL_TESTS();
  printf("[ks] the tests returned %d\n", result);
  fflush(stdout);
  return result;
}
