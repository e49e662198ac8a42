/* A C host built against an installed libtarn: its header and library agree
   on the version, and a model compiles. */
#include <stdio.h>
#include <string.h>
#include <tarn.h>

int main(int argc, char** argv) {
	if (argc != 3) {
		fputs("usage: consumer MODEL OUTPUT\n", stderr);
		return 2;
	}
	if (strcmp(tarn_version(), TARN_VERSION) != 0) {
		fprintf(stderr, "libtarn %s, tarn.h %s\n", tarn_version(), TARN_VERSION);
		return 1;
	}
	if (tarn_compile(argv[1], argv[2], TARN_MODEL_FILE) != 1) {
		fputs(getError(), stderr);
		return 1;
	}
	printf("compiled %s with libtarn %s\n", argv[1], tarn_version());
	return 0;
}
