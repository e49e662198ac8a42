#ifndef TARN_COPTIONS_H
#define TARN_COPTIONS_H

struct COptionsDiff {
	bool isSimple = false;  // apply the identities of zero and one
	bool isMain = false;    // nodes built now belong to the Jacobian pass over variables
};

struct COptionsCollectFoc {
	bool isLoc = false;   // a locals block was met in the class being collected
	bool isPost = false;  // a postfix block was met in the class being collected
};

struct COptionsWrap {
	bool isR = false;  // printing below a released reference
	bool isJ = false;  // print in Jacobian mode
};

// Switches passed by reference through the tree builders, the
// differentiation engine, the equation collection and the printer.
struct COptions {
	COptionsDiff opt_diff;
	COptionsCollectFoc opt_collectFoc;
	COptionsWrap opt_wrap;
};

#endif
