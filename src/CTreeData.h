#ifndef TARN_CTREEDATA_H
#define TARN_CTREEDATA_H

#include "COptions.h"

// Per-node flags.
struct CTreeData {
	bool isReleased;  // a ROOT wrapper made by TARN::release
	bool isMain;      // built while opt_diff.isMain was set

	CTreeData() : isReleased(false), isMain(false) {}
	explicit CTreeData(COptions& opt) : isReleased(false), isMain(opt.opt_diff.isMain) {}
};

#endif
