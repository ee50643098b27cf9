// An integrator's C++ program: writes the grid model of writer.c row by row,
// through the rows call. Argument: the model file.
#include <cardelle.h>

#include <cstdio>

namespace {

int32_t CARDELLE_CALL FillRow(void*, int32_t row, double* separations, int32_t columns) {
    for (int32_t column = 0; column < columns; ++column) {
        separations[column] = 40 + 0.125 * column + 0.25 * row;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const char* version = nullptr;
    if (CardelleVersion(&version) / 10000 != CARDELLE_VERSION_MAJOR) return 3;
    std::printf("Cardelle %s\n", version);
    int32_t code = WriteHeaderFileUDM(argv[1]);
    if (code == CARDELLE_OK) code = WriteBodyFileUDM(argv[1], 2, 6);
    if (code == CARDELLE_OK) {
        code = WriteCoordTypeFileUDM(argv[1], 2, 1, 1000, 2000, 1020, 2010, 10, 10, 40, 2, 6, "", 0,
                                     0);
    }
    if (code == CARDELLE_OK) code = WriteRowsFileUDM(argv[1], 40, FillRow, nullptr);
    if (code == CARDELLE_OK) return 0;
    std::fprintf(stderr, "%s: %s\n", argv[1], CardelleErrorText(code));
    return 1;
}
