// A C++ host of the class TARN built against the installed headers: it runs
// the pipeline stage by stage, as the C entry point does.
#include <tarn/TARN.h>

#include <iostream>

int main(int argc, char** argv) {
	if (argc != 3) {
		std::cerr << "usage: consumer_cxx MODEL OUTPUT\n";
		return 2;
	}
	TARN model;
	int conditions = model.createFOC(model.createLagr(model.parseFile(argv[1])));
	model.jacobian(conditions);
	if (!model.isError()) {
		model.wrapFOCToMatlab(conditions, "", argv[2]);
		model.wrapJacobianToMatlab(conditions, "", argv[2]);
	}
	std::cerr << model.getWarning() << model.getError();
	return model.isError() ? 1 : 0;
}
