/* Preloaded into a compile (LD_PRELOAD): the process kills itself right
 * after its N-th rename, N from the environment variable
 * TARN_KILL_AFTER_RENAME, as a user or the system may kill it between two
 * renames of its files. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>

int rename(const char *from, const char *to) {
  static int (*next)(const char *, const char *);
  static int renames;
  if (!next) *(void **)&next = dlsym(RTLD_NEXT, "rename");
  int result = next(from, to);
  const char *after = getenv("TARN_KILL_AFTER_RENAME");
  if (after && ++renames == atoi(after)) raise(SIGKILL);
  return result;
}
