// The process-wide pools of tree nodes, node texts and derivative-cache
// entries, and what lives as long as they do. They are defined together so
// that their order of destruction is fixed: the guard below goes first and
// frees whatever is still pooled when the library is unloaded (nodes built
// outside any model object's lifetime stay pooled until then), so a host
// leaks nothing at exit.

#include "CDiff.h"
#include "CTree.h"
#include "SumChain.h"

std::vector<Tree*> Tree::p_alloc;
std::vector<char*> Tree::c_alloc;
std::unordered_map<const Tree*, Tree::Tail> Tree::tails;
int Tree::n_alloc = 0;

std::vector<CDiff*> CDiff::p_alloc;
std::vector<CDiff::Index*> CDiff::index_alloc;
int CDiff::n_alloc = 0;

std::unordered_map<const Tree*, std::unique_ptr<SumChain>> SumChain::chains;

namespace {
struct PoolsAtUnload {
	~PoolsAtUnload() { Tree::freePools(); }
} poolsAtUnload;
}  // namespace
