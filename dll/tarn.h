#ifndef TARN_LIBRARY_H
#define TARN_LIBRARY_H

/* The C interface of libtarn: compile one model file into
   <output>_FOC.m, <output>_JAC.m and <output>_INFO.m.
   Every function may be called from any number of threads at once: the
   compiles run one after the other, and each thread reads its own texts. */

#include "tarn_version.h"

/* Marks the library's interface: everything else in libtarn is hidden. */
#if defined(__GNUC__)
#define TARN_API __attribute__((visibility("default")))
#else
#define TARN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Returns 1 when the whole pipeline ran without error, otherwise 0. The
   files replace any previous ones together, and only on success; a call
   that fails leaves them as they were. The base name of `output` must be a
   valid MATLAB function name (empty for FOC.m, JAC.m, INFO.m). */
TARN_API int parseFile(char* name, char* output);

/* Error and warning texts of the calling thread's last parseFile or
   tarn_compile call (empty before the first). Each message is one line
   ending in a newline. The pointer stays valid until the thread's next call
   of either, or until the thread ends. */
TARN_API const char* getError(void);
TARN_API const char* getWarning(void);

/* What tarn_compile does besides writing the three files of parseFile;
   options are or-ed together. */
#define TARN_MODEL_FILE 1u  /* also write <output>_MODEL.m, the model description, and
                               <output>_DATED.m, the equations with dated shocks,
                               <output>_PATH.m, the same for many periods at once */
#define TARN_DYNARE 2u      /* also write <output>_dynare.mod and <output>_dynare_shocks.mod */
#define TARN_CHECK 4u       /* run the model checks; their findings are warnings */
#define TARN_STRICT 8u      /* run the model checks; their findings are errors */
#define TARN_CHECK_ONLY 16u /* stop after the checks: write no file (output may be null) */
#define TARN_COMPACT 32u    /* write repeated parts of the expressions of OUTPUT_FOC.m, OUTPUT_JAC.m and the
                               Dynare export once, as temporaries */

/* Compiles the model file `name` as parseFile does, with the extras that
   `options` selects. Returns 1 when everything asked for succeeded and no
   error was recorded, otherwise 0; the texts come from getError and
   getWarning. A model file that cannot be read is an error that says why;
   a null `output` is one unless TARN_CHECK_ONLY is set. */
TARN_API int tarn_compile(const char* name, const char* output, unsigned options);

/* The version of the library, "MAJOR.MINOR.PATCH"; a host built against
   other headers sees it differ from TARN_VERSION. */
TARN_API const char* tarn_version(void);

#ifdef __cplusplus
}
#endif

#endif
