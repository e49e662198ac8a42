/* MEX gateway of the toolbox over libtarn, built as PREFIX/lib/tarn/tarn_gateway and called by
   tarn.internal.compile_in_process:
     [ok, errors, warnings] = tarn_gateway(model_file, out, compact)
   compiles model_file into out's files with the model description and the
   model checks, as the driver does, and with compact true (the default) as
   its --compact does. ok is true when the compile succeeded; errors and
   warnings are the library's texts, one message per line. */

#include "mex.h"

#include "tarn.h"

/* Refuses a name that holds a NUL: its C string would end there, and the
   compile would read or write other files than the name says. */
static void refuseNul(const mxArray* name, const char* what) {
	const mxChar* chars = mxGetChars(name);
	const size_t n = mxGetNumberOfElements(name);
	for (size_t i = 0; i < n; ++i)
		if (chars[i] == 0) mexErrMsgIdAndTxt("tarn:compile:badName", "tarn.compile: the %s holds a NUL character", what);
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
	if (nrhs < 2 || nrhs > 3 || !mxIsChar(prhs[0]) || !mxIsChar(prhs[1]) ||
	    (nrhs == 3 && (mxGetNumberOfElements(prhs[2]) != 1 || !(mxIsLogical(prhs[2]) || mxIsNumeric(prhs[2])))))
		mexErrMsgIdAndTxt("tarn:gateway:usage", "usage: [ok, errors, warnings] = tarn_gateway(model_file, out, compact)");
	const unsigned compact = nrhs < 3 || mxGetScalar(prhs[2]) != 0 ? TARN_COMPACT : 0u;
	if (nlhs > 3) mexErrMsgIdAndTxt("tarn:gateway:usage", "tarn_gateway returns at most three values");
	refuseNul(prhs[0], "model file name");
	refuseNul(prhs[1], "output name");
	char* model = mxArrayToString(prhs[0]);
	char* out = mxArrayToString(prhs[1]);
	if (!model || !out) {
		mxFree(model);
		mxFree(out);
		mexErrMsgIdAndTxt("tarn:gateway:usage", "tarn_gateway: the names must be char arrays");
	}
	int ok = tarn_compile(model, out, TARN_MODEL_FILE | TARN_CHECK | compact);
	mxFree(model);
	mxFree(out);
	plhs[0] = mxCreateLogicalScalar(ok == 1);
	if (nlhs > 1) plhs[1] = mxCreateString(getError());
	if (nlhs > 2) plhs[2] = mxCreateString(getWarning());
}
