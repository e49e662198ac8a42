#ifndef TARN_LIBRARY_H
#define TARN_LIBRARY_H

/* The C interface of libtarn: compile one model file into
   <output>_FOC.m, <output>_JAC.m and <output>_INFO.m.
   Call from one thread at a time. */

#ifdef __cplusplus
extern "C" {
#endif

/* Returns 1 when the whole pipeline ran without error, otherwise 0. */
int parseFile(char* name, char* output);

/* Error and warning texts of the last parseFile call (empty before the
   first). Each message is one line ending in a newline. The pointer stays
   valid until the next parseFile call. */
const char* getError(void);
const char* getWarning(void);

#ifdef __cplusplus
}
#endif

#endif
