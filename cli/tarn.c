/* tarn: the command-line driver of the TARN model compiler. */

#include <stdio.h>
#include <string.h>

#include "tarn.h"

static const char usage[] = "usage: tarn MODEL OUTPUT\n";

static void help(void) {
	fputs(usage, stdout);
	fputs("\n"
	      "Compiles the model file MODEL and writes three MATLAB functions:\n"
	      "  OUTPUT_FOC.m   the residuals of all model equations in the steady state\n"
	      "                 and the deviations of the shocks from their means\n"
	      "  OUTPUT_JAC.m   the sparse Jacobians of the equations with respect to every\n"
	      "                 variable at every time index and every shock, with\n"
	      "                 expectation indicators\n"
	      "  OUTPUT_INFO.m  the names behind the rows and columns of those vectors\n"
	      "                 and matrices\n"
	      "\n"
	      "Warnings and then errors are written to standard error.\n"
	      "Exit status: 0 on success, 1 when the model has errors, 2 on wrong arguments.\n",
	      stdout);
}

int main(int argc, char** argv) {
	if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
		help();
		return 0;
	}
	if (argc != 3) {
		fputs(usage, stderr);
		return 2;
	}
	int status = parseFile(argv[1], argv[2]);
	fputs(getWarning(), stderr);
	fputs(getError(), stderr);
	return status == 1 ? 0 : 1;
}
