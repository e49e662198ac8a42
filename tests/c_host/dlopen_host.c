/* Loads libtarn with dlopen and calls its three entry points, as a C host does. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

/* Checks that the library can be loaded and its entry points found by name, without linking
   against it. Both texts must be empty before anything is compiled, and a compile of a missing
   file must return 0. */
typedef int (*parse_fn)(char*, char*);
typedef const char* (*text_fn)(void);

static int failures = 0;

static void check(int ok, const char* what) {
	if (!ok) {
		fprintf(stderr, "FAILED: %s\n", what);
		++failures;
	}
}

int main(int argc, char** argv) {
	if (argc != 2) {
		fprintf(stderr, "usage: c_host LIBRARY\n");
		return 2;
	}
	void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
	if (!lib) {
		fprintf(stderr, "dlopen: %s\n", dlerror());
		return 1;
	}
	parse_fn parseFile = (parse_fn)dlsym(lib, "parseFile");
	text_fn getError = (text_fn)dlsym(lib, "getError");
	text_fn getWarning = (text_fn)dlsym(lib, "getWarning");
	check(parseFile && getError && getWarning, "all three symbols resolve");
	/* A null entry point would crash at the first call below, so the program stops here. */
	if (failures) return 1;

	check(strcmp(getError(), "") == 0, "error text is empty before the first call");
	check(strcmp(getWarning(), "") == 0, "warning text is empty before the first call");

	/* Writable arrays, because the entry point takes plain char pointers. */
	char model[] = "no/such/model.txt";
	char output[] = "unused";
	check(parseFile(model, output) == 0, "a missing model file fails");

	dlclose(lib);
	printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
	return failures ? 1 : 0;
}
