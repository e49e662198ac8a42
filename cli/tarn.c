/* tarn: the command-line driver of the TARN model compiler. */

#include <stdio.h>
#include <string.h>

#include "tarn.h"

static const char usage[] =
    "usage: tarn [--dynare] [--strict] MODEL OUTPUT\n"
    "       tarn --check [--strict] MODEL\n"
    "       tarn --help\n";

static void help(void) {
	fputs(usage, stdout);
	fputs("\n"
	      "Compiles the model file MODEL and writes four MATLAB functions:\n"
	      "  OUTPUT_FOC.m   the residuals of all model equations in the steady state\n"
	      "                 and the deviations of the shocks from their means\n"
	      "  OUTPUT_JAC.m   the sparse Jacobians of the equations with respect to every\n"
	      "                 variable at every time index and every shock, with\n"
	      "                 expectation indicators\n"
	      "  OUTPUT_INFO.m  the names behind the rows and columns of those vectors\n"
	      "                 and matrices\n"
	      "  OUTPUT_MODEL.m the model description: what every equation, variable and\n"
	      "                 shock is\n"
	      "\n"
	      "Options:\n"
	      "  --dynare  also write OUTPUT_dynare.mod and OUTPUT_dynare_shocks.mod\n"
	      "  --check   only check the model; write nothing\n"
	      "  --strict  treat the findings of the model checks as errors\n"
	      "\n"
	      "Warnings and then errors are written to standard error.\n"
	      "Exit status: 0 on success, 1 when the model has errors, 2 on wrong arguments.\n",
	      stdout);
}

int main(int argc, char** argv) {
	unsigned options = TARN_MODEL_FILE | TARN_CHECK;
	int checkOnly = 0;
	const char* operands[2];
	int nOperands = 0;
	for (int i = 1; i < argc; ++i) {
		const char* a = argv[i];
		if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
			help();
			return 0;
		} else if (strcmp(a, "--dynare") == 0) {
			options |= TARN_DYNARE;
		} else if (strcmp(a, "--strict") == 0) {
			options |= TARN_STRICT;
		} else if (strcmp(a, "--check") == 0) {
			checkOnly = 1;
		} else if (a[0] == '-' && a[1] == '-' && a[2] == '\0') {
			/* "--" ends the options */
			for (++i; i < argc && nOperands < 2; ++i) operands[nOperands++] = argv[i];
			if (i < argc) nOperands = 3;
			break;
		} else if (a[0] == '-' && a[1] != '\0') {
			fprintf(stderr, "tarn: unknown option %s\n", a);
			fputs(usage, stderr);
			return 2;
		} else if (nOperands < 2) {
			operands[nOperands++] = a;
		} else {
			nOperands = 3;
		}
	}
	if (nOperands != (checkOnly ? 1 : 2) || (checkOnly && (options & TARN_DYNARE))) {
		fputs(usage, stderr);
		return 2;
	}
	if (checkOnly) options = (options & ~(unsigned)TARN_MODEL_FILE) | TARN_CHECK_ONLY;
	int status = tarn_compile(operands[0], checkOnly ? NULL : operands[1], options);
	fputs(getWarning(), stderr);
	fputs(getError(), stderr);
	return status == 1 ? 0 : 1;
}
