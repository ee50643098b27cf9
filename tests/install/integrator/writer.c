/* An integrator's C program: writes a grid model of 3 x 2 nodes, 10 m apart,
 * on the plane N = 40 + 0.0125 (E - 1000) + 0.025 (N - 2000), through the
 * four calls. Argument: the model file. */
#include <cardelle.h>
#include <stdio.h>

#if CARDELLE_VERSION_NUMBER < CARDELLE_COMPUTE_VERSION(1, 0, 0)
#error "Cardelle 1.0.0 or later is needed"
#endif

int main(int argc, char** argv) {
    double points[4 * 7] = {0};
    const char* version = NULL;
    int32_t k, code;
    if (argc != 2) return 2;
    for (k = 1; k <= 6; ++k) {
        points[4 * k] = 1000 + 10 * ((k - 1) % 3);
        points[4 * k + 1] = 2000 + 10 * ((k - 1) / 3);
        points[4 * k + 2] = 40 + 0.125 * ((k - 1) % 3) + 0.25 * ((k - 1) / 3);
    }
    if (CardelleVersion(&version) / 10000 != CARDELLE_VERSION_MAJOR) return 3;
    printf("Cardelle %s\n", version);
    code = WriteHeaderFileUDM(argv[1]);
    if (code == CARDELLE_OK) code = WriteBodyFileUDM(argv[1], 2, 6);
    if (code == CARDELLE_OK) {
        code = WriteCoordTypeFileUDM(argv[1], 2, 1, 1000, 2000, 1020, 2010, 10, 10, 40, 2, 6, "", 0,
                                     0);
    }
    if (code == CARDELLE_OK) code = WritePtsFileUDM(argv[1], points, 6, 40);
    if (code == CARDELLE_OK) return 0;
    fprintf(stderr, "%s: %s\n", argv[1], CardelleErrorText(code));
    return 1;
}
