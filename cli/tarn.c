/* tarn: the command-line driver of the TARN model compiler. */

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tarn.h"

/* Turns the command line into an option mask and one or two operands, then hands them to
   tarn_compile. Wrong arguments end the run with status 2 before the library is called. When files
   are to be written, the output directory is tested first, so a bad path is reported without
   compiling the model. The library keeps its messages until they are fetched, and main copies them
   to standard error after the call. Standard output carries just the help and version texts. */
static const char usage[] =
    "usage: tarn [--dynare] [--strict] [--compact] MODEL OUTPUT\n"
    "       tarn --check [--dynare] [--strict] MODEL\n"
    "       tarn --help | --version\n";

/* Help that was asked for goes to standard output; main sends the same usage lines to standard
   error when the arguments are wrong. */
static void help(void) {
	fputs(usage, stdout);
	fputs("\n"
	      "Compiles the model file MODEL and writes seven MATLAB functions:\n"
	      "  OUTPUT_FOC.m   the residuals of all model equations in the steady state\n"
	      "                 and the deviations of the shocks from their means\n"
	      "  OUTPUT_JAC.m   the sparse Jacobians of the equations with respect to every\n"
	      "                 variable at every time index and every shock, with\n"
	      "                 expectation indicators\n"
	      "  OUTPUT_INFO.m  the names behind the rows and columns of those vectors\n"
	      "                 and matrices\n"
	      "  OUTPUT_MODEL.m the model description: what every equation, variable,\n"
	      "                 shock and parameter is\n"
	      "  OUTPUT_DATED.m the equations with every shock dated by the period in\n"
	      "                 which it occurs, and their derivatives\n"
	      "  OUTPUT_PATH.m  the same equations and derivatives in many periods at once\n"
	      "  OUTPUT_PARAMS.m the derived parameters, computed from the others\n"
	      "  OUTPUT_CALIB.m the calibration targets and their derivatives\n"
	      "\n"
	      "Options:\n"
	      "  --dynare  also write OUTPUT_dynare.mod and OUTPUT_dynare_shocks.mod\n"
	      "  --check   only check the model; write nothing (with --dynare, also\n"
	      "            for what the Dynare export refuses)\n"
	      "  --strict  treat the findings of the model checks as errors\n"
	      "  --compact write repeated parts of the expressions once, as temporaries\n"
	      "  --version print the version and exit\n"
	      "\n"
	      "Warnings and then errors are written to standard error.\n"
	      "Exit status: 0 on success, 1 when the model has errors or a file cannot be\n"
	      "read or written, 2 on wrong arguments.\n"
	      "See tarn(1).\n",
	      stdout);
}

static void version(void) {
	printf("tarn %s\n", TARN_VERSION);
	/* The header's version is fixed when the tool is built, while tarn_version() answers for the
	   library in use, so the second line appears only when the two differ. */
	if (strcmp(tarn_version(), TARN_VERSION) != 0) printf("libtarn %s\n", tarn_version());
}

/* Reports a file-level failure as "tarn: NAME: reason"; returns 0. */
static int fileError(const char* name, const char* reason) {
	fprintf(stderr, "tarn: %s: %s\n", name, reason);
	/* The 0 doubles as the callers' "not writable" answer, which lets them report and return in
	   one statement. */
	return 0;
}

static int directoryWritable(const char* directory) {
	struct stat info;
	if (stat(directory, &info) != 0) return fileError(directory, strerror(errno));
	if (!S_ISDIR(info.st_mode)) return fileError(directory, strerror(ENOTDIR));
	/* Creating a file in a directory takes search permission as well as write permission, hence
	   both bits. */
	if (access(directory, W_OK | X_OK) != 0) return fileError(directory, strerror(errno));
	return 1;
}

/* The directory of OUTPUT must exist and take new files. */
static int outputWritable(const char* output) {
	const char* slash = strrchr(output, '/');
	if (!slash) return directoryWritable(".");
	/* For "/m" the slash itself is kept, giving "/" rather than an empty name; for "out/m" the
	   first three characters give "out". */
	char* directory = strndup(output, slash == output ? 1 : (size_t)(slash - output));
	if (!directory) return fileError(output, strerror(ENOMEM));
	int writable = directoryWritable(directory);
	free(directory);
	return writable;
}

int main(int argc, char** argv) {
	unsigned options = TARN_MODEL_FILE | TARN_CHECK;
	int checkOnly = 0;
	const char* operands[2];
	int nOperands = 0; /* all operands are counted; the first two are kept */
	int optionsEnded = 0;
	for (int i = 1; i < argc; ++i) {
		const char* a = argv[i];
		/* A lone "-" counts as an operand, and so does everything after "--", which lets a file
		   name begin with a dash. */
		if (optionsEnded || a[0] != '-' || a[1] == '\0') {
			if (nOperands < 2) operands[nOperands] = a;
			++nOperands;
		} else if (strcmp(a, "--") == 0) {
			optionsEnded = 1;
		} else if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
			help();
			return 0;
		} else if (strcmp(a, "--version") == 0) {
			version();
			return 0;
		} else if (strcmp(a, "--dynare") == 0) {
			options |= TARN_DYNARE;
		} else if (strcmp(a, "--strict") == 0) {
			options |= TARN_STRICT;
		} else if (strcmp(a, "--compact") == 0) {
			options |= TARN_COMPACT;
		} else if (strcmp(a, "--check") == 0) {
			checkOnly = 1;
		} else {
			fprintf(stderr, "tarn: unknown option %s\n", a);
			fputs(usage, stderr);
			return 2;
		}
	}
	/* Surplus operands were counted though not stored, so three of them fail here too; past this
	   test the operands used below are set. */
	if (nOperands != (checkOnly ? 1 : 2)) {
		fputs(usage, stderr);
		return 2;
	}
	/* Plain --check turns 1|4 into 4|16 = 20: the model file bit goes, and the check-only bit is
	   what lets the output be NULL. */
	if (checkOnly) options = (options & ~(unsigned)TARN_MODEL_FILE) | TARN_CHECK_ONLY;
	/* The library says why a model file cannot be read. */
	if (!checkOnly && !outputWritable(operands[1])) return 1;
	int status = tarn_compile(operands[0], checkOnly ? NULL : operands[1], options);
	/* The texts belong to the calling thread's last compile, so they are read on this thread. Each
	   message already ends in a newline. */
	fputs(getWarning(), stderr);
	fputs(getError(), stderr);
	/* The library answers 1 for success, the reverse of an exit status. */
	return status == 1 ? 0 : 1;
}
