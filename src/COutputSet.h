#ifndef TARN_COUTPUTSET_H
#define TARN_COUTPUTSET_H

#include <string>
#include <vector>

// The files of one compile, made visible together or not at all. Each file's
// text goes to a temporary file in the directory of its destination; when
// every file of the set is complete and on disk, `commit` renames them into
// place one after the other. A set that is not committed removes its
// temporaries and leaves the destinations as they were, so a failed or
// interrupted compile never mixes new files with old ones.
//
// Where the file system allows, a temporary has no name until the commit, so
// a process killed while writing leaves nothing behind. A process killed
// between naming its temporaries and renaming them leaves them behind: a
// later commit into the same folder removes them.
//
// The renames follow the order in which the files were added, so the file
// added last, which names the others by their digests, is the last to
// replace its predecessor.
class COutputSet {
public:
	enum class Result { Written, NotCreated, NotWritten };

	COutputSet() = default;
	~COutputSet();
	COutputSet(const COutputSet&) = delete;
	COutputSet& operator=(const COutputSet&) = delete;

	// Writes `text` to a temporary for `path`. A file that could not be
	// created or written leaves no temporary, and the set will not commit.
	Result add(const std::string& path, const std::string& text);

	// The destinations added so far, each with the digest of its text.
	struct Digest {
		std::string path;
		std::string digest;
	};
	std::vector<Digest> digests() const;

	// Moves every file into place, in the order they were added, then
	// removes the temporaries that killed processes left for these
	// destinations. False when a file failed earlier or could not be moved
	// now; `failedPath` then names the one that could not be moved (empty
	// when an earlier failure stopped the commit). Either way no temporary
	// of this set is left.
	bool commit(std::string& failedPath);

	// Removes every temporary; the destinations stay as they were.
	void discard();

	// Writes one file on its own, just as atomically: a set of one.
	static Result writeFile(const std::string& path, const std::string& text);

private:
	struct Pending {
		std::string path;       // the destination
		int fd;                 // the temporary's descriptor, -1 once closed
		std::string temporary;  // the temporary's name, empty while it has none
		std::string digest;     // fileDigest of the text
	};
	std::vector<Pending> files;
	bool failed = false;

	static bool giveName(Pending& file);
	static void removeTemporary(Pending& file);
};

#endif
