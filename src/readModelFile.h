#ifndef TARN_READMODELFILE_H
#define TARN_READMODELFILE_H

#include <string>

// Reads the model file `name` whole into `text`. False when it is no regular
// file or cannot be read: a pipe or a device could block the host or never
// end.
bool readModelFile(const char* name, std::string& text);

#endif
