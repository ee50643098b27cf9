/* Cardelle: writes geoid model files (*.UDM) for the separation calculator.
 *
 * A model is written by four calls, in this order, all naming the same output
 * file: WriteHeaderFileUDM, WriteBodyFileUDM, WriteCoordTypeFileUDM and
 * WritePtsFileUDM. The first three collect the description; the fourth writes
 * the whole file into a temporary file beside the target and puts it in place
 * only when it is complete, so a failure leaves the target as it was.
 *
 * A grid whose values come in grid order (a raster) may take WriteRowsFileUDM
 * in place of the fourth call: the same file, written from the rows the
 * caller hands over one at a time, so that neither side holds the whole grid.
 * It too writes a temporary file and puts it in place only when every row
 * was written; stopped or failed, it leaves nothing behind.
 *
 * Text arguments are NUL-terminated 8-bit strings (file names in UTF-8 on
 * Windows, or in the ANSI code page when they are not valid UTF-8). Every
 * Write call returns CARDELLE_OK (0) on success or one of the codes below,
 * which CardelleErrorText puts into words.
 *
 * A write beyond the process's file-size limit (RLIMIT_FSIZE) fails as a
 * full disk does: the calls that write ignore SIGXFSZ while they run and
 * return CARDELLE_FILE_FAILED, leaving the target as it was and no temporary
 * file; the program's own handling of the signal comes back when they return.
 *
 * Threads: the calls may come from several threads at once; the library
 * keeps the descriptions of unfinished models under a lock of its own, and
 * writes models of different output files in parallel. The four calls of one
 * output file must come in their order, one at a time (from one thread, or
 * ordered by the caller); a second model of the same name begun meanwhile
 * replaces the first. WriteRowsFileUDM calls its row source on the caller's
 * thread, before it returns.
 */
#ifndef CARDELLE_H
#define CARDELLE_H

#include <stdint.h>

#include "cardelle_version.h"

#ifdef _WIN32
#define CARDELLE_CALL __stdcall
#ifdef CARDELLE_BUILDING
#define CARDELLE_API __declspec(dllexport)
#else
#define CARDELLE_API __declspec(dllimport)
#endif
#else
#define CARDELLE_CALL
#define CARDELLE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
    CARDELLE_OK = 0,
    CARDELLE_BAD_ARGUMENT = 1,    /* a missing text or table, a count below 1, an
                                     unknown coordinate type or units code, a
                                     point count that disagrees with the body's,
                                     a spacing that is not a positive number, a
                                     limit, offset, semi-major axis or
                                     flattening that is not a finite number, a
                                     geographical model whose limits are no
                                     radians, or a table whose points are not
                                     each at their own node */
    CARDELLE_OUT_OF_ORDER = 2,    /* the calls before this one were not made */
    CARDELLE_VALUE_TOO_LARGE = 3, /* a separation does not fit -32767..32766 once
                                     scaled */
    CARDELLE_FILE_FAILED = 4,     /* the file could not be written or put in place */
    CARDELLE_OUT_OF_MEMORY = 5,   /* no memory for the model; nothing is written */
    CARDELLE_STOPPED = 6          /* the row source asked to stop; nothing is written */
};

/* Starts a model for `outputFile`, discarding any unfinished one of that name. */
CARDELLE_API int32_t CARDELLE_CALL WriteHeaderFileUDM(const char* outputFile);

/* The flags byte (its low 8 bits; bits 0 and 1 follow the coordinate type) and
 * the number of points `n`. */
CARDELLE_API int32_t CARDELLE_CALL WriteBodyFileUDM(const char* outputFile, int16_t flags,
                                                    int32_t n);

/* The coordinate block: type 1 geographical (radians), 2 grid (metres); units
 * code 1 millimetres, 2 centimetres, 4 whole metres; the first point (x1, y1)
 * and the last (xn, yn) of the sorted grid; the spacings; the offset; the row
 * count (columns = n / rowCount); and, for geographical models, the ellipsoid
 * (name, semi-major axis in metres, flattening). A geographical model's
 * latitudes (y) lie within -pi/2..pi/2 and its longitudes (x) within
 * -3pi..3pi, each to 0.0001: limits beyond them (degrees given by mistake)
 * are refused with CARDELLE_BAD_ARGUMENT, since the calculator serves a
 * longitude of a geographical model a whole turn of radians away too. A
 * refused description leaves the body's in place: another call of this
 * function may follow. */
CARDELLE_API int32_t CARDELLE_CALL WriteCoordTypeFileUDM(
    const char* outputFile, int16_t coordinateType, int16_t unitsCode, double x1, double y1,
    double xn, double yn, double spacingX, double spacingY, double offset, int32_t rowCount,
    int32_t n, const char* ellipsoidName, double semiMajorAxis, double flattening);

/* Writes the file. `points` holds 4 x (n + 1) doubles, point k's X, Y and
 * separation at points[4k] to points[4k + 2]; points[4k + 3], where the
 * import keeps its exclusion mark, is not read (an excluded point carries the
 * separation 32767), nor are points[0] to points[3]. Points 1 to n are stored
 * in this order, and each must lie at its own node: point k at
 * (x1 + ((k - 1) mod columns) x spacingX, y1 + ((k - 1) div columns) x
 * spacingY) to within 0.000001 on both axes, so that a node missing and
 * another given twice, which keep the count, are refused (CARDELLE_BAD_ARGUMENT)
 * rather than stored at their neighbours' places. A separation of 32767 is
 * stored as "no value". `offset` becomes the model's base value: the stored
 * values are the separations less this base value, in the units of the units
 * code.
 *
 * The arguments (the table, n, the offset, the points' places) are checked
 * before the description is taken: on CARDELLE_BAD_ARGUMENT nothing is written
 * and the description stays, so that the call may be made again with
 * corrected arguments. On any other code the description is used up, as it is
 * by a model written: another model begins with WriteHeaderFileUDM. */
CARDELLE_API int32_t CARDELLE_CALL WritePtsFileUDM(const char* outputFile, const double* points,
                                                   int32_t n, double offset);

/* A row source of WriteRowsFileUDM: fills `separations` with the `columns`
 * separations of grid row `row`, in metres, in the order of increasing X;
 * 32767 is "no value". Rows are asked for once each, from 0 (the row of the
 * first point, y1) up to the row count less 1. Returns 0 to go on, anything
 * else to stop the writing (the user cancelled, the source cannot read). It
 * must not throw or jump out of the call. */
typedef int32_t(CARDELLE_CALL* CardelleRowSource)(void* context, int32_t row, double* separations,
                                                  int32_t columns);

/* Writes the file described by the first three calls (in place of
 * WritePtsFileUDM) from the rows of `source`, which receives `context`
 * unchanged. `offset` is the base value, as for WritePtsFileUDM, and must be
 * known before the first row: take it from the range of the separations. It
 * holds one row of the grid in memory. CARDELLE_OK once the file is in
 * place; CARDELLE_STOPPED when the source stopped it; CARDELLE_VALUE_TOO_LARGE
 * at the first separation that does not fit. On any code but CARDELLE_OK
 * nothing is left under the target's name but what was there before, and no
 * temporary file. Either way the description is used up: another model
 * begins with WriteHeaderFileUDM. */
CARDELLE_API int32_t CARDELLE_CALL WriteRowsFileUDM(const char* outputFile, double offset,
                                                    CardelleRowSource source, void* context);

/* The version of the library that runs, as CARDELLE_VERSION_NUMBER gives the
 * version of the header: major * 10000 + minor * 100 + patch. If `text` is not
 * NULL, *text receives the same version as a text ("1.0.0"), which stays valid
 * while the library is loaded. A library of another major number than
 * CARDELLE_VERSION_MAJOR is not the one the caller was built for. */
CARDELLE_API int32_t CARDELLE_CALL CardelleVersion(const char** text);

/* A fixed English text for the result `code` of a call ("the file could not
 * be written or put in place"), for a message to the user; it stays valid
 * while the library is loaded. NULL for a code the library does not know. */
CARDELLE_API const char* CARDELLE_CALL CardelleErrorText(int32_t code);

#ifdef __cplusplus
}
#endif

#endif /* CARDELLE_H */
