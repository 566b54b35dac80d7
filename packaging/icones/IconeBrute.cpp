// Build tool: writes the program's icons as C++ arrays of raw pixels, so that the main window gets its
// icon without loading any image decoder while it starts.
//   icone_brute SORTIE.inc ICONE.png...

#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SORTIE.inc ICONE.png...\n", argv[0]);
        return 2;
    }
    std::FILE* sortie = std::fopen(argv[1], "w");
    if (!sortie) return 1;
    std::fprintf(sortie, "// Generated from the icons of packaging/icones.\n");
    std::fprintf(sortie, "struct IconeBrute { int taille; const unsigned int* pixels; };\n");
    int n = 0;
    for (int i = 2; i < argc; ++i, ++n) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: not a square picture\n", argv[i]);
            std::fclose(sortie);
            return 1;
        }
        std::fprintf(sortie, "static const unsigned int icone%d[] = {", n);
        for (int y = 0; y < image.height(); ++y) {
            const auto* ligne = reinterpret_cast<const unsigned int*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                std::fprintf(sortie, "%s0x%08x,", x % 8 ? "" : "\n", ligne[x]);
        }
        std::fprintf(sortie, "\n};\n");
    }
    std::fprintf(sortie, "static const IconeBrute iconesBrutes[] = {\n");
    for (int i = 2, k = 0; i < argc; ++i, ++k)
        std::fprintf(sortie, "    {%d, icone%d},\n", QImage(QString::fromLocal8Bit(argv[i])).width(), k);
    std::fprintf(sortie, "};\n");
    return std::fclose(sortie) == 0 ? 0 : 1;
}
