/* Compiles several models from 8 threads at once through a library loaded
   with dlopen, and compares every status, text and file with a serial run. */
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

/* Checks that compiles running in parallel don't disturb each other. The main thread compiles each
   model once, alone, and keeps the outcomes in expected; the workers then compile the same models
   in rotating order and compare. The shared globals are filled before the first thread starts and
   only read until the last is joined, so they need no lock. Each thread writes to a directory of
   its own, which leaves the library as the only place where runs can meet. */
typedef int (*parse_fn)(char*, char*);
typedef const char* (*text_fn)(void);

enum { THREADS = 8, ROUNDS = 3, MAX_MODELS = 16 };
static const char* const suffixes[] = {"_FOC.m", "_JAC.m", "_INFO.m"};

static parse_fn parseFile;
static text_fn getError, getWarning;
static const char* workDir;
static char* models[MAX_MODELS];
static int nModels;

/* One compile's outcome: status, texts and the three files. */
typedef struct {
	int status;
	char* error;
	char* warning;
	char* files[3];
} Outcome;

static Outcome expected[MAX_MODELS];

/* Returns heap memory on both paths, so release can free it either way. A file absent in both runs
   compares as equal, which a failed compile needs. */
static char* readAll(const char* path) {
	FILE* f = fopen(path, "rb");
	if (!f) return strdup("(missing)");
	size_t size = 0, capacity = 1 << 16;
	char* text = malloc(capacity);
	size_t n;
	while ((n = fread(text + size, 1, capacity - size - 1, f)) > 0) {
		size += n;
		/* Keeps a byte free for the terminator: with 65536 bytes allocated a read stops at 65535,
		   and the buffer doubles before the next one. */
		if (capacity - size < 2) text = realloc(text, capacity *= 2);
	}
	fclose(f);
	text[size] = '\0';
	return text;
}

/* Compiles model m into <workDir>/<dir>/m and reads back what it gave. */
static Outcome compile(int m, const char* dir) {
	Outcome o;
	char out[4096], path[4200];
	snprintf(out, sizeof out, "%s/%s", workDir, dir);
	mkdir(out, 0700);
	snprintf(out, sizeof out, "%s/%s/m", workDir, dir);
	/* Files left by the previous round are deleted first; otherwise a compile that wrote nothing
	   would be judged by old output. */
	for (int k = 0; k < 3; ++k) {
		snprintf(path, sizeof path, "%s%s", out, suffixes[k]);
		remove(path);
	}
	o.status = parseFile(models[m], out);
	/* The texts are read after the call: another thread's call in between
	   must not change them. */
	o.error = strdup(getError());
	o.warning = strdup(getWarning());
	for (int k = 0; k < 3; ++k) {
		snprintf(path, sizeof path, "%s%s", out, suffixes[k]);
		o.files[k] = readAll(path);
	}
	return o;
}

static int same(const Outcome* a, const Outcome* b) {
	if (a->status != b->status || strcmp(a->error, b->error) != 0 || strcmp(a->warning, b->warning) != 0) return 0;
	for (int k = 0; k < 3; ++k)
		if (strcmp(a->files[k], b->files[k]) != 0) return 0;
	return 1;
}

static void release(Outcome* o) {
	free(o->error);
	free(o->warning);
	for (int k = 0; k < 3; ++k) free(o->files[k]);
}

static void* worker(void* arg) {
	long t = (long)arg;
	long mismatches = 0;
	char dir[64];
	snprintf(dir, sizeof dir, "thread%ld", t);
	for (int r = 0; r < ROUNDS; ++r)
		for (int i = 0; i < nModels; ++i) {
			/* With 3 models, thread 2 in round 1 takes 0, 1, 2, and in round 2 takes 1, 2, 0; each
			   round covers every model once. */
			int m = (int)((i + t + r) % nModels); /* threads start on different models */
			Outcome o = compile(m, dir);
			if (!same(&o, &expected[m])) {
				fprintf(stderr, "thread %ld, round %d: model %s differs from the serial run\n", t, r, models[m]);
				++mismatches;
			}
			release(&o);
		}
	/* The count travels in the pointer itself, and main casts it back after the join. */
	return (void*)mismatches;
}

int main(int argc, char** argv) {
	if (argc < 4 || argc - 3 > MAX_MODELS) {
		fprintf(stderr, "usage: threads_host LIBRARY WORK_DIR MODEL...\n");
		return 2;
	}
	void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
	if (!lib) {
		fprintf(stderr, "dlopen: %s\n", dlerror());
		return 1;
	}
	parseFile = (parse_fn)dlsym(lib, "parseFile");
	getError = (text_fn)dlsym(lib, "getError");
	getWarning = (text_fn)dlsym(lib, "getWarning");
	if (!parseFile || !getError || !getWarning) return 1;
	workDir = argv[2];
	mkdir(workDir, 0700);
	nModels = argc - 3;
	for (int i = 0; i < nModels; ++i) models[i] = argv[i + 3];

	int successes = 0, failures = 0, warned = 0;
	for (int m = 0; m < nModels; ++m) {
		expected[m] = compile(m, "serial");
		if (expected[m].status) ++successes; else ++failures;
		if (*expected[m].warning) ++warned;
	}
	/* Without all three kinds, the comparison of error texts, warnings or files could pass on
	   empty or missing data alone. */
	if (!successes || !failures || !warned) {
		fprintf(stderr, "the models must include a success, a failure and one with a warning\n");
		return 1;
	}

	pthread_t threads[THREADS];
	for (long t = 0; t < THREADS; ++t)
		if (pthread_create(&threads[t], NULL, worker, (void*)t) != 0) return 1;
	long mismatches = 0;
	for (int t = 0; t < THREADS; ++t) {
		void* result;
		pthread_join(threads[t], &result);
		mismatches += (long)result;
	}
	/* This thread's texts are still those of its own last call. */
	if (strcmp(getError(), expected[nModels - 1].error) != 0) {
		fprintf(stderr, "the main thread's error text changed\n");
		++mismatches;
	}
	for (int m = 0; m < nModels; ++m) release(&expected[m]);
	dlclose(lib);
	printf("%d threads x %d rounds x %d models: %ld mismatches\n", THREADS, ROUNDS, nModels, mismatches);
	return mismatches ? 1 : 0;
}
