#ifndef TARN_READMODELFILE_H
#define TARN_READMODELFILE_H

#include <string>

// Reads the model file `name` whole, NUL bytes included, into `text`.
// Returns "" on success, otherwise why it cannot be read, in the system's
// words ("No such file or directory", "Is a directory", "Not a regular
// file", ...). Only a regular file is read: a pipe or a device could block
// the host or never end.
std::string readModelFile(const char* name, std::string& text);

#endif
